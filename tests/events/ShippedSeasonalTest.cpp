// The seasonal events, the dark caves and the boss drops on the shipped assets through the
// shipped start-up: the four seasonal tables read in English without a text id or an error,
// every drop, torch, darkness, invader and shop-location record the tables and hooks name loads
// or resolves, and every cosmetic module they name is shipped.
#include <gtest/gtest.h>

#include "actors/Character.h"
#include "actors/DebuffStatMod.h"
#include "actors/Enemy.h"
#include "app/ShippedGameHarness.h"
#include "engine/Assets.h"
#include "engine/World.h"
#include "events/BaseSeasonalEventController.h"
#include "events/EventController.h"
#include "events/controllers/BoleshTorch.h"
#include "events/controllers/HamartiaEventController.h"
#include "events/controllers/StaffAbilitiesEventController.h"
#include "events/controllers/WandAbilitiesEventController.h"
#include "events/objectives/DefeatObjectives.h"
#include "foundation/Utils.h"
#include "game/quests/QuestController.h"
#include "items/ItemFactory.h"
#include "items/Pickup.h"
#include "script/InvariantCase.h"

namespace glyphrun {
namespace {

class ShippedSeasonalTest : public ShippedGameHarness {
 protected:
  static bool ShowsNoId(const std::optional<std::u16string>& text) {
    return !text || EventObjectiveBase::TranslateIfTID(*text).find(u"tid_") == std::u16string::npos;
  }
  // The template makes the component, then goes away again.
  template <class T>
  T* Loads(std::u16string_view path) {
    engine::GameObject* made = Utils::InstantiatePrefab(engine::Utf16ToUtf8(path));
    EXPECT_NE(made, nullptr) << engine::Utf16ToUtf8(path);
    T* component = made ? made->GetComponent<T>() : nullptr;
    EXPECT_NE(component, nullptr) << engine::Utf16ToUtf8(path);
    return component;
  }
};

TEST_F(ShippedSeasonalTest, TablesHooksAndTheirContentLoadInEnglish) {
  // The registry and the item list (read in the background) are there.
  ASSERT_TRUE(RunUntil(
      [] {
        return EventController::instance() != nullptr && ItemFactory::HasPrefab(u"mug") &&
               ItemFactory::HasPrefab(u"torch_lv1");
      },
      1200));
  EventController* registry = EventController::instance();
  std::vector<std::u16string> cosmetics;
  for (const char16_t* eventId : {u"halloween", u"spring", u"summer", u"winter"}) {
    auto* c = dynamic_cast<BaseSeasonalEventController*>(registry->GetEventController(eventId));
    ASSERT_NE(c, nullptr);
    for (const auto& o : c->objectives.allObjectives) {
      const std::string name = engine::Utf16ToUtf8(std::u16string(eventId) + u"/" + o->id);
      EXPECT_TRUE(ShowsNoId(o->description)) << name << ": " << engine::Utf16ToUtf8(o->description);
      EXPECT_TRUE(ShowsNoId(o->titleTid)) << name;
      EXPECT_TRUE(ShowsNoId(o->extraInfo)) << name;
      const size_t import = o->description.find(u"import ");
      if (import != std::u16string::npos) cosmetics.push_back(o->description.substr(import + 7));
      if (const auto* invader = dynamic_cast<const EventObjectiveDefeatInvadingFoe*>(o.get())) {
        const Enemy* foe = Loads<Enemy>(invader->templatePath());
        if (foe) {
          EXPECT_FALSE(foe->HasTag(u"boss")) << name;
        }
      }
    }
    // The currency's drop grants the item the item list ships.
    const Pickup* drop = Loads<Pickup>(c->dropPrefabPath);
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->grantItemId, c->itemId);
    EXPECT_TRUE(ItemFactory::HasPrefab(c->itemId)) << engine::Utf16ToUtf8(c->itemId);
    const auto location = QuestController::singleton()->GetQuestById(c->shopQuestId + u"_location");
    ASSERT_NE(location, nullptr) << engine::Utf16ToUtf8(c->shopQuestId);
    EXPECT_NE(QuestController::singleton()->GetQuestById(c->shopQuestId), nullptr);
  }

  const Pickup* torch = Loads<Pickup>(u"Weapons/Torch/torch_drop");
  ASSERT_NE(torch, nullptr);
  EXPECT_TRUE(ItemFactory::HasPrefab(torch->grantItemId));
  for (const char16_t* weapon : {u"socketed_staff_hidden_stone", u"wand_hidden_stone"})
    EXPECT_TRUE(ItemFactory::HasPrefab(weapon));
  for (const char* path : BoleshTorch::DARKNESS_PATHS) Loads<DebuffStatMod>(engine::Utf8ToUtf16(path));
  for (const AbilityBossDrops* drops : {&StaffAbilitiesEventController::singleton().drops,
                                        &WandAbilitiesEventController::singleton().drops}) {
    for (const auto& [element, path] : drops->dropTemplates) {
      const Pickup* pickup = Loads<Pickup>(path);
      if (pickup) {
        EXPECT_EQ(pickup->grantItemElement, element) << engine::Utf16ToUtf8(path);
      }
    }
  }
  for (const std::u16string& module : cosmetics) {
    EXPECT_TRUE(engine::Assets::Exists("Runeweave/" + engine::Utf16ToUtf8(module) + ".txt"))
        << engine::Utf16ToUtf8(module);
  }
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// Rules that name an actor by id find it in the shipped content: summer's boulder draw, and
// Pallas's risen stage in Hamartia's boss table, which keeps the level its first stage gave it.
TEST_F(ShippedSeasonalTest, TheActorsTheRulesNameByIdAreTheShippedOnes) {
  ASSERT_TRUE(RunUntil([] { return QuestController::singleton() != nullptr; }, 600));
  const auto plateau = QuestController::singleton()->GetQuestById(u"rocky_plateau");
  ASSERT_NE(plateau, nullptr);
  ASSERT_TRUE(plateau->encounters);
  bool boulder = false;
  for (const auto& encounter : *plateau->encounters) {
    if (encounter.id != u"boulder" || !encounter.prefab) continue;
    const Character* c = Loads<Character>(*encounter.prefab);
    boulder = c && c->id == u"rocky_plateau_bolder";
  }
  EXPECT_TRUE(boulder) << "the plateau's boulder is the one summer's rule names";

  const Character* risen = Loads<Character>(u"Enemies/Bosses/skeleton_boss_stage_2");
  ASSERT_NE(risen, nullptr);
  EXPECT_TRUE(HamartiaEventController::singleton().IsValidEnemy(risen->id)) << engine::Utf16ToUtf8(risen->id);
  EXPECT_TRUE(risen->tags.Contains(u"phase2"));
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace glyphrun
