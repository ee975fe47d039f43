// The splash, the daily login panel, the menu, the island building and the settings panel.
#include "game/game_components.h"

#include "engine/assets/component_registry.h"
#include "game/meta/island_building.h"
#include "game/meta/menu_manager.h"
#include "game/meta/settings_manager.h"
#include "game/meta/splash.h"
#include "game/meta/ui_particles.h"
#include "game/meta/ui_login_7day.h"

namespace game {

namespace {

// Binds the menu's members to the names the scene uses. The strings are the contract with the
// scene data: a C++ member can be renamed by changing its pointer here, but a changed string no
// longer matches existing scenes. UnlockChapterRewarded() is left out because it is handed
// straight to the video service, and numberChapter because the popup fills it at run time.
void addMenu(engine::ComponentRegistry& reg) {
  // ClickButtonSelectChapter takes the chapter number as its argument, so each chapter button in
  // the scene has to supply its own, from 0 to 3; the handler ignores other values after the click
  // sound.
  reg.add<MenuManager>("MenuManager")
      .field("popupUnlock", &MenuManager::popupUnlock)
      .field("contentPopupUnlock", &MenuManager::contentPopupUnlock)
      .field("iconModePopupUnlock", &MenuManager::iconModePopupUnlock)
      .field("textPopupUnlock", &MenuManager::textPopupUnlock)
      .field("tutorial", &MenuManager::tutorial)
      .field("handTutorial", &MenuManager::handTutorial)
      .field("iconChapter", &MenuManager::iconChapter)
      .field("lock_Chapter", &MenuManager::lock_Chapter)
      .field("complete_Chapter", &MenuManager::complete_Chapter)
      .field("Object_BG", &MenuManager::Object_BG)
      .field("canvasMenu", &MenuManager::canvasMenu)
      .field("popupSetting", &MenuManager::popupSetting)
      .field("contentPopupSetting", &MenuManager::contentPopupSetting)
      .field("musicOn", &MenuManager::musicOn)
      .field("musicOff", &MenuManager::musicOff)
      .field("soundOn", &MenuManager::soundOn)
      .field("soundOff", &MenuManager::soundOff)
      .field("vibrateOn", &MenuManager::vibrateOn)
      .field("vibrateOff", &MenuManager::vibrateOff)
      .method("ClickButtonTapToStart", &MenuManager::ClickButtonTapToStart)
      .method("ClickButtonSelectChapter", &MenuManager::ClickButtonSelectChapter)
      .method("ClocePopupUnlockChapter", &MenuManager::ClocePopupUnlockChapter)
      .method("WatchAdsUnlockChapter", &MenuManager::WatchAdsUnlockChapter)
      .method("ClickButtonSetting", &MenuManager::ClickButtonSetting)
      .method("ClickButtonCloseSetting", &MenuManager::ClickButtonCloseSetting)
      .method("ButtonMusic", &MenuManager::ButtonMusic)
      .method("ButtonSound", &MenuManager::ButtonSound)
      .method("ButtonVibrate", &MenuManager::ButtonVibrate);
}

// Registers the building panel's classes and the particle component. The scene wires them as a
// chain: the panel lists its islands, each island lists its plots, and a smoke object points back
// to the plot whose construction it ends. The order inside those lists matters, since islands and
// plots are addressed by index.
void addIslandBuilding(engine::ComponentRegistry& reg) {
  // The price field coinunlock is private and not bound here, so a plot's price cannot be typed
  // into the scene through this table; other code reads it through price().
  reg.add<BuildingItem>("BuildingItem")
      .field("iditem", &BuildingItem::iditem)
      .field("idmap", &BuildingItem::idmap)
      .field("img_buid", &BuildingItem::img_buid)
      .field("bar_coin", &BuildingItem::bar_coin)
      .field("animbuilding", &BuildingItem::animbuilding)
      .field("fx_smoke", &BuildingItem::fx_smoke)
      .field("fx_finsh", &BuildingItem::fx_finsh)
      .field("Building_done", &BuildingItem::Building_done)
      .field("img_barcoin", &BuildingItem::img_barcoin)
      .field("txt_coinunlock", &BuildingItem::txt_coinunlock)
      .field("sp_barlock", &BuildingItem::sp_barlock)
      .field("sp_barunlock", &BuildingItem::sp_barunlock)
      .method("BtnBuilding", &BuildingItem::BtnBuilding)
      .method("Setactive", &BuildingItem::Setactive)
      .method("BuldingComPlete", &BuildingItem::BuldingComPlete)
      .method("Tap_Building", &BuildingItem::Tap_Building)
      .method("Load_Building", &BuildingItem::Load_Building)
      .method("CheckCoin", &BuildingItem::CheckCoin)
      .method("GetcoinUnlock", &BuildingItem::GetcoinUnlock);
  // id_map has to equal the island's position in the panel's mapBuilding list, and buildingItem
  // has to follow plot order 0 to 4. LoadButonBar is registered as a handler and also runs from
  // onEnable(), so it must tolerate being called repeatedly.
  reg.add<Map_building>("Map_building")
      .field("id_map", &Map_building::id_map)
      .field("buildingItem", &Map_building::buildingItem)
      .field("lockCover", &Map_building::lockCover)
      .field("completeBadge", &Map_building::completeBadge)
      .method("LoadMap", &Map_building::LoadMap)
      .method("NextMap", &Map_building::NextMap)
      .method("LoadButonBar", &Map_building::LoadButonBar);
  // Links the smoke to its plot; without this reference the smoke has no plot to report to when it
  // is enabled.
  reg.add<Decor_Smoke>("Decor_Smoke").field("item", &Decor_Smoke::item);
  // Island1 to Island4 are read through the Option codec in island_building.h: each entry is an
  // object whose "option" list holds one plot's pictures by look index. An entry without that list
  // becomes empty, while an entry that is not an object fails the read. The shown island, the
  // shown plot and the old selection are run-time state and stay unbound. The handlers bound here
  // take nothing or a single int; Load_Choose and ShowIsland take more and are reached from code.
  reg.add<Pn_Building>("Pn_Building")
      .field("txt_coin", &Pn_Building::txt_coin)
      .field("mapBuilding", &Pn_Building::mapBuilding)
      .field("obj_ads", &Pn_Building::obj_ads)
      .field("objads1", &Pn_Building::objads1)
      .field("Barchosse", &Pn_Building::Barchosse)
      .field("Island1", &Pn_Building::Island1)
      .field("Island2", &Pn_Building::Island2)
      .field("Island3", &Pn_Building::Island3)
      .field("Island4", &Pn_Building::Island4)
      .field("img_choose", &Pn_Building::img_choose)
      .field("obj", &Pn_Building::obj)
      .field("sp_chose", &Pn_Building::sp_chose)
      .field("popupCoin", &Pn_Building::popupCoin)
      .field("islandStrip", &Pn_Building::islandStrip)
      .field("islandSpacing", &Pn_Building::islandSpacing)
      .field("btnPrevIsland", &Pn_Building::btnPrevIsland)
      .field("btnNextIsland", &Pn_Building::btnNextIsland)
      .field("txtIsland", &Pn_Building::txtIsland)
      .field("coinTarget", &Pn_Building::coinTarget)
      .method("Open", &Pn_Building::Open)
      .method("Loadtext", &Pn_Building::Loadtext)
      .method("Back", &Pn_Building::Back)
      .method("Load_iconads", &Pn_Building::Load_iconads)
      .method("Tap_Option", &Pn_Building::Tap_Option)
      .method("Complete", &Pn_Building::Complete)
      .method("Sellect_Option", &Pn_Building::Sellect_Option)
      .method("BackOption", &Pn_Building::BackOption)
      .method("Watch_coinpopup", &Pn_Building::Watch_coinpopup)
      .method("Watch_coinBuilding", &Pn_Building::Watch_coinBuilding)
      .method("Complete_coin", &Pn_Building::Complete_coin)
      .method("LOad_coinBtn", &Pn_Building::LOad_coinBtn)
      .method("ClosePopupCoin", &Pn_Building::ClosePopupCoin)
      .method("NextIsland", &Pn_Building::NextIsland)
      .method("PrevIsland", &Pn_Building::PrevIsland);
  // Mostly plain fields, but "color" goes through a setter because it has to call setColor()
  // instead of filling a member. It is a separate name from startColor and endColor, which are
  // written directly.
  reg.add<UiParticles>("UiParticles")
      .field("duration", &UiParticles::duration)
      .field("playOnAwake", &UiParticles::playOnAwake)
      .field("burstCount", &UiParticles::burstCount)
      .field("rate", &UiParticles::rate)
      .field("lifetime", &UiParticles::lifetime)
      .field("speed", &UiParticles::speed)
      .field("startSize", &UiParticles::startSize)
      .field("endSizeFactor", &UiParticles::endSizeFactor)
      .field("startColor", &UiParticles::startColor)
      .field("endColor", &UiParticles::endColor)
      .field("gravity", &UiParticles::gravity)
      .field("spreadAngle", &UiParticles::spreadAngle)
      .field("shapeRadius", &UiParticles::shapeRadius)
      .field("sprite", &UiParticles::sprite)
      .field("deactivateWhenDone", &UiParticles::deactivateWhenDone)
      .setter("color", [](UiParticles& p, const nlohmann::json& j, engine::LoadContext& ctx) {
        // Read into a local first, so a malformed color returns false and setColor() is not called
        // with a half-read value.
        engine::Color c;
        if (!engine::FieldCodec<engine::Color>::read(j, c, ctx)) return false;
        p.setColor(c);
        return true;
      });
}

// Registers the settings component. The menu's own music and sound buttons do not pass through
// ChangeSound; they flip the preferences and call GameManager.
void addSettings(engine::ComponentRegistry& reg) {
  reg.add<SettingsManager>("SettingsManager")
      .field("_audioClickBt", &SettingsManager::_audioClickBt)
      .field("_dragWrong", &SettingsManager::_dragWrong)
      .field("_levelComplete", &SettingsManager::_levelComplete)
      .field("_btNext", &SettingsManager::_btNext)
      .field("_soundAudio", &SettingsManager::_soundAudio)
      .field("_musicAudio", &SettingsManager::_musicAudio)
      .method("ChangeSound", &SettingsManager::ChangeSound);
}

}  // namespace

// Entry point for this group of components; the helpers above are local to the file and run only
// through it. A new component class of this group needs an entry here, or in a helper called from
// here, before scene data can refer to it by name.
void registerMetaComponents(engine::ComponentRegistry& reg) {
  reg.add<Splash>("Splash")
      .field("textVersion", &Splash::textVersion)
      .field("imageFill", &Splash::imageFill)
      .method("LoadScene", &Splash::LoadScene);
  // Registered by name alone: the scene can place the component, but no fields or button handlers
  // are bound to it here.
  reg.add<UILogin7Day>("UILogin7Day");
  addMenu(reg);
  addIslandBuilding(reg);
  addSettings(reg);
}

}  // namespace game
