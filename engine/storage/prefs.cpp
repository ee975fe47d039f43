/*
 * Each call looks up the active world's PrefsStore anew and forwards to it, so no store pointer is
 * kept between calls; without a store it returns a fallback or does nothing.
 */
#include "engine/storage/prefs.h"

#include "engine/core/log.h"
#include "engine/object/world.h"
#include "engine/storage/prefs_store.h"

namespace engine {

// The engine's store, or null (logged once per process) when no Engine is running.
PrefsStore* Prefs::store() {
  const World* world = World::active();
  // A world without a PrefsStore service falls through to the same message and null as no world at
  // all.
  if (PrefsStore* s = world ? world->service<PrefsStore>() : nullptr) return s;
  static bool told = false;
  if (!told) {
    told = true;
    log::error("prefs: used with no engine running; reads give defaults and writes are dropped");
  }
  return nullptr;
}

bool Prefs::hasKey(const std::string& key) {
  PrefsStore* s = store();
  return s && s->hasKey(key);
}
int Prefs::getInt(const std::string& key, int def) {
  PrefsStore* s = store();
  // Even this read can change the store: if "coin" was set as a float, the value is moved to a key
  // such as "coin.corrupt" and def is returned.
  return s ? s->getInt(key, def) : def;
}
float Prefs::getFloat(const std::string& key, float def) {
  PrefsStore* s = store();
  return s ? s->getFloat(key, def) : def;
}
std::string Prefs::getString(const std::string& key, const std::string& def) {
  PrefsStore* s = store();
  return s ? s->getString(key, def) : def;
}
void Prefs::setInt(const std::string& key, int value) {
  if (PrefsStore* s = store()) s->setInt(key, value);
}
void Prefs::setFloat(const std::string& key, float value) {
  if (PrefsStore* s = store()) s->setFloat(key, value);
}
void Prefs::setString(const std::string& key, const std::string& value) {
  if (PrefsStore* s = store()) s->setString(key, value);
}
void Prefs::deleteKey(const std::string& key) {
  if (PrefsStore* s = store()) s->deleteKey(key);
}
void Prefs::deleteAll() {
  if (PrefsStore* s = store()) s->deleteAll();
}
std::optional<std::string> Prefs::kindOf(const std::string& key) {
  PrefsStore* s = store();
  // Also empty when the key is missing or its read fails.
  return s ? s->kindOf(key) : std::nullopt;
}

}  // namespace engine
