/*
 * Brings up the coin shop screen and passes tics and drawing on to it, or hides it and starts the
 * sight stone's quest instead. The screen is a singleton that Awake makes when there is none, and
 * the later methods look it up again and do without it if it is missing. Which way the run goes is
 * settled by a tic count: the stone is tested on the first tic, and the shop is opened on the
 * second if the location matches.
 */
#include "content/screens/GemsonShopCaller.h"

#include "actors/ActorRun.h"
#include "actors/SightstoneWeapon.h"
#include "content/screens/Zorid.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "foundation/Utils.h"
#include "foundation/records/Quest.h"
#include "game/GameStates.h"
#include "game/level/Level.h"
#include "game/quests/QuestController.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "shop/screens/GemsonShopScreen.h"

namespace glyphrun {

void GemsonShopCaller::ReadFields(const engine::TemplateFields& f) {
  Decoration::ReadFields(f);
  shopScreenPrefab = engine::Utf16ToUtf8(f.String("shopScreenPrefab", engine::Utf8ToUtf16(shopScreenPrefab)));
}

void GemsonShopCaller::Awake() {
  Decoration::Awake();
  if (!GemsonShopScreen::singleton()) {
    engine::GameObject* object = engine::Templates::Instantiate(shopScreenPrefab);
    // An object without the screen component is of no use as a shop, so it is logged and destroyed
    // and not left in the world.
    if (!object || !object->GetComponent<GemsonShopScreen>()) {
      Utils::LogError("GemsonShopCaller: no coin shop at " + shopScreenPrefab + ".");
      if (object) engine::World::Get().Destroy(object);
    }
  }
  // Looked up again, since the block above may just have made the screen.
  if (GemsonShopScreen* shop = GemsonShopScreen::singleton()) {
    if (SightstoneWeapon::IsSightstoneEquipped()) {
      shop->Hide();
    } else {
      shop->Show();
    }
  }
}

bool GemsonShopCaller::InShopLocation() {
  const Level* run = ActorRun::TheLevel();
  // Without a level or quest data the answer is no, so the shop is not opened on the second tic.
  return run && run->questData && run->questData->id == std::u16string(LOCATION_ID);
}

void GemsonShopCaller::ActivateShop() {
  if (GemsonShopScreen* shop = GemsonShopScreen::singleton()) shop->Show();
}

void GemsonShopCaller::StartSightstonePath() {
  if (GemsonShopScreen* shop = GemsonShopScreen::singleton()) shop->Hide();
  GemsonShopScreen::StartSightstoneQuest();
}

void GemsonShopCaller::UpdateTic() {
  Decoration::UpdateTic();
  // Counted before the tests, so the first tic is 1. Opening on exactly tic 2 means a shop closed
  // later is not opened again from here.
  ++elapsedTics;
  GemsonShopScreen* shop = GemsonShopScreen::singleton();
  if (elapsedTics == 1) {
    if (SightstoneWeapon::IsSightstoneEquipped()) {
      // Returns without a tic for the shop, which has just been hidden.
      StartSightstonePath();
      return;
    }
    if (InShopLocation()) {
      Zorid::DestroyParticleEmitters();
      if (shop) shop->UpdateTic();
      return;
    }
  }
  // The stone's path has handed the run over: the shop stays shut while the transition plays.
  if (elapsedTics == 2 && InShopLocation() && !SightstoneWeapon::IsSightstoneEquipped()) ActivateShop();
  if (shop) shop->UpdateTic();
}

void GemsonShopCaller::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  Decoration::Draw(r, offsetX, offsetY);
  if (GemsonShopScreen* shop = GemsonShopScreen::singleton()) shop->Draw(r, r.width / 2, 0);
}

}  // namespace glyphrun
