#include "game/meta/ui_login_7day.h"

#include "engine/core/log.h"
#include "engine/storage/prefs.h"
#include "engine/storage/prefs_store.h"
#include "game/core/constant.h"
#include "game/core/date_time.h"
#include "game/core/game_manager.h"
#include "game/services/facebook_event_manager.h"

namespace game {

void UILogin7Day::awake() {
  // A reloaded play scene brings a new counter while the old one is still on its way out.
  if (!instance || instance->isPendingDestroy()) instance = this;
}

void UILogin7Day::start() { SetCountLogin(); }

UILogin7Day::DayCheck UILogin7Day::runDayCheck() {
  engine::PrefsStore& prefs = *engine::Prefs::store();
  std::time_t now = DateTime::now();
  if (!prefs.hasKey(Constant::LOGIN7DAY_LAST_DAY_PLAY)) {
    prefs.setString(Constant::LOGIN7DAY_LAST_DAY_PLAY, DateTime::format(now));
    prefs.setInt(Constant::LOGIN7DAY_COUNT, 1);
    prefs.setInt(Constant::LOGIN7DAY_CLAIMED, 0);
    return DayCheck::FirstDay;
  }
  if (prefs.getInt(Constant::LOGIN7DAY_CLAIMED, 0) != 1) return DayCheck::NotDue;
  std::string text = prefs.getString(Constant::LOGIN7DAY_LAST_DAY_PLAY, "");
  auto last = DateTime::parse(text);
  if (!last) {
    engine::log::warn("last login day \"{}\" cannot be read; not counting this start", engine::log::excerpt(text));
    return DayCheck::Unreadable;
  }
  // The whole calendar date is compared: the 3rd of April is a new day after the 3rd of March.
  if (DateTime::sameCalendarDate(*last, now)) return DayCheck::SameDay;
  prefs.setInt(Constant::LOGIN7DAY_CLAIMED, 0);
  prefs.setString(Constant::LOGIN7DAY_LAST_DAY_PLAY, DateTime::format(now));
  int c = prefs.getInt(Constant::LOGIN7DAY_COUNT, 0);
  prefs.setInt(Constant::LOGIN7DAY_COUNT, c == 14 ? 8 : c + 1);
  return DayCheck::NewDay;
}

bool UILogin7Day::CheckClaimedLogin() { return runDayCheck() == DayCheck::SameDay; }

int UILogin7Day::GetCountDayLogin() { return engine::Prefs::getInt(Constant::LOGIN7DAY_COUNT, 0); }

void UILogin7Day::SetCountLogin() {
  engine::PrefsStore& prefs = *engine::Prefs::store();
  DayCheck check = runDayCheck();
  if (check == DayCheck::Unreadable) return;  // count abandoned for this start: countLogin stays 0
  // Today is counted now: mark it, so the next start compares its date with this one.
  if (check == DayCheck::FirstDay || check == DayCheck::NewDay || check == DayCheck::NotDue)
    prefs.setInt(Constant::LOGIN7DAY_CLAIMED, 1);
  countLogin = prefs.getInt(Constant::LOGIN7DAY_COUNT, 0);
  engine::log::debug("count login :{}", countLogin);
  auto once = [&](int day, const char* key) {
    if (countLogin != day || prefs.getInt(key, 0) != 0) return;
    prefs.setInt(key, 1);
    GameManager::Instance()->LogEventFirebase(key);
    FacebookEventManager::Instance()->LogEventFacebook(key);
  };
  once(3, Constant::FB_EVENT_DAY3);
  once(5, Constant::FB_EVENT_DAY5);
}

}  // namespace game
