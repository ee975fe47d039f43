// Text entry: focus by tapping, typing within the rules, editing keys, end-of-edit callbacks.
#include <gtest/gtest.h>

#include "tests/engine/test_ui_support.h"

using namespace engine;
using ui_test::UiTest;

namespace {

const char* kForm = R"({"objects": [{"name": "UI", "components": [{"type": "Canvas"}], "children": [
  {"name": "Name", "components": [{"type": "RectTransform", "sizeDelta": [600, 100]}, {"type": "Image"},
     {"type": "InputField", "characterLimit": 6, "textComponent": {"ref": "NameText"},
      "placeholder": {"ref": "NameHint"}}],
   "children": [
     {"name": "NameText", "components": [{"type": "RectTransform", "sizeDelta": [560, 80]}, {"type": "Text"}]},
     {"name": "NameHint", "components": [{"type": "RectTransform", "sizeDelta": [560, 80]},
        {"type": "Text", "text": "Your name"}]}]},
  {"name": "Age", "components": [{"type": "RectTransform", "sizeDelta": [600, 100], "anchoredPosition": [0, -300]},
     {"type": "Image"}, {"type": "InputField", "contentType": "IntegerNumber", "text": "12x"}]}
]}]})";

class InputFieldTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(build(kForm)) << lastError;
    name = get<InputField>("Name");
    age = get<InputField>("Age");
  }
  void type(const std::string& s) {
    eng->input().injectText(s);
    frames(1);
  }
  InputField* name = nullptr;
  InputField* age = nullptr;
  const Vec2 kName{540, 960}, kAge{540, 660}, kElsewhere{100, 100};
};

}  // namespace

TEST_F(InputFieldTest, TypingNeedsFocusFromATap) {
  type("Pip");
  EXPECT_EQ(name->text(), "");
  tap(kName);
  EXPECT_TRUE(name->isFocused());
  EXPECT_EQ(ui().focusedField(), name);
  type("Pip");
  EXPECT_EQ(name->text(), "Pip");
  EXPECT_EQ(get<Text>("NameText")->text(), "Pip");
  EXPECT_FALSE(get<Text>("NameHint")->enabled());  // the hint hides once there is text
  // Tapping another field moves the focus; typing goes there.
  tap(kAge);
  EXPECT_FALSE(name->isFocused());
  EXPECT_TRUE(age->isFocused());
  type("7");
  EXPECT_EQ(name->text(), "Pip");
  EXPECT_EQ(age->text(), "127");  // the file's "12x" kept its digits
}

TEST_F(InputFieldTest, EditsFollowTheLimitAndTheContentType) {
  struct Step {
    const char* op;  // "type", "back"
    std::string arg;
    std::string nameText, ageText;
  };
  const Step steps[] = {
      {"type", "Ab\xC3\xA9", "Ab\xC3\xA9", "12"},
      {"type", "\t\n\x01", "Ab\xC3\xA9", "12"},              // control characters vanish
      {"type", "\xFF\xFE", "Ab\xC3\xA9", "12"},              // so does broken UTF-8
      {"type", "\xF0\x9F\x98\x80xyz", "Ab\xC3\xA9\xF0\x9F\x98\x80xy", "12"},  // six characters: the rest is cut
      {"back", "", "Ab\xC3\xA9\xF0\x9F\x98\x80x", "1"},     // one character, whatever its bytes
      {"back", "", "Ab\xC3\xA9\xF0\x9F\x98\x80", ""},
      {"back", "", "Ab\xC3\xA9", ""},
      {"type", "-4-2", "Ab\xC3\xA9-4-", "-42"},             // a sign only in front of a number
      {"back", "", "Ab\xC3\xA9-4", "-4"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.op) + " " + s.arg);
    for (InputField* f : {name, age}) {
      if (std::string(s.op) == "type") f->appendText(s.arg);
      else f->backspace();
    }
    EXPECT_EQ(name->text(), s.nameText);
    EXPECT_EQ(age->text(), s.ageText);
  }
}

TEST_F(InputFieldTest, KeysEditAndEndEditing) {
  std::vector<std::string> changes, ends;
  name->onValueChanged = [&](const std::string& t) { changes.push_back(t); };
  name->onEndEdit = [&](const std::string& t) { ends.push_back(t); };
  tap(kName);
  type("Mo");
  ui().onKey(SDLK_BACKSPACE);
  type("ia");
  EXPECT_EQ(changes, (std::vector<std::string>{"Mo", "M", "Mia"}));
  EXPECT_EQ(name->text(), "Mia");
  ui().onKey(SDLK_RETURN);
  EXPECT_FALSE(name->isFocused());
  EXPECT_EQ(ends, std::vector<std::string>{"Mia"});
  ui().onKey(SDLK_BACKSPACE);  // no focus: nothing happens
  type("zz");
  EXPECT_EQ(name->text(), "Mia");
  // A tap elsewhere ends editing too.
  tap(kName);
  tap(kElsewhere);
  EXPECT_FALSE(name->isFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{"Mia", "Mia"}));
  // Clearing the text brings the hint back.
  name->setText("");
  EXPECT_TRUE(get<Text>("NameHint")->enabled());
}

TEST_F(InputFieldTest, HidingTheFocusedFieldEndsEditing) {
  std::string ended = "-";
  name->onEndEdit = [&](const std::string& t) { ended = t; };
  tap(kName);
  type("Ola");
  find("Name")->setActive(false);
  EXPECT_EQ(ended, "Ola");
  EXPECT_EQ(ui().focusedField(), nullptr);
  type("x");
  EXPECT_EQ(name->text(), "Ola");
}
