// The caves' darkness, the torch's drops and its light.
#include "events/controllers/BoleshTorch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "actors/ActorRun.h"
#include "actors/DebuffStatMod.h"
#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "actors/Weapon.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "engine/Assets.h"
#include "engine/World.h"
#include "events/EventDrops.h"
#include "events/EventHooks.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/records/Quest.h"
#include "game/level/FloatingText.h"
#include "game/level/GameCamera.h"
#include "game/level/Level.h"
#include "items/Inventory.h"
#include "items/Pickup.h"
#include "render/grid/AsciiCellProcedural.h"
#include "render/grid/AsciiRenderProcedural.h"

namespace glyphrun {

namespace {

// Runs the caves' darkness and the torch while the event is active. Activated subscribes the
// handlers and Deactivated drops them. The quest start sets isCaves and isTorchRun and darkens a
// caves run begun without the torch; equipping or unequipping it then lifts or restores the
// darkness. Deaths can drop a torch in the temple or use one up, and each level draw dims the
// caves' cells around the light. Darkness has two separate parts: debuffs on the hero, and the
// drawing, which looks at the hands afresh each time.
bool IdContains(const Weapon* w, std::u16string_view part) {
  return w != nullptr && w->id.find(part) != std::u16string::npos;
}

// False for a missing level or quest, so a caller may use level and its questData once this has
// returned true.
bool IsLocation(const Level* level, std::u16string_view id) {
  return level && level->questData && level->questData->id.value_or(u"") == id;
}

}  // namespace

// The handlers capture this, so their subscriptions must not outlive the object. The end-quest
// event can be null, and that handler is then not subscribed.
void BoleshTorch::Activated() {
  died_ = Character::OnCharacterDied.SubscribeScoped(
      [this](Character* c, DeathReason reason, const Damage* dmg) { HandleCharacterDied(c, reason, dmg); });
  postDraw_ = Level::OnPostLevelDraw.SubscribeScoped(
      [this](Level* level, AsciiRenderProcedural& r) { HandlePostLevelDraw(level, r); });
  questStarted_ = ActorRun::OnQuestStarting.SubscribeScoped(
      [this](const std::shared_ptr<Data::Quest>& quest) { HandleQuestStarted(quest); });
  if (engine::Event<>* endQuest = ActorRun::EndQuestEvent()) {
    endQuest_ = endQuest->SubscribeScoped([this] { HandleEndQuest(); });
  }
  equipped_ = Character::OnCharacterEquippedWeapon.SubscribeScoped(
      [this](Character* c, Weapon* w) { HandleWeaponEquipped(c, w); });
  unequipped_ = Character::OnCharacterUnequippedWeapon.SubscribeScoped(
      [this](Character* c, Weapon* w) { HandleWeaponUnequipped(c, w); });
  Utils::PreloadAsyncPrefab(TORCH_DROP_PATH);
}

void BoleshTorch::Deactivated() {
  died_.Unsubscribe();
  postDraw_.Unsubscribe();
  questStarted_.Unsubscribe();
  endQuest_.Unsubscribe();
  equipped_.Unsubscribe();
  unequipped_.Unsubscribe();
  // Comes after the unsubscribing, so no handler of this class can add a debuff again.
  RemoveDarkness();
}

bool BoleshTorch::HasTorch() const {
  const Hero* hero = ActorRun::TheHero();
  if (!hero) return false;
  return IdContains(hero->LeftHand(), itemId) || IdContains(hero->RightHand(), itemId);
}

// A path that fails is logged inside _Add and does not stop the others.
void BoleshTorch::AddDarkness() {
  for (const char* path : DARKNESS_PATHS) _Add(path);
}

void BoleshTorch::_Add(const char* debuffPath) {
  Hero* hero = ActorRun::TheHero();
  if (!hero) return;
  // A failure at any of these steps passes a null on to the next, so the single test below covers
  // them all.
  const engine::Template* t = engine::Assets::Exists(debuffPath) ? engine::Templates::Load(debuffPath) : nullptr;
  engine::GameObject* made = t ? engine::Templates::Instantiate(*t) : nullptr;
  DebuffStatMod* debuff = made ? made->GetComponent<DebuffStatMod>() : nullptr;
  if (!debuff) {
    // An instance without the component would otherwise stay in the world with nothing to end it.
    if (made) engine::World::Get().Destroy(made);
    Utils::LogError(std::string("The darkness debuff ") + debuffPath + " could not be made");
    return;
  }
  debuff->statData = debuff->replacementStat;
  debuff->Init();
  // Kept as a handle, because the debuff can vanish before RemoveDarkness gets to it.
  darknessDebuffs.emplace_back(debuff);
  hero->AddStatModifier(debuff);
}

// Does nothing on an empty list, so callers need not know whether the hero is darkened.
void BoleshTorch::RemoveDarkness() {
  // A debuff already gone (the hero's death, a reset) reads as null and is skipped.
  for (const engine::Handle<DebuffStatMod>& debuff : darknessDebuffs) {
    if (DebuffStatMod* alive = debuff.get()) alive->End();
  }
  darknessDebuffs.clear();
}

void BoleshTorch::HandleQuestStarted(const std::shared_ptr<Data::Quest>& quest) {
  if (quest && quest->id.value_or(u"") == u"caustic_caves") {
    isCaves = true;
    isTorchRun = HasTorch();
    if (!isTorchRun) AddDarkness();
  } else {
    isCaves = false;
  }
}

// The null test on c matters: without a hero, TheHero() is null too and a null c would match it.
bool BoleshTorch::IsTorchInHeroHands(const Character* c, const Weapon* w) const {
  return isCaves && c != nullptr && c == ActorRun::TheHero() && IdContains(w, itemId);
}

void BoleshTorch::HandleWeaponEquipped(Character* c, Weapon* w) {
  if (!IsTorchInHeroHands(c, w)) return;
  isTorchRun = true;
  RemoveDarkness();
}

// Tests the weapon that was taken off, not the hands. isTorchRun stays true, so the run still
// counts as a torch run in the dark.
void BoleshTorch::HandleWeaponUnequipped(Character* c, Weapon* w) {
  if (!IsTorchInHeroHands(c, w)) return;
  AddDarkness();
}

void BoleshTorch::HandleEndQuest() {
  if (isCaves) RemoveDarkness();
}

void BoleshTorch::HandleCharacterDied(Character* deadChar, DeathReason reason, const Damage*) {
  if (reason != DeathReason::DamageTaken && reason != DeathReason::Unmake) return;
  if (!deadChar) return;
  Level* level = ActorRun::TheLevel();

  // The first part of the handler may drop a torch, the second may use one up; a single death is
  // tested for both.
  if (dynamic_cast<Enemy*>(deadChar) && !deadChar->tags.empty()) {
    // A percentage, compared with a roll from 0 to 100. Despite its name, pickedUp is set once a
    // torch has been dropped, whether or not it was taken.
    const float chance = pickedUp ? CHANCE_TO_DROP_TORCH_LOW : CHANCE_TO_DROP_TORCH_HIGH;
    // IsLocation must stay before the questData access, as it is the null check for it. The roll
    // comes before the humanoid test, so other temple foes draw from the shared random numbers
    // too.
    if (!deadChar->HasTag(u"boss") && IsLocation(level, u"temple") && !level->questData->isCustomQuest &&
        engine::EngineRandom::Shared().Range(0.0f, 100.0f) < chance && deadChar->HasTag(u"humanoid")) {
      if (Character* drop = EventDrops::Make(TORCH_DROP_PATH)) {
        pickedUp = true;
        if (auto* pickup = dynamic_cast<Pickup*>(drop)) pickup->showItemFoundDialog = !Inventory::HasItemById(itemId);
        EventDrops::Place(*drop, *level, deadChar->PositionX + 14, deadChar->PositionY, deadChar->PositionZ);
        EventHooks::Trace("event bolesh_2x: drop torch");
      } else {
        Utils::LogError(std::string("The torch drop ") + TORCH_DROP_PATH + " could not be made");
      }
    }
  }

  // Applies to any character whose id contains foeId. The torch is removed even if there is no
  // hero to show the text on.
  if (isTorchRun && deadChar->id.find(foeId) != std::u16string::npos) {
    if (Hero* hero = ActorRun::TheHero()) {
      if (FloatingText* text = hero->ShowFloatingText(u"-1 " + Te::xt(u"tid_item_55"), 0)) {
        text->velocity = 10;
        text->fadeOutDuration = 2;
      }
    }
    if (Inventory* inventory = Inventory::singleton()) inventory->RemoveItemById(itemId, 1);
    // Further matching deaths cost nothing until a torch is equipped again in the caves or a caves
    // run starts with one.
    isTorchRun = false;
  }
}

void BoleshTorch::HandlePostLevelDraw(Level* level, AsciiRenderProcedural& r) const {
  if (!IsLocation(level, u"caustic_caves")) return;
  const Hero* hero = ActorRun::TheHero();
  // Any torch lights the way, not only the event's.
  const bool lit = hero && (IdContains(hero->LeftHand(), u"torch") || IdContains(hero->RightHand(), u"torch"));
  int cx = 0;
  int cy = 0;
  float radius = 0;
  if (lit) {
    const GameCamera& camera = level->gameCamera();
    // Turns world columns into screen columns, two towards the torch hand; the right hand wins if
    // both hold one. Hero at 100, camera at 90, width 80, right hand: 100 + 2 + 40 - 90 = 52.
    cx = hero->PositionX + (IdContains(hero->RightHand(), u"torch") ? 2 : -2) + r.width / 2 - camera.PositionX;
    cy = hero->PositionZ - hero->PositionY - camera.PositionZ + r.height / 2 - 2;
    const double t = engine::Clock::Get().RealtimeSinceStartup();
    // Flickers once a second between 15.5 and 18.5: the sine is 1 at t = 0.25 and -1 at t = 0.75.
    radius = static_cast<float>(17.0 + 1.5 * std::sin(2.0 * std::numbers::pi * t));
  }
  ApplyLighting(r, lit, cx, cy, radius);
}

// Scales each cell's current foreground, so it must run once per draw: a second unlit pass would
// leave 0.3 * 0.3 = 0.09 of the colour.
void BoleshTorch::ApplyLighting(AsciiRenderProcedural& r, bool lit, int cx, int cy, float radius) {
  const auto& cells = r.GetAllCells();
  // Takes the smaller of the stated and the actual size, so a grid shorter than r.width is not
  // read past its end.
  const int width = std::min<int>(r.width, static_cast<int>(cells.size()));
  for (int x = 0; x < width; ++x) {
    const auto& column = cells[static_cast<size_t>(x)];
    const int height = std::min<int>(r.height, static_cast<int>(column.size()));
    const auto dx = static_cast<float>(cx - x);
    for (int y = 0; y < height; ++y) {
      AsciiCellProcedural* cell = column[static_cast<size_t>(y)];
      if (!cell) continue;
      float factor = 0.3f;
      if (lit) {
        // Rows are twice as tall as columns are wide: the row distance counts double.
        const auto dy = static_cast<float>(2 * (cy - y));
        const float d = std::sqrt(dx * dx + dy * dy) - radius;
        // Full light inside the radius, fading to none over one unit beyond it. With radius 17, 6
        // columns and 8 rows away: sqrt(36 + 256) - 17 is about 0.09, light 0.91, factor 0.94.
        const float light = d <= 0 ? 1.0f : std::clamp(1.0f - d, 0.0f, 1.0f);
        factor = 0.3f + 0.7f * light;
      }
      cell->SetForeground(cell->GetForeground() * factor);
    }
  }
}

}  // namespace glyphrun
