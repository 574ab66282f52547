// The triskelion sample: what it needs of the start-up, the items it lays out and the tics.
#include "app/TriskelionSample.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "foundation/ColorConstants.h"
#include "foundation/Localization.h"
#include "foundation/Utils.h"
#include "items/Inventory.h"
#include "items/InventoryResources.h"
#include "items/Item.h"
#include "items/ItemFactory.h"
#include "render/effects/AsciiParticleLayer.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/grid/AsciiString.h"
#include "ui/MoneyUI.h"
#include "ui/screens/items/ItemSlot.h"
#include "ui/screens/workstations/TriskelionScreen.h"

namespace glyphrun {

namespace {

// Seconds per tic. Start creates the objects the triskelion screen relies on, and Update waits
// until the item factory has loaded its prefabs before it opens the screen, once, with a sword and
// three enchantments in place. From then on Update runs the screen and the particle layer in fixed
// tics; drawing goes on in every frame that has a renderer, opened or not.
constexpr float TIC = 1.0f / 30;

// Gives back what AddItem returns, not the item made here, so callers place what the inventory
// handed them. The result is null when the item can't be made or there is no inventory.
Item* PlusOne(std::u16string_view id, int32_t count) {
  Item* item = ItemFactory::MakeItem(id);
  if (!item) return nullptr;
  ItemData::Rarity rarity(1);
  rarity.quality = 1;
  item->SetRarity(rarity);
  Inventory* inventory = Inventory::singleton();
  return inventory ? inventory->AddItem(item, count, false) : nullptr;
}

}  // namespace

void TriskelionSample::Start() {
  engine::World::Get().CreateGameObject("Localization")->AddComponent<Localization>();
  particles_ = engine::Handle<AsciiParticleLayer>(
      engine::World::Get().CreateGameObject("UIParticleLayer")->AddComponent<AsciiParticleLayer>());
  for (const char* path :
       {"audio/SfxController", "Game/AsciiMouse", "Items/ItemFactory", "Items/Inventory",
        "Sprites/Icons/IconLoader", "UI/Items/ItemSelectionPopup", "UI/Workstations/Triskelion"}) {
    // A missing template is logged and the rest are still created.
    if (!engine::Templates::Instantiate(path))
      Utils::LogError(std::string("Triskelion sample: no template ") + path);
  }
}

void TriskelionSample::OpenWithSample() {
  // Set before anything can fail, so a missing screen is logged once and not on every frame.
  opened_ = true;
  TriskelionScreen* screen = TriskelionScreen::singleton();
  if (!screen) {
    Utils::LogError(u"Triskelion sample: the triskelion's template gives no screen.");
    return;
  }
  InventoryResources& purse = InventoryResources::singleton();
  // Takes out exactly what the purse holds before adding, so it ends at 3 whatever it held: 10
  // goes to 0, then to 3.
  purse.RemoveResourceOfType(Data::Resource::Xi, purse.GetResourceOfType(Data::Resource::Xi));
  purse.AddResourceOfType(Data::Resource::Xi, 3);
  Item* sword = PlusOne(u"sword", 1);
  // One call adds a count of three, and the same pointer then fills the top, left and right slots.
  Item* boosts = PlusOne(u"enchantment", 3);
  screen->Show();
  // As three picks in the selection pop-up would place them.
  for (const auto& [slot, item] :
       {std::pair{screen->centerFrame, sword}, std::pair{screen->topFrame, boosts},
        std::pair{screen->leftFrame, boosts}, std::pair{screen->rightFrame, boosts}}) {
    // HandleItemSelected is given only the item, so the target slot has to be set before each
    // call.
    screen->selectedFrame = slot;
    screen->HandleItemSelected(item);
  }
  screen->UpdateProgressBar();
}

void TriskelionSample::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
    const TriskelionScreen* screen = TriskelionScreen::singleton();
    // While the screen is open Escape is left to it; the sample quits only when the screen is
    // missing or Disabled.
    if (!screen || screen->currentState == PopUpModalScreen::State::Disabled) engine::Application::Quit();
  }
  const ItemFactory* factory = ItemFactory::instance();
  if (!opened_ && factory && factory->HasLoadedAllPrefabs()) OpenWithSample();
  TriskelionScreen* screen = TriskelionScreen::singleton();
  // No time builds up before the sample is opened, so the screen doesn't start with a backlog of
  // tics.
  if (opened_ && screen)
    for (ticTime_ += Utils::deltaTime(); ticTime_ >= TIC; ticTime_ -= TIC) {
      screen->UpdateTic();
      if (AsciiParticleLayer* layer = particles_.get()) layer->UpdateTic();
    }
  if (!renderer) return;
  renderer->Clear();
  if (screen) screen->Draw(*renderer, renderer->width / 2, 0);
  if (AsciiParticleLayer* layer = particles_.get()) layer->Draw(*renderer, 0, 0);
  // The purse, where the resource bar shows it in the game.
  AsciiString purse;
  // Read from the purse on each frame, so spending on the screen shows at once.
  purse.SetValue(MoneyUI::BuildResourceString(
      InventoryResources::singleton().GetResourceOfType(Data::Resource::Xi), Data::Resource::Xi));
  purse.color = ColorConstants::white;
  purse.Draw(*renderer, 1, 0);
  renderer->Push();
}

}  // namespace glyphrun
