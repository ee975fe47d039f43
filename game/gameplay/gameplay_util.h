// Small helpers shared by the play controller's files.
#pragma once
#include "engine/object/game_object.h"
#include "engine/storage/prefs.h"
#include "game/core/show.h"  // show(): the play controller's files use it for optional objects
#include "engine/storage/prefs_store.h"

namespace game::gp {

inline engine::PrefsStore& prefs() { return *engine::Prefs::store(); }

}  // namespace game::gp
