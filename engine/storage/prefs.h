// The running engine's preferences store (World::active()) for code with no object at hand:
// Prefs::getInt("coin").
// Same calls and contracts as PrefsStore (engine/storage/prefs_store.h). With no Engine running,
// reads give their defaults and writes are dropped; that is logged once.
#pragma once
#include <optional>
#include <string>

namespace engine {

class PrefsStore;

class Prefs {
 public:
  static bool hasKey(const std::string& key);
  static int getInt(const std::string& key, int def = 0);
  static float getFloat(const std::string& key, float def = 0);
  static std::string getString(const std::string& key, const std::string& def = "");
  static void setInt(const std::string& key, int value);
  static void setFloat(const std::string& key, float value);
  static void setString(const std::string& key, const std::string& value);
  static void deleteKey(const std::string& key);
  static void deleteAll();
  static std::optional<std::string> kindOf(const std::string& key);
  // The running engine's store itself, or null (logged once) when no engine runs.
  static PrefsStore* store();

  Prefs() = delete;
};

}  // namespace engine
