/*
 * Checks the conversion between plain structs and JSON that PI_JSON_RECORD sets up, in both
 * directions. Progress holds a list of Level and a Settings, so a single document also runs the
 * nested conversions and the error paths that lead into them. toJson returns compact text;
 * fromJson returns a bool, fills the record on success and explains a failure in err. The last
 * test goes through nlohmann::json directly, where the same conversions apply but a failure
 * arrives as an exception.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/storage/json_record.h"

namespace records {

struct Level {
  int stars = 0;
  bool done = false;
  // Compares member by member, which lets the tests check whole records, including lists of them,
  // with one EXPECT_EQ.
  bool operator==(const Level&) const = default;
};
// Placed in the record's own namespace, where nlohmann's argument-dependent lookup searches for
// the conversions of a type.
PI_JSON_RECORD(Level, stars, done)

struct Settings {
  float volume = 1.0f;
  bool vibrate = true;
  bool operator==(const Settings&) const = default;
};
PI_JSON_RECORD(Settings, volume, vibrate)

// Members named in an order that is neither alphabetical nor the order of declaration, to show the
// macro's order is the one written.
struct Progress {
  int session = 1;
  int coin = 0;
  std::string name = "Pip";
  std::vector<Level> levels;
  Settings settings;
  std::map<std::string, int> counters;
  std::vector<float> times;
  bool operator==(const Progress&) const = default;
};
PI_JSON_RECORD(Progress, coin, session, name, levels, settings, counters, times)

}  // namespace records

using engine::fromJson;
using engine::toJson;
using records::Level;
using records::Progress;

TEST(JsonRecord, WritesCompactMembersInTheOrderNamed) {
  Progress p;
  p.coin = 10;
  p.session = 2;
  p.levels = {{3, true}, {0, false}};
  // 0.1f widened to double is 0.10000000149011612, yet the text expected below is 0.1: floats are
  // written with the short digits that identify the float.
  p.settings.volume = 0.1f;
  p.counters = {{"win", 4}};
  p.times = {1.5f, 0.3f};
  EXPECT_EQ(toJson(p),
            R"({"coin":10,"session":2,"name":"Pip","levels":[{"stars":3,"done":true},{"stars":0,"done":false}],)"
            R"("settings":{"volume":0.1,"vibrate":true},"counters":{"win":4},"times":[1.5,0.3]})");
  EXPECT_EQ(toJson(Level{}), R"({"stars":0,"done":false})");
}

TEST(JsonRecord, RoundTripsEveryMember) {
  Progress p;
  p.coin = -5;
  p.session = 2147483647;
  // A two-byte UTF-8 character, quotes, a backslash and a newline: the last three must be escaped
  // in JSON text and come back as they were.
  p.name = "caf\xC3\xA9 \"quoted\" \\ \n";
  p.levels = {{1, true}, {2, false}, {3, true}};
  p.settings = {0.3f, false};
  p.counters = {{"a", 1}, {"b", 2}};
  p.times = {0.1f, 1e-7f, 123456.78f};
  Progress back;
  back.levels = {{9, true}};  // replaced, not appended to
  std::string err;
  ASSERT_TRUE(fromJson(toJson(p), back, err)) << err;
  EXPECT_EQ(back, p);
  EXPECT_TRUE(err.empty());
}

TEST(JsonRecord, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
  Progress p;
  std::string err;
  ASSERT_TRUE(fromJson(R"({"coin":25,"future":{"x":[1,2]},"settings":{"vibrate":false,"theme":"dark"},)"
                       R"("levels":[{"stars":2},{"done":true,"extra":1}]})",
                       p, err))
      << err;
  EXPECT_EQ(p.coin, 25);
  EXPECT_EQ(p.session, 1);        // missing: the record's default
  EXPECT_EQ(p.name, "Pip");
  EXPECT_EQ(p.settings.volume, 1.0f);  // missing inside a nested record too
  EXPECT_FALSE(p.settings.vibrate);
  // Each list element starts from Level's own defaults, so {"stars":2} gives done = false and
  // {"done":true} gives stars = 0.
  EXPECT_EQ(p.levels, (std::vector<Level>{{2, false}, {0, true}}));

  Progress empty;
  ASSERT_TRUE(fromJson("{}", empty, err)) << err;
  EXPECT_EQ(empty, Progress{});
}

TEST(JsonRecord, BadTextIsAnErrorThatNamesThePlaceAndLeavesTheRecordUntouched) {
  struct Case {
    const char* text;
    const char* message;  // part of the error
  };
  // The place is built from member names joined by dots and zero-based indexes in brackets: in
  // 'levels[1].done' the first element was fine and the second was not. A null is a wrong type
  // here, unlike an absent member, and 5000000000 is refused because it exceeds the int maximum of
  // 2147483647.
  const Case cases[] = {
      {"", "not JSON"},
      {"coin=10", "not JSON"},
      {R"({"coin":10)", "not JSON"},
      {R"({"coin":10,})", "not JSON"},
      {"[1,2]", "type must be object, but is array"},
      {"null", "type must be object, but is null"},
      {R"({"coin":"10"})", "at 'coin': type must be number, but is string"},
      {R"({"coin":2.5})", "at 'coin': type must be a whole number"},
      {R"({"coin":true})", "at 'coin': type must be number, but is boolean"},
      {R"({"coin":5000000000})", "at 'coin': number 5000000000 is out of range"},
      {R"({"coin":null})", "at 'coin': type must be number, but is null"},
      {R"({"name":7})", "at 'name': type must be string, but is number"},
      {R"({"levels":{"stars":1}})", "at 'levels': type must be array, but is object"},
      {R"({"levels":[{"stars":1},{"done":1}]})", "at 'levels[1].done': type must be boolean, but is number"},
      {R"({"levels":[{"stars":1},7]})", "at 'levels[1]': type must be object, but is number"},
      {R"({"settings":{"volume":"loud"}})", "at 'settings.volume': type must be number, but is string"},
      {R"({"settings":[]})", "at 'settings': type must be object, but is array"},
      {R"({"counters":{"win":"x"}})", "at 'counters.win': type must be number, but is string"},
      {R"({"times":[1,"2"]})", "at 'times[1]': type must be number, but is string"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Progress p;
    // Values that differ from the defaults, so both a reset and a partial write would show. In the
    // levels[1] cases the first element reads well before the second fails, which would change a
    // record filled in place.
    p.coin = 77;
    p.levels = {{1, true}};
    const Progress before = p;
    std::string err;
    EXPECT_FALSE(fromJson(c.text, p, err));
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
    // nlohmann's own messages begin with this prefix; the error given to the caller must not carry
    // it.
    EXPECT_EQ(err.find("[json.exception"), std::string::npos) << err;
    EXPECT_EQ(p, before);
  }
}

TEST(JsonRecord, WholeNumbersWrittenAsFloatsStillReadAsIntegers) {
  Level l;
  std::string err;
  ASSERT_TRUE(fromJson(R"({"stars":3.0})", l, err)) << err;
  EXPECT_EQ(l.stars, 3);
  // -2e1 is parsed as a floating-point number but equals -20 exactly, so it is taken; 2.5 in the
  // table above has a fraction and is refused.
  ASSERT_TRUE(fromJson(R"({"stars":-2e1})", l, err)) << err;
  EXPECT_EQ(l.stars, -20);
}

TEST(JsonRecord, WorksWithPlainNlohmannJsonToo) {
  Progress p;
  p.coin = 3;
  p.levels = {{2, true}};
  const nlohmann::json j = p;
  EXPECT_EQ(j["coin"], 3);
  EXPECT_EQ(j["levels"][0]["done"], true);
  EXPECT_EQ(j.get<Progress>(), p);

  const nlohmann::json bad = nlohmann::json::parse(R"({"levels":[{"stars":"many"}]})");
  // This route has no err string to fill, so the place in the record must travel inside the
  // type_error's text.
  try {
    (void)bad.get<Progress>();
    ADD_FAILURE() << "no error for a wrong type";
  } catch (const nlohmann::json::type_error& e) {
    EXPECT_NE(std::string(e.what()).find("at 'levels[0].stars'"), std::string::npos) << e.what();
  }
}
