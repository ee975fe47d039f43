#include "engine/storage/prefs_store.h"
namespace engine {
PrefsStore::PrefsStore(const std::string&) {}
}  // namespace engine
