// Reading and writing the JSON records kept in the preferences store.
//
// A stored record that does not parse is never thrown away: its value, as stored (a text, or a
// number where a text belongs), is kept aside under the first free name "<key>.corrupt",
// "<key>.corrupt-2", …, one log line says so, and the caller goes on with its defaults.
#pragma once
#include <string>

#include "engine/core/log.h"
#include "engine/storage/json_record.h"
#include "engine/storage/prefs.h"
#include "engine/storage/prefs_store.h"

namespace game {

// Parses the record stored under `key` into `out`. False when absent or corrupt (out untouched).
template <typename T>
bool loadStoredRecord(const std::string& key, T& out) {
  engine::PrefsStore& prefs = *engine::Prefs::store();
  const auto kind = prefs.kindOf(key);
  if (!kind) return false;
  std::string err;
  if (*kind == "string") {
    std::string text = prefs.getString(key, "");
    if (engine::fromJson(text, out, err)) return true;
  } else {
    err = "stored as " + engine::log::excerpt(*kind) + ", not as text";
  }
  const std::string aside = prefs.keepAside(key);
  engine::log::error("saved record \"{}\" is not valid ({}); kept aside as \"{}\"", key, engine::log::excerpt(err, 160),
                     aside);
  return false;
}

template <typename T>
void saveStoredRecord(const std::string& key, const T& rec) {
  engine::Prefs::setString(key, engine::toJson(rec));
}

}  // namespace game
