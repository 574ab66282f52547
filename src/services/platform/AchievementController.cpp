// The reports, their thresholds, the one-hit boss test, the foe count, unattended farming and
// the section of the progress data.
#include "services/platform/AchievementController.h"

#include <cfloat>
#include <algorithm>
#include <cmath>

#include "abilities/Potion.h"
#include "actors/ActorRun.h"
#include "actors/Character.h"
#include "actors/Damage.h"
#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "actors/HeroAI.h"
#include "engine/Clock.h"
#include "engine/Text.h"
#include "foundation/SlimJson.h"
#include "foundation/Utils.h"
#include "foundation/core/EnumNames.h"
#include "foundation/records/Quest.h"
#include "items/Item.h"
#include "items/ItemFactory.h"

namespace glyphrun {

namespace {

std::unique_ptr<AchievementController>& Detached() {
  static std::unique_ptr<AchievementController> detached;
  return detached;
}

std::u16string Name(AchievementType type) { return std::u16string(AchievementTypeName(type)); }

// The engine's approximate float comparison.
bool Approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-06f * std::max(std::fabs(a), std::fabs(b)), FLT_MIN * 8);
}

const Data::Quest* RunningQuest(std::shared_ptr<Data::Quest>& keep) {
  keep = ActorRun::Running().runningQuest ? ActorRun::Running().runningQuest() : nullptr;
  return keep.get();
}

}  // namespace

AchievementController& AchievementController::singleton() {
  if (AchievementController* scene = instance()) return *scene;
  auto& detached = Detached();
  if (!detached) detached = std::make_unique<AchievementController>();
  return *detached;
}

void AchievementController::ResetDetachedForTests() { Detached().reset(); }

void AchievementController::Awake() {
  attached_ = true;
  Character::OnCharacterDied.Subscribe(this, [this](Character* c, Character::DeathReason reason, const Damage*) {
    if (c) HandleCharacterDied(*c, static_cast<int32_t>(reason));
  });
  Character::OnCharacterGoingToTakeDamage.Subscribe(this, [this](Character* c, Damage&) {
    if (c) HandleCharacterGoingToTakeDamage(*c);
  });
  Character::OnCharacterTookDamage.Subscribe(this, [this](Character* c, const Damage&) {
    if (c) HandleCharacterTookDamage(*c);
  });
  // On this desktop the phone service's calls are recorded.
  auto store = std::make_unique<MobileAchievementStore>(std::make_shared<RecordingAchievementService>());
  SetStore(std::move(store));
}

void AchievementController::SetStore(std::unique_ptr<AAchievementStore> store) {
  store_ = std::move(store);
  if (store_) store_->Init();
}

bool AchievementController::Wants(Type type) const { return !_wants.contains(Name(type)); }

void AchievementController::CompleteIfNeeded(Type type) {
  if (!store_) {
    // A detached controller stands where the scene has none: nothing to complete or tell.
    if (attached_) Utils::LogError(u"Could not complete achievement " + Name(type) + u" because the store is null.");
    return;
  }
  if (!Wants(type)) return;
  if (store_->UnlockAchievement(type)) {
    _wants.insert(Name(type));
    Utils::Log(u"Completed achievement: " + Name(type));
  } else {
    Utils::LogError(u"Failed to unlock achievement " + Name(type));
  }
}

int32_t AchievementController::IncreaseCounter(const std::u16string& key) {
  auto [it, added] = counters.try_emplace(key, 0);
  // Counters are not capped: they wrap as 32-bit values do.
  it->second = static_cast<int32_t>(static_cast<uint32_t>(it->second) + 1u);
  return it->second;
}

// ---- Plain reports.

void AchievementController::ReportSightStoneUsed() { CompleteIfNeeded(Type::UseSightStone); }
void AchievementController::ReportStarStoneUsed() { CompleteIfNeeded(Type::UseStarStone); }
void AchievementController::ReportKiStoneUsed() { CompleteIfNeeded(Type::UseKiStone); }
void AchievementController::ReportXPStoneUsed() { CompleteIfNeeded(Type::UseXPStone); }
void AchievementController::ReportOuroborosHealed() { CompleteIfNeeded(Type::UseOuroboros); }
void AchievementController::ReportFissureStoneUsed() { CompleteIfNeeded(Type::UseFissureStone); }
void AchievementController::ReportZidaRaderUsed() { CompleteIfNeeded(Type::UseZidaRader); }
void AchievementController::ReportMoondialUsed() { CompleteIfNeeded(Type::UseMoondial); }
void AchievementController::ReportPassingRantingTreeWithoutUnmaking() {
  ++rantingTreePassedReports;
  CompleteIfNeeded(Type::PassRantingTree);
}
void AchievementController::ReportDysangelosHelped() { CompleteIfNeeded(Type::DysangelosHelp); }
void AchievementController::ReportAllCraftRecipiesDiscovered() { CompleteIfNeeded(Type::CompleteBooklet); }
void AchievementController::ReportRuneweaveCopiedAll() {
  ++copiedAllReports;
  CompleteIfNeeded(Type::ShareRuneweave);
}
void AchievementController::ReportOneShopItemCleared() { CompleteIfNeeded(Type::ClearOneShopItem); }
void AchievementController::ReportShopCleared() { CompleteIfNeeded(Type::ClearShop); }
void AchievementController::ReportItemMutated() { CompleteIfNeeded(Type::MutateItem); }
void AchievementController::ReportMaxPlayerLevelReached() { CompleteIfNeeded(Type::MaxPlayerLevel); }
void AchievementController::ReportImportTyped() { CompleteIfNeeded(Type::Import); }
void AchievementController::ReportAllEpicQuestsCompleted() { CompleteIfNeeded(Type::AllEpicQuests); }
void AchievementController::ReportSelfUnmakeMirror() {
  ++selfUnmakeMirrorReports;
  CompleteIfNeeded(Type::SelfUnmakeMirror);
}

