// The cosmetic set sample: what it needs of the start-up, the drop and the queue's tics.
#include "app/CosmeticSetSample.h"

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Templates.h"
#include "foundation/Utils.h"
#include "items/ItemFactory.h"
#include "items/cosmetics/CosmeticController.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "ui/SequentialPopupManager.h"

namespace glyphrun {

namespace {

// Builds just enough of the game to show one cosmetic set's pop-up. Start instantiates the
// controllers, Update waits for the item prefabs and drops the set once, and later frames tick and
// draw the pop-up queue.
constexpr float TIC = 1.0f / 30;

}  // namespace

void CosmeticSetSample::Start() {
  for (const char* path : {"audio/SfxController", "Items/ItemFactory", "Items/Inventory", "Items/CosmeticController",
                           "Sprites/Icons/IconLoader", "UI/SequentialPopupManager"}) {
    // A missing template is logged and the loop goes on, so the rest still load.
    if (!engine::Templates::Instantiate(path)) Utils::LogError(std::string("Cosmetic set sample: no template ") + path);
  }
}

void CosmeticSetSample::DropFirstSet() {
  // Set before the lookup, so a missing collection is logged once and not on every frame.
  dropped_ = true;
  CosmeticController* controller = CosmeticController::instance();
  CosmeticController::Collection* golden = controller ? controller->GetCollection(u"golden") : nullptr;
  if (!golden || golden->sets.empty()) {
    Utils::LogError(u"Cosmetic set sample: the golden collection has no set.");
    return;
  }
  for (const CosmeticController::ItemEntry& entry : golden->sets.front().requirements)
    (void)controller->MakeCosmeticAndAddToInventory(entry, *golden);
  // Comes after the items are added, when the queue has something to show.
  if (SequentialPopupManager* popups = SequentialPopupManager::singleton()) popups->Activate();
}

void CosmeticSetSample::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) engine::Application::Quit();
  const ItemFactory* factory = ItemFactory::instance();
  if (!dropped_ && factory && factory->HasLoadedAllPrefabs()) DropFirstSet();
  SequentialPopupManager* popups = SequentialPopupManager::singleton();
  if (dropped_ && popups) {
    // Turns frame time into fixed tics and keeps the remainder: a 0.05 s frame runs one tic and
    // carries about 0.017 s over.
    for (ticTime_ += Utils::deltaTime(); ticTime_ >= TIC; ticTime_ -= TIC) popups->UpdateTic();
  }
  // The tics above run even without a renderer; only drawing needs one.
  if (!renderer) return;
  renderer->Clear();
  if (popups) popups->Draw(*renderer);
  renderer->Push();
}

}  // namespace glyphrun
