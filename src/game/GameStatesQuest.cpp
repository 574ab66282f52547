// The start of every run: the picked quest sent to its scene, its shop or StartQuest, the
// star difficulty to play, preloading what encounters drop, sub-quests with the time they
// carry, shop screens, gate events and the deep link into the location screens.
#include <exception>
#include <string>

#include "actors/Hero.h"
#include "content/quests/CustomQuestsController.h"
#include "content/screens/CustomQuestsScreen.h"
#include "content/QuestExceptions.h"
#include "engine/Text.h"
#include "events/EventController.h"
#include "foundation/SlimJson.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "foundation/records/Quest.h"
#include "game/GameStates.h"
#include "game/gates/GateController.h"
#include "game/level/Level.h"
#include "game/quests/ProgressFlags.h"
#include "game/quests/QuestController.h"
#include "game/quests/QuestPlayRecord.h"
#include "render/audio/AmbianceController.h"
#include "foundation/ColorConstants.h"
#include "services/platform/AchievementController.h"
#include "services/platform/AnalyticsMacros.h"
#include "shop/screens/GateShopScreen.h"
#include "shop/ShopController.h"
#include "ui/PlayItemNavigationBar.h"
#include "ui/screens/BannerSplash.h"
#include "ui/screens/GateScreen.h"
#include "ui/screens/MainMenu.h"
#include "ui/screens/QuestExitMessageDialog.h"