// ---- Reports with a condition.

void AchievementController::ReportQuestStoneUsed() {
  if (!Wants(Type::UseQuestStone)) return;
  const Hero* hero = ActorRun::TheHero();
  if (!hero) return;
  const HeroAI* ai = hero->GetComponent<HeroAI>();
  if (lastArmor >= 0 && lastArmor < hero->Armor && ai && ai->targetEnemy) CompleteIfNeeded(Type::UseQuestStone);
  lastArmor = hero->Armor;
}

void AchievementController::ReportTriskelionStoneUsed() {
  if (IncreaseCounter(u"TRISKELION_USED") > 2) CompleteIfNeeded(Type::UseTriskelion);
}

void AchievementController::ReportCraftedOnAnvil(int32_t outcome, const Item* resultingItem) {
  using Outcome = ItemFactory::Result::Outcome;
  if (outcome != static_cast<int32_t>(Outcome::Fused) && outcome != static_cast<int32_t>(Outcome::Boosted)) return;
  if (IncreaseCounter(u"ITEMS_CRAFTED") > 99) CompleteIfNeeded(Type::Craft100Items);
  if (outcome == static_cast<int32_t>(Outcome::Fused)) {
    CompleteIfNeeded(Type::CraftNewItem);
    return;
  }
  CompleteIfNeeded(Type::UpgradeItemStar);
  if (Wants(Type::UpgradeItemToMax) && resultingItem &&
      ItemFactory::GetLevelDisplayIntegerForItem(*resultingItem) == ItemFactory::MAX_DISPLAY_LEVEL) {
    CompleteIfNeeded(Type::UpgradeItemToMax);
  }
}

void AchievementController::ReportBoss(Type type, bool anyLevel) {
  std::shared_ptr<Data::Quest> keep;
  const Data::Quest* quest = RunningQuest(keep);
  if (!anyLevel && (!quest || quest->level <= 4)) return;
  CompleteIfNeeded(type);
  ReportLocationCompleted(quest);
}

void AchievementController::ReportXyloDefeated() {
  ++xyloDefeatsReported;
  ReportBoss(Type::DefeatXyloalgia5, false);
}
void AchievementController::ReportBoleshDefeated() {
  ++spiderDefeatsReported;
  ReportBoss(Type::DefeatBolesh5, false);
}
void AchievementController::ReportAngryShroomDefeated() {
  ++shroomDefeatsReported;
  ReportBoss(Type::DefeatAngryShroom5, false);
}
void AchievementController::ReportPallasDefeated() {
  ++pallasDefeatsReported;
  ReportBoss(Type::DefeatPallas5, false);
}
void AchievementController::ReportGuardianDefeated() {
  ++guardianDefeatsReported;
  ReportBoss(Type::DefeatGuardian5, false);
}
void AchievementController::ReportHrimnirDefeated() {
  ++yetiDefeatsReported;
  ReportBoss(Type::DefeatHrimnir5, false);
}
void AchievementController::ReportNagarajaDefeated() {
  ++nagarajaDefeatsReported;
  ReportBoss(Type::DefeatNagaraja5, false);
}
void AchievementController::ReportDysangelosDefeated() {
  ++dysangelosDefeatsReported;
  ReportBoss(Type::DefeatDysangelos5, true);
}

void AchievementController::ReportLocationCompleted(const Data::Quest* quest) {
  if (!quest) return;
  if (quest->level == 10) CompleteIfNeeded(Type::Cyan5);
  if (quest->level == 15) CompleteIfNeeded(Type::Yellow5);
}

