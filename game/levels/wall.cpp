/*
 * Passes the drawn line's touch to the level manager; other colliders are ignored.
 */
#include "game/levels/wall.h"

#include "game/levels/draw_line.h"
#include "game/levels/level_manager.h"

namespace game {

void Wall::onTriggerEnter2D(engine::Collider2D* other) {
  if (isDrawnLine(other)) LevelManager::Instance()->CollisionWall();
}

}  // namespace game
