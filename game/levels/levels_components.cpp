// The level components of every mode, their triggers and the tutorial levels.
#include "game/game_components.h"

#include "engine/assets/component_registry.h"
#include "engine/render/art_prefetch.h"
#include "game/levels/draw_line.h"
#include "game/levels/eraser.h"
#include "game/levels/first_time_tip.h"
#include "game/levels/game_play_manager_mode_cut.h"
#include "game/levels/glass.h"
#include "game/levels/hint_object.h"
#include "game/levels/item_drag.h"
#include "game/levels/level1_tutorial.h"
#include "game/levels/level2_tutorial.h"
#include "game/levels/level_control.h"
#include "game/levels/level_manager.h"
#include "game/levels/object_eraser.h"
#include "game/levels/point.h"
#include "game/levels/pointer_down_area.h"
#include "game/levels/raycast_click.h"
#include "game/levels/screen_fit.h"
#include "game/levels/tutorial_control.h"
#include "game/levels/wall.h"
#include "game/levels/win_moment.h"
#include "game/levels/wrong_move.h"

namespace game {

namespace {

// The registered names are plain strings, independent of the member pointers beside them. Renaming
// a C++ member therefore means changing the pointer but keeping the string, or data written with
// the old name no longer matches. The presentcount that Point raises is left out here: it is
// changed directly from C++ and cannot be set by name through this list.
void addLevelManager(engine::ComponentRegistry& reg) {
  using L = LevelManager;
  reg.add<LevelManager>("LevelManager")
      .field("mode", &L::mode)
      .field("typeEmoji", &L::typeEmoji)
      .field("iconSuccess", &L::iconSuccess)
      .field("posEmoji", &L::posEmoji)
      .field("anim", &L::anim)
      .field("textQuest", &L::textQuest)
      .field("first", &L::first)
      .field("success", &L::success)
      .field("hint", &L::hint)
      .field("hintInstan", &L::hintInstan)
      .field("listWall", &L::listWall)
      .field("distance", &L::distance)
      .field("listObjectItem", &L::listObjectItem)
      .field("listObjectRemove", &L::listObjectRemove)
      .field("Destination", &L::Destination)
      .field("itemXray", &L::itemXray)
      .field("listObjectRemove_Xray", &L::listObjectRemove_Xray)
      .field("posSuccessXray", &L::posSuccessXray)
      .field("posSuccessDrag", &L::posSuccessDrag)
      .field("itemDrag", &L::itemDrag)
      .field("hideItem", &L::hideItem)
      .field("moveOut", &L::moveOut)
      .field("dragHintOffset", &L::dragHintOffset)
      .method("ShowSuccess", &L::ShowSuccess)
      .method("SuccessPoint", &L::SuccessPoint)
      .method("CollisionWall", &L::CollisionWall)
      .method("ShowHintDraw", &L::ShowHintDraw)
      .method("ShowHintSearch", &L::ShowHintSearch)
      .method("ShowHintXray", &L::ShowHintXray);
  // Input areas step first: a press they hand on reaches its receiver (the eraser) that frame.
  reg.add<PointerDownArea>("PointerDownArea").order(-20).field("onPointerDown", &PointerDownArea::onPointerDown);
}

// Point and HintObject expose no fields because their start() finds the animator and sprite
// renderer on their own object. Templates thus need those components beside them, not references
// to them.
void addTriggers(engine::ComponentRegistry& reg) {
  // PlayAnim has to be registered: Point::CallAnim hands this very name to invokeRepeating.
  // CallAnim takes two arguments and is called from C++, so it is not listed.
  reg.add<Point>("Point").method("PlayAnim", &Point::PlayAnim);
  // Needs neither fields nor methods: its work starts from the trigger callback, which overrides a
  // virtual of the component base.
  reg.add<Wall>("Wall");
  reg.add<HintObject>("HintObject").method("CallHint", &HintObject::CallHint).method("CancelHint", &HintObject::CancelHint);
  // The three references are optional, since CallWin tests each one before using it; a template
  // may leave out, say, _winObj and still get the animator's isWin flag.
  reg.add<LevelControl>("LevelControl")
      .field("_contentObj", &LevelControl::_contentObj)
      .field("_winObj", &LevelControl::_winObj)
      .field("_anim", &LevelControl::_anim)
      .field("_waitToWin", &LevelControl::_waitToWin)
      .field("_questEN", &LevelControl::_questEN)
      .method("CallWin", &LevelControl::CallWin);
  reg.add<RaycastClick>("RaycastClick");
  // This class and the next are empty. Registering them gives the names that some templates carry
  // a type to build.
  reg.add<TutorialControl>("TutorialControl");
  reg.add<GamePlayManagerModeCut>("GamePlayManagerModeCut");
}

// Only data is exposed for these three components; none of their methods can be reached by name
// through this registration.
void addDrawMode(engine::ComponentRegistry& reg) {
  reg.add<DrawLine>("DrawLine")
      .field("offset", &DrawLine::offset)
      .field("smoothMouse", &DrawLine::smoothMouse)
      .field("linePrefab", &DrawLine::linePrefab)
      .field("Pen", &DrawLine::Pen)
      .field("drawSound", &DrawLine::drawSound);
  reg.add<PaintObject>("PaintObject").field("radius", &PaintObject::radius);
  reg.add<PlayController>("PlayController")
      .field("paintObjects", &PlayController::paintObjects)
      .field("targetSpriteRenderer", &PlayController::targetSpriteRenderer)
      .field("alphaTextureSize", &PlayController::alphaTextureSize);
}

void addWrongMoveFeedback(engine::ComponentRegistry& reg) {
  reg.add<WrongMove>("WrongMove")
      .field("nopeSound", &WrongMove::nopeSound)
      .field("afterImage", &WrongMove::afterImage)
      .field("fadeSeconds", &WrongMove::fadeSeconds)
      .field("failColor", &WrongMove::failColor)
      .field("flashSeconds", &WrongMove::flashSeconds)
      .field("tapShakeSeconds", &WrongMove::tapShakeSeconds)
      .field("tapShakeDegrees", &WrongMove::tapShakeDegrees);
}

// Besides filling the registry, this informs the art prefetcher about ObjectEraser. That call uses
// the same string as the registration below, so a change of name has to be made in both places.
void addDeleteMode(engine::ComponentRegistry& reg) {
  // The eraser's stroke step runs after the input areas and before everything else, so a release
  // the level judges in the same frame sees the whole stroke.
  reg.add<Eraser>("Eraser")
      .order(-10)
      .field("offset", &Eraser::offset)
      .field("smoothMouse", &Eraser::smoothMouse)
      .field("erSize", &Eraser::erSize)
      .field("eraserRender", &Eraser::eraserRender)
      .method("EventOnMouseDown", &Eraser::EventOnMouseDown)
      .method("OnSpawnLevel", &Eraser::OnSpawnLevel)
      .method("ResetEraser", &Eraser::ResetEraser);
  // Checkdone compares the erased share with _ratio. With _totalPixel 1000 and _ratio 0.9, an
  // object with _isAccept set passes from 900 erased pixels on, while one without it passes only
  // below 900. setUp adds the picture's own count to _totalPixel, so a value loaded here shifts
  // that share: 1000 loaded plus 1000 counted makes 900 erased pixels only 0.45. _transform may
  // stay empty; the hit rectangle is then centred on the object itself.
  reg.add<ObjectEraser>("ObjectEraser")
      .field("_isAccept", &ObjectEraser::_isAccept)
      .field("_ratio", &ObjectEraser::_ratio)
      .field("_totalPixel", &ObjectEraser::_totalPixel)
      .field("_transform", &ObjectEraser::_transform)
      .method("BackDefault", &ObjectEraser::BackDefault);
  // An erasable picture copies its sprite's pixels as it starts, in the frame that builds the
  // level: the art worker draws them ahead.
  engine::ArtPrefetch::get().readsPixels("ObjectEraser");
}

void addTutorials(engine::ComponentRegistry& reg) {
  using T1 = Level1_Tutorial;
  // The boy has one set of bua, bao and keo fields and the girl three, told apart by no suffix, _2
  // and _3. Name and pointer are paired by hand: the compiler accepts a _2 string beside a _3
  // member of the same type, so check both halves when editing.
  reg.add<Level1_Tutorial>("Level1_Tutorial")
      .field("anim_boy", &T1::anim_boy)
      .field("anim_girl", &T1::anim_girl)
      .field("boy_jean", &T1::boy_jean)
      .field("anim_boy_bua", &T1::anim_boy_bua)
      .field("anim_boy_bao", &T1::anim_boy_bao)
      .field("anim_boy_keo", &T1::anim_boy_keo)
      .field("anim_girl_bua", &T1::anim_girl_bua)
      .field("anim_girl_bao", &T1::anim_girl_bao)
      .field("anim_girl_keo", &T1::anim_girl_keo)
      .field("anim_girl_bua_2", &T1::anim_girl_bua_2)
      .field("anim_girl_bao_2", &T1::anim_girl_bao_2)
      .field("anim_girl_keo_2", &T1::anim_girl_keo_2)
      .field("anim_girl_bua_3", &T1::anim_girl_bua_3)
      .field("anim_girl_bao_3", &T1::anim_girl_bao_3)
      .field("anim_girl_keo_3", &T1::anim_girl_keo_3)
      .field("turn", &T1::turn)
      .field("checkClick", &T1::checkClick)
      .field("buttons", &T1::buttons)
      .method("Turn", &T1::Turn)
      .method("RemoveClick", &T1::RemoveClick)
      .method("HideBoy", &T1::HideBoy);
  using T2 = Level2_Tutorial;
  // The alias only shortens the pointers. The class given to add and the class behind T2 must stay
  // the same one.
  reg.add<Level2_Tutorial>("Level2_Tutorial")
      .field("anim", &T2::anim)
      .field("anim_name", &T2::anim_name)
      .field("number", &T2::number)
      .field("targets", &T2::targets)
      .field("answerWrongTaps", &T2::answerWrongTaps)
      .method("ChangeAnimation", &T2::ChangeAnimation)
      .method("Win", &T2::Win);
}

// Field names belong to the component whose chain they are in. ItemDrag and MoveGlass both have
// smoothFollow, and ItemDrag and ItemSearch both have done, yet each binds to its own class's
// member.
void addDragMode(engine::ComponentRegistry& reg) {
  reg.add<ItemDrag>("ItemDrag")
      .field("done", &ItemDrag::done)
      .field("smoothFollow", &ItemDrag::smoothFollow)
      .method("CallAnimShake", &ItemDrag::CallAnimShake);
}

void addSearchAndXrayModes(engine::ComponentRegistry& reg) {
  reg.add<MoveGlass>("MoveGlass").field("smoothFollow", &MoveGlass::smoothFollow);
  // Registered by name alone, so a template can carry it but has no values to set on it here.
  reg.add<CheckMask>("CheckMask");
  reg.add<ItemSearch>("ItemSearch").field("done", &ItemSearch::done);
  reg.add<GlassZoom>("GlassZoom").field("zoom", &GlassZoom::zoom);
}

// Taking a member's address needs access to it from this file, so a field listed here cannot
// simply be made private in its class.
void addWinMoment(engine::ComponentRegistry& reg) {
  reg.add<WinMoment>("WinMoment")
      .field("banner", &WinMoment::banner)
      .field("nextCoins", &WinMoment::nextCoins)
      .field("doubleCoins", &WinMoment::doubleCoins)
      .field("popSeconds", &WinMoment::popSeconds);
}

void addFirstTimeTips(engine::ComponentRegistry& reg) {
  reg.add<FirstTimeTip>("FirstTimeTip")
      .field("mode", &FirstTimeTip::mode)
      .field("key", &FirstTimeTip::key)
      .field("bubble", &FirstTimeTip::bubble);
}

// InterfaceFit has no settings here, unlike the other two, whose limits and edge width can be
// given as data.
void addScreenFit(engine::ComponentRegistry& reg) {
  reg.add<PlayfieldFit>("PlayfieldFit")
      .field("minWidth", &PlayfieldFit::minWidth)
      .field("minHalfHeight", &PlayfieldFit::minHalfHeight);
  reg.add<InterfaceFit>("InterfaceFit");
  reg.add<BackgroundFill>("BackgroundFill").field("edgePixels", &BackgroundFill::edgePixels);
}

}  // namespace

// The helpers above have internal linkage, so this function is the only way to them from other
// files: a new helper has no effect until it is called here. That input areas step before the
// eraser comes from their explicit orders, -20 and -10, not from the sequence of these calls.
void registerLevelsComponents(engine::ComponentRegistry& reg) {
  addLevelManager(reg);
  addTriggers(reg);
  addDrawMode(reg);
  addWrongMoveFeedback(reg);
  addWinMoment(reg);
  addFirstTimeTips(reg);
  addScreenFit(reg);
  addDeleteMode(reg);
  addTutorials(reg);
  addDragMode(reg);
  addSearchAndXrayModes(reg);
}

}  // namespace game
