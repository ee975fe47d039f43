// Counts the calendar days on which the game was played; the day number goes into analytics.
#pragma once
#include "engine/object/component.h"

namespace game {

class UILogin7Day : public engine::Component {
 public:
  static inline engine::Ref<UILogin7Day> instance;  // the last counter created
  int countLogin = 0;  // this run's login day number

  void awake() override;
  void start() override;

  // True when today has already been counted; otherwise counts today (when due) and returns false.
  static bool CheckClaimedLogin();
  static int GetCountDayLogin();

 private:
  enum class DayCheck { FirstDay, NewDay, SameDay, NotDue, Unreadable };
  static DayCheck runDayCheck();
  void SetCountLogin();
};

}  // namespace game