void AchievementController::ReportResourceChanged(Data::Resource /*resource*/, int64_t newAmount) {
  if (newAmount > 999'999) CompleteIfNeeded(Type::Collect1MillionRes);
}

void AchievementController::ReportItemAcquired(const Item& item) {
  if (Wants(Type::GetBooklet) && item.id == u"craft_book") CompleteIfNeeded(Type::GetBooklet);
}

void AchievementController::ReportEnchantmentUpgraded(const Item* resultPrimaryItem) {
  CompleteIfNeeded(Type::UpgradeEnchantment);
  if (resultPrimaryItem && resultPrimaryItem->GetRarityType() == RarityType::Transcendent)
    CompleteIfNeeded(Type::CraftTranscendent);
}

void AchievementController::ReportPotionUsed(const Potion& potion) {
  if (!Wants(Type::AllPotions)) return;
  const std::u16string name(EnumToName(potion.type));
  if (std::find(potionsUsed.begin(), potionsUsed.end(), name) == potionsUsed.end()) potionsUsed.push_back(name);
  if (potionsUsed.size() > 9) CompleteIfNeeded(Type::AllPotions);
}

void AchievementController::ReportSkullGameCompleted() {
  ++skullGamesReported;
  if (IncreaseCounter(u"SKULL_GAMES") > 4) CompleteIfNeeded(Type::SkullGame);
}

void AchievementController::ReportRuneweaveChanged() {
  if (!Wants(Type::TypeRuneweave)) return;
  if (IncreaseCounter(u"RUNEWEAVE_KEYS") > 29) CompleteIfNeeded(Type::TypeRuneweave);
}

void AchievementController::ReportInstaKilledFoe(const Character& character) {
  if (character.id.rfind(u"skeleton_boss_sword_arm", 0) == 0) CompleteIfNeeded(Type::UnmakePallasArm);
}

// ---- Unattended farming.

void AchievementController::ReportLocationStartedManually(const std::shared_ptr<Data::Quest>& /*quest*/) {
  afkLoopCounter = 0;
  afkStartTime = engine::Clock::Get().LocalNow();
}

void AchievementController::ReportEquipmentChanged() { afkLoopCounter = -1; }

void AchievementController::ReportOuroborosTriggered(const std::shared_ptr<Data::Quest>& /*quest*/) {
  const int32_t before = afkLoopCounter++;
  if (before == 1) CompleteIfNeeded(Type::AFKFarming);
}

void AchievementController::ReportLocationPausedManually() {
  const engine::DateTime now = engine::Clock::Get().LocalNow();
  if (afkLoopCounter >= 10 && (now.Day() != afkStartTime.Day() || now.Month() != afkStartTime.Month()))
    CompleteIfNeeded(Type::MidnightFarmer);
}

// ---- Characters.

void AchievementController::HandleCharacterGoingToTakeDamage(const Character& c) {
  if (!Wants(Type::OneShootBoss)) return;
  if (c.Hitpoints() == c.MaxHitpoints && Approximately(c.Armor, c.MaxArmor) && c.HasTag(u"boss")) {
    oneShootBossContender = c.id;
  } else {
    oneShootBossContender.reset();
  }
}

void AchievementController::HandleCharacterTookDamage(const Character& c) {
  if (oneShootBossContender && c.id == *oneShootBossContender && c.HasTag(u"boss") && c.Hitpoints() < 1)
    CompleteIfNeeded(Type::OneShootBoss);
}

void AchievementController::HandleCharacterDied(const Character& c, int32_t reason) {
  if (reason != static_cast<int32_t>(Character::DeathReason::DamageTaken)) return;
  if (dynamic_cast<const Enemy*>(&c) == nullptr) return;
  if (IncreaseCounter(u"FOES_DEFEATED") > 9'999) CompleteIfNeeded(Type::Defeat10000foes);
}

// ---- Section.

std::u16string AchievementController::Serialize() const {
  SlimJson::BeginSerialization();
  for (const std::u16string& key : counterKeys) {
    if (const auto it = counters.find(key); it != counters.end()) SlimJson::AddProperty(key, it->second);
  }
  if (!potionsUsed.empty()) SlimJson::AddProperty(u"potions", potionsUsed);
  return SlimJson::EndSerialization();
}

void AchievementController::Parse(const std::optional<std::u16string>& sjson) {
  ClearProgress();
  if (!sjson) return;
  try {
    for (const std::u16string& key : counterKeys) {
      if (SlimJson::HasKey(*sjson, key)) counters[key] = SlimJson::ParseInt(*sjson, key, 0);
    }
    if (auto potions = SlimJson::ParseArray(*sjson, u"potions")) potionsUsed = std::move(*potions);
  } catch (const std::exception& e) {
    Utils::LogError(u"AchievementController: the achievements section could not be read: " +
                    engine::U16(e.what()));
    ClearProgress();
  }
}

void AchievementController::ClearProgress() {
  counters.clear();
  potionsUsed.clear();
}

}  // namespace glyphrun
