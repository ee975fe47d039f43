// Reading and writing the JSON records kept in the preferences store.
//
// A stored record that does not parse is never thrown away: its text is kept aside under the
// key with ".corrupt" appended, one log line says so, and the caller goes on with its defaults.
#pragma once
#include <string>

#include "engine/app/engine.h"
#include "engine/core/log.h"
#include "engine/storage/json_record.h"
#include "engine/storage/prefs_store.h"

namespace game {

// Parses the record stored under `key` into `out`. False when absent or corrupt (out untouched).
template <typename T>
bool loadStoredRecord(const std::string& key, T& out) {
  auto& prefs = engine::Engine::get().prefs();
  if (!prefs.hasKey(key)) return false;
  std::string text = prefs.getString(key, "");
  std::string err;
  if (engine::fromJson(text, out, err)) return true;
  engine::log::error("saved record \"{}\" is not valid ({}); kept aside as \"{}.corrupt\"", key, err, key);
  prefs.setString(key + ".corrupt", text);
  return false;
}

template <typename T>
void saveStoredRecord(const std::string& key, const T& rec) {
  engine::Engine::get().prefs().setString(key, engine::toJson(rec));
}

}  // namespace game