namespace glyphrun {

namespace {

using S = GameStates::State;

// Decides what a chosen quest turns into and prepares the game for it. A pick passes through
// HandleOnQuestSelected, which opens a shop or a paint screen itself or hands on to StartQuest;
// sub-quests and opened gates enter StartQuest directly. StartQuest settles the final quest first,
// then preloads, records the play and changes state, so later steps see the replacement and not
// the pick. totalLocationTime is shared by the time methods and is zeroed by StartQuest, which
// SubQuest has to work around.
std::u16string IdOf(const Data::Quest& quest) {
  return quest.id.value_or(u"");
}

void StopAllAmbience() {
  if (AmbianceController* ambience = AmbianceController::singleton()) ambience->StopAllAmbient(-1);
}

// Refills, cleanses and shows the hero for a fresh run.
void RefreshHero(Hero* hero) {
  if (!hero) return;
  hero->ReplenishHitpoints();
  hero->Cleanse();
  hero->ResetMovementValues();
  hero->hidden = false;
  hero->renderingEnabled = true;
}

}  // namespace

void GameStates::HandleOnQuestSelected(const QuestPtr& picked) {
  QuestPtr questData = picked;
  if (!questData) return;
  // A gate shop may be swapped by the quest board for another quest; that one is picked afresh.
  for (int guard = 0; guard < 8; ++guard) {
    Utils::Log(u"Selected: " + IdOf(*questData) + u" Lv" + ToText(questData->level));
    // Only gate shops stay in the loop; an ordinary quest leaves it at once. The limit of eight
    // rounds keeps quests that replace one another from looping for ever.
    if (!questData->isGateShop) break;
    CustomQuestsController* board = CustomQuestsController::singleton();
    // Without a board the quest stands for itself, so the ids match and the shop opens. A null
    // replacement ends the same way.
    const QuestPtr replaced = board ? board->HandlePreLoc(questData) : questData;
    if (replaced && IdOf(*replaced) != IdOf(*questData)) {
      questData = replaced;
      continue;
    }
    if (QuestController* quests = QuestController::singleton()) quests->MarkAsPlayed(IdOf(*questData));
    AnalyticsMacros::ShopOpened();
    ShowShop(IdOf(*questData));
    return;
  }

  struct Upgrade {
    const char16_t* id;
    State state;
    const char16_t* madeAvailable;
  };
  // Quests that open a screen instead of a run. Picking "upgrade_triskelion", for instance, fades
  // to TriskelionPaint, makes "fuse_enchantments" available and returns before StartQuest. A null
  // third column means there is nothing to make available.
  static const Upgrade UPGRADES[] = {
      {u"upgrade_fissure_stone", S::FissureStonePaint, u"break_apart_items"},
      {u"upgrade_ouroboros", S::OuroborosPaint, nullptr},
      {u"upgrade_star_stone", S::StarStonePaint, nullptr},
      {u"upgrade_triskelion", S::TriskelionPaint, u"fuse_enchantments"},
      {u"create_talent_stone", S::TalentMerge, u"talent_tree"},
  };
  const std::u16string id = IdOf(*questData);
  for (const Upgrade& upgrade : UPGRADES) {
    if (id != upgrade.id) continue;
    TransitionToState(upgrade.state, TransitionType::Fade);
    if (upgrade.madeAvailable) {
      if (QuestController* quests = QuestController::singleton())
        quests->MakeAvailable(upgrade.madeAvailable);
    }
    return;
  }

  // The same reset that StartQuest does for hardReset, done here because it is called below with
  // hardReset false. Clearing parentQuest makes this a top-level run, and the loop count is zeroed
  // here as well.
  RefreshHero(hero.get());
  HideMouse();
  xpDialogScheduled = false;
  pauseScheduled = false;
  parentQuest.reset();
  isLocationBegin = true;
  if (level) level->loops = 0;
  StartQuest(questData, true, false);
  // Reports the quest as it was selected; a star variant or board replacement chosen inside
  // StartQuest is not seen here.
  AchievementController::singleton().ReportLocationStartedManually(questData);
}

// Runs in a fixed order: optional reset, board replacement, star difficulty, preload, play
// records, then the change to the Gate or Playing state. With hardReset false the hero,
// parentQuest and the scheduled flags stay as they are, which SubQuest needs to keep its parent.
void GameStates::StartQuest(const QuestPtr& given, bool playTransition, bool hardReset) {
  if (!given) return;
  if (hardReset) {
    RefreshHero(hero.get());
    HideMouse();
    xpDialogScheduled = false;
    pauseScheduled = false;
    parentQuest.reset();
    isLocationBegin = true;
  }
  QuestPtr quest = given;
  if (CustomQuestsController* board = CustomQuestsController::singleton()) {
    // A null answer from the board keeps the given quest.
    if (QuestPtr replaced = board->HandlePreLoc(quest)) quest = replaced;
  }
  // Each start counts from zero, so a caller that wants to keep earlier time must save it before
  // the call and add it back afterwards.
  totalLocationTime = 0;

  QuestController* quests = QuestController::singleton();
  // A level below 1 means no difficulty has been settled yet. The search goes down from the
  // player's star difficulty to the first released variant: with 3 stars, a missing or unreleased
  // 3 and a released 2, the 2 is played. If none fits, the quest goes on with the level it had.
  if (quest->level < 1 && quests) {
    const std::u16string id = IdOf(*quest);
    for (int32_t d = quests->GetStarDifficultyForQuest(id); d >= 1; --d) {
      if (!quests->HasQuestByIdAndDifficulty(id, d)) continue;
      QuestPtr candidate = quests->GetQuestByIdAndDifficulty(id, d);
      if (candidate && candidate->IsReleased()) {
        quest = candidate;
        break;
      }
    }
  }

  PreloadAsyncAssets(*quest);
  if (quests) {
    // HasPlayed is asked before ProcessOnPlay, so the record tells whether the quest had been
    // played before this start.
    QuestPlayRecord::NoteStarting(IdOf(*quest), quests->HasPlayed(IdOf(*quest)));
    quests->ProcessOnPlay(*quest);
  }
  QuestExceptions::HandleQuestStarting(*quest);
  // A quest with timeProgress stops here: it has been preloaded and processed as played, but the
  // state, pendingQuestData and userCanLeaveQuest are left alone.
  if (quest->timeProgress) return;
  userCanLeaveQuest = true;

  // Gates go to their own screen, so they neither raise OnQuestStarting nor set pendingQuestData.
  // The screen receives its data before the state changes to it.
  if (quest->isGate) {
    const std::shared_ptr<GateData> gate = gateController->GetOrLoadGate(IdOf(*quest));
    if (!gate) return;
    if (gateScreen) gateScreen->SetGateData(gate);
    if (playTransition) {
      TransitionToState(S::Gate);
    } else {
      SetState(S::Gate);
    }
    return;
  }

  FireQuestStarting(quest);
  // Set ahead of the state change, so that entering Playing can already find the quest to load.
  pendingQuestData = quest;
  if (playTransition) {
    TransitionToState(S::Playing);
  } else {
    SetState(S::Playing);
  }
  const std::u16string id = IdOf(*quest);
  // The rfind from position 0 is a prefix test: an id such as "zorid_shop_2" yields 0 and gets no
  // banner. A quest without a name has nothing to show and is skipped too.
  if (ProgressFlags::GetFlag(u"show_banner") && id.rfind(u"zorid_shop", 0) != 0 && quest->Name()) {
    playBanner = true;
    const EventController* events = EventController::instance();
    const bool tripleXp =
        !quest->IsSafe() && events && events->CanPlayerSeeEvents() && events->IsEventActive(u"3xXP");
    if (bannerSplash) {
      if (tripleXp) {
        bannerSplash->Setup(Te::xt(*quest->Name()), Te::xt(u"tid_3x_xp"), ColorConstants::rarityUncommon);
      } else {
        bannerSplash->Setup(Te::xt(*quest->Name()), u"");
      }
    }
  }
}

// Starts a quest inside the current run while keeping the run's clock. With 100 carried and 50 on
// the level, StartQuest zeroes the total and the sum afterwards puts it at 150. Both values are
// read before the call because the start may change them.
void GameStates::SubQuest(const QuestPtr& questData, bool playTransition) {
  if (!questData) return;
  const int32_t carried = totalLocationTime;
  const int32_t gameTime = level ? level->gameTime() : 0;
  // Set only when empty, so in nested sub-quests parentQuest stays the outermost quest.
  if (!parentQuest && level) parentQuest = level->questData;
  StartQuest(questData, playTransition, false);
  // Added as unsigned so that an overflow wraps; signed overflow would be undefined. The other
  // time sums here do the same.
  totalLocationTime = static_cast<int32_t>(static_cast<uint32_t>(carried) + static_cast<uint32_t>(gameTime) +
                                           static_cast<uint32_t>(totalLocationTime));
}

void GameStates::FireQuestStarting(const QuestPtr& questData) {
  if (OnQuestStarting.Count() > 0) OnQuestStarting.Raise(questData);
}

// Time banked from earlier levels plus the current level's clock; without a level only the banked
// part counts.
int32_t GameStates::GetTotalTime() const {
  const int32_t gameTime = level ? level->gameTime() : 0;
  return static_cast<int32_t>(static_cast<uint32_t>(totalLocationTime) + static_cast<uint32_t>(gameTime));
}

// Banks the level's clock before overwriting it, so the time already played stays in the total.
// With 100 banked and 40 on the clock, the bank becomes 140 and the level then takes the new time.
void GameStates::SetGameTime(int32_t time) {
  if (!level) return;
  totalLocationTime = static_cast<int32_t>(static_cast<uint32_t>(totalLocationTime) +
                                           static_cast<uint32_t>(level->gameTime()));
  level->SetTime(time);
}

// Looks at the quest's own encounters, then at those of each section and of its subSection, one
// level deep.
void GameStates::PreloadAsyncAssets(const Data::Quest& questData) {
  if (questData.fixedEncounters) PreloadEncounters(*questData.fixedEncounters);
  if (!questData.sections) return;
  for (const Data::QuestSection& section : *questData.sections) {
    if (section.fixedEncounters) PreloadEncounters(*section.fixedEncounters);
    if (section.subSection && section.subSection->fixedEncounters) {
      PreloadEncounters(*section.subSection->fixedEncounters);
    }
  }
}

void GameStates::PreloadEncounters(const std::vector<Data::Encounter>& encounters) {
  for (const Data::Encounter& encounter : encounters) {
    if (!encounter.args || encounter.args->empty()) continue;
    const std::u16string& args = *encounter.args;
    if (args.front() == u'[') {
      std::optional<std::vector<std::u16string>> elements;
      try {
        // ParseArray reads an array stored under a key, so the bare array is wrapped first: [a,b]
        // becomes {0:[a,b]} and is read back under "0".
        elements = SlimJson::ParseArray(u"{0:" + args + u"}", u"0");
      } catch (const std::exception& e) {
        // After a failed parse elements stays empty, nothing is preloaded from it, and the return
        // below still ends the list.
        Utils::LogError(std::string("Encounter arguments could not be read: ") + e.what());
      }
      if (elements) {
        for (const std::u16string& element : *elements) PreloadArgument(element);
      }
      // An array argument ends the look at this list.
      return;
    }
    PreloadArgument(args);
  }
}

// Reads the "drop" entry and asks for that prefab ahead of use. Text that cannot be parsed is
// logged and skipped, so bad quest data costs a preload and does not stop the start; a missing or
// empty drop loads nothing.
void GameStates::PreloadArgument(std::u16string_view sjson) {
  std::optional<std::u16string> drop;
  try {
    drop = SlimJson::Parse(sjson, u"drop");
  } catch (const std::exception& e) {
    Utils::LogError(std::string("Encounter arguments could not be read: ") + e.what());
    return;
  }
  if (drop && !drop->empty()) Utils::PreloadAsyncPrefab(engine::Utf16ToUtf8(*drop));
}

void GameStates::ShowShop(std::u16string_view shopId) {
  const std::shared_ptr<ShopData> shop = ShopController::GetShopById(shopId);
  // For an unknown shop the bar keeps its former name and icon, while the screen is still set up
  // and shown.
  if (playItemNavBar && shop) playItemNavBar->SetData(shop->name, shop->iconId);
  currentShopScreen = engine::Handle<GateShopScreen>(GetShopScreen(shopId));
  if (currentShopScreen) currentShopScreen->Setup(shopId);
  TransitionToState(S::GateShopScreen);
}

// Picks the screen by id and creates it if needed. An id outside the four seasonal ones gets the
// mushroom screen, so those shops share one object and each showing must call Setup again with its
// own id.
GateShopScreen* GameStates::GetShopScreen(std::u16string_view shopId) {
  if (shopId == u"halloween_shop") return GetHalloweenShopScreen();
  if (shopId == u"winter_shop") return GetWinterShopScreen();
  if (shopId == u"spring_shop") return GetSpringShopScreen();
  if (shopId == u"summer_shop") return GetSummerShopScreen();
  return GetMushroomShopScreen();
}

void GameStates::PreloadShopScreen(std::u16string_view shopId) {
  if (GateShopScreen* screen = GetShopScreen(shopId)) screen->Preload(shopId);
}

// Creates and preloads screens for the gate shops among the available quests, so that ShowShop
// later finds them made.
void GameStates::PreloadNeededShopScreens() {
  const QuestController* quests = QuestController::singleton();
  if (!quests) return;
  for (const QuestPtr& quest : quests->AvailableQuests()) {
    if (quest && quest->isGateShop) PreloadShopScreen(IdOf(*quest));
  }
}

// Made on first request and kept in its handle, so later calls return the same screen. The
// seasonal getters below work alike, each with its own handle and prefab.
GateShopScreen* GameStates::GetMushroomShopScreen() {
  if (!gateShopScreen)
    gateShopScreen = engine::Handle<GateShopScreen>(Make<GateShopScreen>("gateShopScreen", "GateShop"));
  return gateShopScreen.get();
}

GateShopScreen* GameStates::GetHalloweenShopScreen() {
  if (!halloweenShopScreen) {
    halloweenShopScreen =
        engine::Handle<GateShopScreen>(Make<GateShopScreen>("halloweenShopScreen", "HalloweenShop"));
  }
  return halloweenShopScreen.get();
}

GateShopScreen* GameStates::GetWinterShopScreen() {
  if (!winterShopScreen) {
    winterShopScreen = engine::Handle<GateShopScreen>(Make<GateShopScreen>("winterShopScreen", "WinterShop"));
  }
  return winterShopScreen.get();
}

GateShopScreen* GameStates::GetSpringShopScreen() {
  if (!springShopScreen) {
    springShopScreen = engine::Handle<GateShopScreen>(Make<GateShopScreen>("springShopScreen", "SpringShop"));
  }
  return springShopScreen.get();
}

GateShopScreen* GameStates::GetSummerShopScreen() {
  if (!summerShopScreen) {
    summerShopScreen = engine::Handle<GateShopScreen>(Make<GateShopScreen>("summerShopScreen", "SummerShop"));
  }
  return summerShopScreen.get();
}

void GameStates::HandleOnOpenGate(const std::shared_ptr<GateData>& /*gateData*/) {
  StopAllAmbience();
  QuestController* quests = QuestController::singleton();
  if (!quests) return;
  // Whichever gate was opened, the way leads to this quest. It is made available before the
  // lookup, and a failed lookup starts nothing.
  quests->MakeAvailable(u"bronze_mine");
  const QuestPtr quest = quests->GetQuestById(u"bronze_mine");
  if (!quest) return;
  StartQuest(quest, true, false);
  AchievementController::singleton().ReportLocationStartedManually(quest);
}

// Without a locked dialog the player goes back to the quest screen. Otherwise the texts are filled
// in before the dialog's state is set, with empty strings for missing ones.
void GameStates::HandleOnGateCannotOpen(const std::shared_ptr<GateData>& gateData) {
  if (!gateData || !gateData->lockedDialog) {
    TransitionToState(S::QuestScreen);
    return;
  }
  if (questExitDialog) {
    questExitDialog->SetString(gateData->lockedDialog->line1.value_or(u""),
                               gateData->lockedDialog->buttonLabel.value_or(u""));
  }
  SetState(S::GateNoKeyDialog);
}

void GameStates::HandleOnGateEscape(const std::shared_ptr<GateData>& /*gateData*/) {
  // An escape that arrives in another state is ignored, so it cannot pull the player out of what
  // is running.
  if (currentState_ != S::Gate) return;
  StopAllAmbience();
  TransitionToState(S::QuestScreen);
}

void GameStates::ProcessDeepLink(std::u16string_view appUrl) {
  std::vector<std::u16string> parts;
  size_t start = 0;
  // Splits at each plus sign and drops empty parts: "app_quest_screen++abc" gives
  // "app_quest_screen" and "abc". The comparison allows start to equal the size, which happens
  // after a trailing plus; that round adds nothing and ends the loop.
  while (start <= appUrl.size()) {
    const size_t plus = appUrl.find(u'+', start);
    const size_t end = plus == std::u16string_view::npos ? appUrl.size() : plus;
    if (end > start) parts.emplace_back(appUrl.substr(start, end - start));
    if (plus == std::u16string_view::npos) break;
    start = plus + 1;
  }
  if (parts.empty() || parts.front() != u"app_quest_screen" || currentState_ != S::MainMenu) return;
  const CustomQuestsController* board = CustomQuestsController::singleton();
  if (board && CustomQuestsController::HasQueststoneUnlocked()) {
    // The parameters keep the leading "app_quest_screen", so the first real argument is at index
    // 1. They and nextState are set before the play press below, which is sent even when the board
    // is locked.
    CustomQuestsScreen::deepLinkParams = parts;
    nextState = S::CustomQuests;
  }
  if (mainMenu) mainMenu->HandlePlayPressed(nullptr);
}

bool GameStates::IsOuroborosRun() const {
  return level && level->loops > 0;
}

// The difficulty comes from the outermost quest but the position from the level being played, so a
// sub-quest is judged by its parent's level. Below level 3 the answer is no. A quest without
// sections counts as one final room; with 5 sections, index 4 qualifies because 4 + 1 equals 5.
bool GameStates::InFinalBossRoom() const {
  if (!level || !level->questData) return false;
  const QuestPtr outer = parentQuest ? parentQuest : level->questData;
  if (outer->level < 3) return false;
  return !Level::HasSections(*level->questData) || level->sectionIndex() + 1 == level->SectionCount();
}

bool GameStates::IsUndeadCryptIntro() const {
  return level && level->questData && IdOf(*level->questData) == u"undead_crypt_intro";
}

}  // namespace glyphrun
