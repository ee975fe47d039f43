/*
 * Each trigger contact by the drawn line adds one to the level manager's presentcount, repeat
 * contacts included, while CallAnim replays the marker's animation on a repeating timer.
 */
#include "game/levels/point.h"

#include "game/levels/draw_line.h"
#include "game/levels/level_manager.h"

namespace game {

void Point::start() { anim = gameObject()->getComponent<engine::Animator>(); }

void Point::onTriggerEnter2D(engine::Collider2D* other) {
  if (isDrawnLine(other)) LevelManager::Instance()->presentcount += 1;
}

void Point::CallAnim(float time, float timeloop) { invokeRepeating("PlayAnim", time, timeloop); }

void Point::PlayAnim() {
  if (gameObject()->activeInHierarchy() && anim) anim->play("PointAnimation", 0, 0);
}

}  // namespace game
