/*
 * Finds the content folder, reads files from it and turns their text into checked JSON documents
 * and colours. A document request tries the weak cache first, then reads, parses and bounds-checks
 * the file; only a document that passes is cached. Documents are shared as const, since one copy
 * may serve several users at once. Failures come back as an empty result, with a message in err
 * where the call takes one.
 */
#include "engine/assets/asset_loader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/assets/field_codec.h"
#include "engine/core/log.h"

namespace engine {

namespace fs = std::filesystem;

Assets& Assets::get() {
  static Assets a;
  return a;
}

std::string Assets::fullPath(const std::string& relative) const { return contentDir_ + "/" + relative; }

bool Assets::exists(const std::string& relative) const {
  // Refuses two dots anywhere in the path, so a name like "a..b.png" does not exist either.
  if (relative.empty() || relative.find("..") != std::string::npos) return false;  // stay inside content
  std::error_code ec;
  // The error_code overload answers false where the other one would throw.
  return fs::is_regular_file(fullPath(relative), ec);
}

std::optional<std::string> Assets::readText(const std::string& relative, std::string& err) const {
  if (!exists(relative)) {
    err = "not found: " + relative;
    return std::nullopt;
  }
  std::ifstream in(fullPath(relative), std::ios::binary);
  if (!in) {
    err = "cannot read " + relative;
    return std::nullopt;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

namespace {
// Content numbers are positions, sizes, times, counts and orders: none comes near a billion. A
// larger one is a typing slip or a hostile file, and reading it into a float or an int would
// overflow, so the whole file is refused and the place named ("/objects/0/components/1/speed").
bool numbersInBounds(const nlohmann::json& j, const std::string& at, std::string& where) {
  constexpr double kBound = 1e9;
  if (j.is_number_float()) {
    const double d = j.get<double>();
    if (std::isfinite(d) && std::fabs(d) <= kBound) return true;
  } else if (j.is_number_integer()) {
    const auto i = j.get<std::int64_t>();
    if (i >= -1000000000 && i <= 1000000000) return true;
  } else if (j.is_number_unsigned()) {
    if (j.get<std::uint64_t>() <= 1000000000u) return true;
  } else if (j.is_array()) {
    // Only the offending number writes where; the containers around it just pass the failure up,
    // so the path leads to the first bad value.
    for (std::size_t i = 0; i < j.size(); ++i)
      if (!numbersInBounds(j[i], at + "/" + std::to_string(i), where)) return false;
    return true;
  } else if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it)
      if (!numbersInBounds(it.value(), at + "/" + log::excerpt(it.key(), 40), where)) return false;
    return true;
  } else {
    return true;
  }
  where = (at.empty() ? "/" : at) + " (" + j.dump() + ")";
  return false;
}
}  // namespace

void Assets::remember(const std::string& key, std::shared_ptr<void> v) {
  // Forget the dead entries now and then, so the map stays the size of what is in use.
  if (cache_.size() > 64 && ++sinceSweep_ > 64) {
    sinceSweep_ = 0;
    std::erase_if(cache_, [](const auto& e) { return e.second.expired(); });
  }
  cache_[key] = v;
}

size_t Assets::liveAssets() const {
  return static_cast<size_t>(std::count_if(cache_.begin(), cache_.end(), [](const auto& e) { return !e.second.expired(); }));
}

std::shared_ptr<const nlohmann::json> Assets::loadJson(const std::string& relative, std::string& err) {
  // Marks a document as last used. Its older entry goes first, so a path appears once and repeated
  // loads do not push others out. When a 17th path arrives the front one loses this strong hold,
  // but stays reachable through jsonCache_ while someone else holds it.
  auto hold = [&](const std::shared_ptr<const nlohmann::json>& doc) {
    auto it = std::find_if(recentJson_.begin(), recentJson_.end(), [&](const auto& e) { return e.first == relative; });
    if (it != recentJson_.end()) recentJson_.erase(it);
    recentJson_.emplace_back(relative, doc);
    if (recentJson_.size() > kRecentJson) recentJson_.pop_front();
  };
  if (auto it = jsonCache_.find(relative); it != jsonCache_.end()) {
    if (auto doc = it->second.lock()) {
      hold(doc);
      return doc;
    }
  }
  auto text = readText(relative, err);
  if (!text) return nullptr;
  auto doc = parseContentJson(*text, relative, err);
  if (!doc) return nullptr;
  // Past 64 paths, each newly read document first clears out the expired entries.
  if (jsonCache_.size() > 4 * kRecentJson) std::erase_if(jsonCache_, [](const auto& e) { return e.second.expired(); });
  jsonCache_[relative] = doc;
  hold(doc);
  return doc;
}

std::shared_ptr<const nlohmann::json> Assets::parseContentJson(const std::string& text, const std::string& relative,
                                                               std::string& err) {
  try {
    auto doc = std::make_shared<const nlohmann::json>(nlohmann::json::parse(text));
    if (std::string where; !numbersInBounds(*doc, "", where)) {
      err = relative + ": at " + where + ": number out of range (content numbers lie within -1e9 .. 1e9)";
      return nullptr;
    }
    return doc;
  } catch (const nlohmann::json::parse_error& e) {
    // Turn the byte offset into line and column.
    size_t line = 1, col = 1;
    for (size_t i = 0; i + 1 < e.byte && i < text.size(); ++i) {
      if (text[i] == '\n') { ++line; col = 1; } else { ++col; }
    }
    std::string what = e.what();
    // Cuts the library's own prefix, which would repeat the position.
    if (auto p = what.find("syntax error"); p != std::string::npos) what = what.substr(p);
    err = relative + ":" + std::to_string(line) + ":" + std::to_string(col) + ": malformed JSON: " + log::excerpt(what, 200);
    return nullptr;
  } catch (const std::exception& e) {
    err = relative + ": malformed JSON: " + log::excerpt(e.what(), 200);
    return nullptr;
  }
}

std::string findContentDir(const std::string& argv0) {
  if (const char* env = std::getenv("PI_CONTENT_DIR"); env && *env) return env;
  std::error_code ec;
  fs::path exe = fs::weakly_canonical(fs::path(argv0), ec);
  // Climbs from the binary's folder. The root ends the loop, as it is its own parent and the climb
  // would never finish. Asking for content/scenes passes over an unrelated folder named content.
  for (fs::path p = exe.parent_path(); !p.empty() && p != p.root_path(); p = p.parent_path()) {
    if (fs::is_directory(p / "content" / "scenes", ec)) return (p / "content").string();
  }
  return PI_SOURCE_CONTENT_DIR;
}

// Leaves out untouched when it returns false.
bool parseColor(const nlohmann::json& j, Color& out) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if (s.empty() || s[0] != '#' || (s.size() != 7 && s.size() != 9)) return false;
    // Checked before converting, because stoi throws on text without digits and accepts a
    // half-valid pair such as "1g".
    for (size_t i = 1; i < s.size(); ++i) if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    // "#FF8000" gives 1, 128/255 (about 0.5) and 0, with alpha 1 as no fourth pair is there.
    auto hex = [&](size_t i) { return std::stoi(s.substr(i, 2), nullptr, 16) / 255.0f; };
    out = {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
    return true;
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    for (auto& v : j) if (!v.is_number()) return false;
    // Array numbers are taken as they stand, neither divided by 255 nor clamped.
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
    return true;
  }
  return false;
}

}  // namespace engine
