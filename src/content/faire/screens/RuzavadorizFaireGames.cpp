// The fair's three games: their hosts made and compiling as the fair opens, started from the
// stalls, ticked in place of the fair while they run; a reported score at its goal gives the
// book once and the coins, shown in pop-ups once the play has ended.
#include "actors/ActorRun.h"
#include "content/faire/RuzavadorizFaireRuneweaveGame.h"
#include "content/faire/screens/RuzavadorizFaireLogic.h"
#include "engine/Text.h"
#include "foundation/ActionMessageLine.h"
#include "foundation/ColorConstants.h"
#include "foundation/Utils.h"
#include "game/GameStates.h"
#include "game/quests/ProgressFlags.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "items/ItemFactory.h"
#include "script/storage/RuneweaveStorage.h"
#include "ui/SequentialPopupManager.h"
#include "ui/screens/items/ItemFoundDialog.h"

namespace glyphrun {

namespace {

// Runs the fair's script games through one host per script, kept in runeweaveGames and sharing one
// storage. A stall press starts a host; while it runs, the fair's tic goes to it. A score report
// only notes what is owed, in the pending members. The finished call then pays the rewards and
// waits for their pop-ups, or resumes at once if there are none. Resuming brings back the area's
// buttons or sets off the end scene.
std::u16string U(const char* s) {
  return engine::Utf8ToUtf16(s);
}

}  // namespace

void RuzavadorizFaireLogic::PreloadRuneweaveGames() {
  // Asking for a host is enough, since GetRuneweaveGame makes it and begins its preload on first
  // request.
  for (const char* script : {Game1_Script, Game2_Script, Game3_Script}) (void)GetRuneweaveGame(script);
}

std::shared_ptr<Runeweave::RuneweaveStorage> RuzavadorizFaireLogic::GetRuneweaveGameStorage() {
  if (runeweaveGameStorage) return runeweaveGameStorage;
  // Kept in a member because the storage is built on a reference to it. Without a back end the
  // result is null and nothing is stored, so a later call asks again.
  gameStorageBackEnd_ = saveBackEnd ? saveBackEnd() : nullptr;
  if (!gameStorageBackEnd_) return nullptr;
  runeweaveGameStorage = std::make_shared<Runeweave::RuneweaveStorage>(
      *gameStorageBackEnd_, std::u16string(RuzavadorizFaireRuneweaveGame::StorageSaveId));
  runeweaveGameStorage->Load(false);
  return runeweaveGameStorage;
}

RuzavadorizFaireRuneweaveGame* RuzavadorizFaireLogic::GetRuneweaveGame(const std::string& scriptName) {
  if (const auto it = runeweaveGames.find(scriptName); it != runeweaveGames.end()) return it->second.get();
  auto host = std::make_shared<RuzavadorizFaireRuneweaveGame>(
      [this] { HandleRuneweaveGameFinished(); }, GetRuneweaveGameStorage(),
      [this](const std::u16string& name, int32_t score) {
        HandleRuneweaveGameNewScore(engine::Utf16ToUtf8(name), score);
      });
  // Entered in the map before the preload begins, so a second request for the same script finds
  // this host and makes no other.
  runeweaveGames[scriptName] = host;
  host->Preload(U(scriptName.c_str()));
  return host.get();
}

void RuzavadorizFaireLogic::HandleChoiceGame1(DialogButton*) {
  StartRuneweaveGame(Game1_Script);
}
void RuzavadorizFaireLogic::HandleChoiceGame2(DialogButton*) {
  StartRuneweaveGame(Game2_Script);
}
void RuzavadorizFaireLogic::HandleChoiceGame3(DialogButton*) {
  StartRuneweaveGame(Game3_Script);
}

void RuzavadorizFaireLogic::StartRuneweaveGame(const std::string& scriptName) {
  // One game at a time: a press while another runs is ignored.
  if (IsRuneweaveGameRunning()) return;
  RuzavadorizFaireRuneweaveGame* host = GetRuneweaveGame(scriptName);
  const std::u16string name = U(scriptName.c_str());
  // A game that is not ready is asked to load again and the player gets a message. The buttons
  // stay up, so the stall can simply be pressed once more.
  if (!host->IsReady(name)) {
    host->Preload(name);
    ActionMessageLine::SetMessage(u" Loading game... ", ColorConstants::yellow, 1.5f);
    return;
  }
  HideAreaUi();
  // The buttons are already down at this point, so a failed start has to bring them back.
  if (!host->Start(name)) {
    ShowAreaUi();
    return;
  }
  // Whatever an earlier play still owed is dropped, and with it the wait for its pop-ups.
  ClearPendingGameRewards();
  runningRuneweaveGame = runeweaveGames[scriptName];
}

RuzavadorizFaireRuneweaveGame* RuzavadorizFaireLogic::GetRunningRuneweaveGame() {
  if (runningRuneweaveGame && runningRuneweaveGame->IsRunning()) return runningRuneweaveGame.get();
  // The remembered host has stopped or there is none: forget it and look through all hosts,
  // remembering the one found. The query therefore changes runningRuneweaveGame.
  runningRuneweaveGame = nullptr;
  for (const auto& [name, host] : runeweaveGames) {
    if (host && host->IsRunning()) {
      runningRuneweaveGame = host;
      return host.get();
    }
  }
  return nullptr;
}

bool RuzavadorizFaireLogic::IsRuneweaveGameRunning() {
  return GetRunningRuneweaveGame() != nullptr;
}

void RuzavadorizFaireLogic::UpdateRunningRuneweaveGame() {
  // Held: the host's finished call may drop the fair's own reference during the tic.
  const std::shared_ptr<RuzavadorizFaireRuneweaveGame> running = runningRuneweaveGame;
  if (RuzavadorizFaireRuneweaveGame* host = running ? running.get() : GetRunningRuneweaveGame())
    host->UpdateTic();
}

void RuzavadorizFaireLogic::StopRuneweaveGameSilently(RuzavadorizFaireRuneweaveGame* game) {
  if (game) game->Stop(false);
}

void RuzavadorizFaireLogic::DisposeRuneweaveGames() {
  // Moved out first: a host's stop may call back into the fair.
  std::map<std::string, std::shared_ptr<RuzavadorizFaireRuneweaveGame>> hosts = std::move(runeweaveGames);
  // A moved-from map is valid but its content is unspecified; the clear makes sure that a lookup
  // during the disposal finds no host.
  runeweaveGames.clear();
  for (const auto& [name, host] : hosts) {
    if (host) host->Dispose();
  }
  runningRuneweaveGame = nullptr;
  runeweaveGameStorage = nullptr;
}

void RuzavadorizFaireLogic::HandleRuneweaveGameFinished() {
  // Dropped first, so that the steps below no longer hold on to the finished game. If rewards are
  // shown, the last pop-up resumes the fair instead of this call.
  runningRuneweaveGame = nullptr;
  if (!TryShowPendingGameRewardsAfterGame()) ResumeAfterRuneweaveGame();
}

void RuzavadorizFaireLogic::HandleRuneweaveGameNewScore(const std::string& scriptName, int32_t score) {
  // Nothing is paid here, as the game may still be running. The coin reward is a flag, not a
  // count, so several scores over the goal in one play pay once.
  if (scriptName == Game1_Script && score >= Game1_ScoreGoal) {
    game1ScoreGoalReached = true;
    pendingBookRewardItemId = Game1_RewardItemId;
    pendingCoinRewardAfterGame = true;
  } else if (scriptName == Game2_Script && score >= Game2_ScoreGoal) {
    game2ScoreGoalReached = true;
    pendingBookRewardItemId = Game2_RewardItemId;
    pendingCoinRewardAfterGame = true;
  } else if (scriptName == Game3_Script && score >= Game3_ScoreGoal) {
    game3ScoreGoalReached = true;
    pendingBookRewardItemId = Game3_RewardItemId;
    pendingCoinRewardAfterGame = true;
  }
  // Runs for every reported score, also one below its goal, and after the flags above have been
  // set.
  if (AllGameScoreGoalsReached() && !ProgressFlags::GetFlag(FaireEndFlag)) pendingEndSceneAfterGame = true;
}

bool RuzavadorizFaireLogic::TryShowPendingGameRewardsAfterGame() {
  // Rewards belong to the games area; away from it they are dropped and the caller resumes
  // directly.
  if (currentArea != FairArea::Games) {
    ClearPendingGameRewards();
    return false;
  }
  GameStates* game = GameStates::Singleton();
  SequentialPopupManager* popups = SequentialPopupManager::singleton();
  const Inventory* inventory = Inventory::singleton();
  int32_t scheduled = 0;
  const std::optional<std::u16string> book = std::move(pendingBookRewardItemId);
  // Moving from an optional leaves it engaged with a moved-from string, so it has to be emptied by
  // hand or the book would seem owed again.
  pendingBookRewardItemId.reset();
  // A book already held is not given twice, while the coins below are paid for each play that
  // reaches its goal.
  if (book && !Inventory::HasItemById(*book)) {
    // The craft book is the inventory's own level-1 reward; the others come from the factory.
    Item* item = *book == Game2_RewardItemId ? (inventory ? inventory->MakeReward(*book, 1, false) : nullptr)
                                             : ItemFactory::MakeItem(*book);
    if (!item) {
      Utils::LogError(u"RuzavadorizFaireLogic: no item prototype for the book '" + *book + u"'");
    } else if (game) {
      Item* held = game->AddItemFromPickup(item, 1, false);
      HideBookCraftQuestIfNeeded(*book);
      // Counts the pop-ups to wait for: an item that was not taken up adds none, so the result is
      // 0, 1 or 2.
      if (held) ++scheduled;
    }
  }
  if (pendingCoinRewardAfterGame) {
    Item* coins = ItemFactory::MakeItem(CoinItemId);
    if (!coins) Utils::LogError(u"RuzavadorizFaireLogic: no item prototype for 'coin'");
    if (coins && game && game->AddItemFromPickup(coins, GameScoreGoalCoinReward, false)) ++scheduled;
  }
  pendingCoinRewardAfterGame = false;
  // With nothing to wait for, false tells the caller to resume now.
  if (scheduled == 0) return false;
  HideAreaUi();
  pendingGameRewardPopupCount = scheduled;
  ClearGameRewardPopupHandler();
  if (ItemFoundDialog* dialog = popups ? popups->itemFoundDialog.get() : nullptr)
    rewardPopupSub_ = dialog->OnDone.SubscribeScoped(this, [this] { HandleGameRewardPopupDone(); });
  return true;
}

void RuzavadorizFaireLogic::HideBookCraftQuestIfNeeded(std::u16string_view itemId) {
  // With the book in hand, the quest to craft it is withdrawn if it was on offer. Two of the three
  // books have such a quest here.
  if (itemId == Game1_RewardItemId) HideBookCraftQuest(CraftGoalBookQuestId);
  if (itemId == Game3_RewardItemId) HideBookCraftQuest(CraftFoeBookQuestId);
}

void RuzavadorizFaireLogic::HideBookCraftQuest(std::u16string_view questId) {
  QuestController* quests = QuestController::singleton();
  if (quests && quests->IsAvailable(questId)) quests->MakeUnavailable(questId);
}

void RuzavadorizFaireLogic::HandleGameRewardPopupDone() {
  // A call with nothing outstanding is ignored. With two pop-ups the first call takes the count
  // from 2 to 1 and returns; the second takes it to 0 and resumes.
  if (pendingGameRewardPopupCount < 1) return;
  if (pendingGameRewardPopupCount-- != 1) return;
  ClearGameRewardPopupHandler();
  ResumeAfterRuneweaveGame();
}

void RuzavadorizFaireLogic::ClearGameRewardPopupHandler() {
  rewardPopupSub_.Unsubscribe();
}

void RuzavadorizFaireLogic::ClearPendingGameRewards() {
  pendingBookRewardItemId.reset();
  pendingCoinRewardAfterGame = false;
  pendingGameRewardPopupCount = 0;
  ClearGameRewardPopupHandler();
}

void RuzavadorizFaireLogic::InitializeFaireGameGoalStateFromBooks() {
  // The books held serve as the lasting record of goals reached, so a goal met on an earlier visit
  // counts again on this one.
  game1ScoreGoalReached = Inventory::HasItemById(Game1_RewardItemId);
  game2ScoreGoalReached = Inventory::HasItemById(Game2_RewardItemId);
  game3ScoreGoalReached = Inventory::HasItemById(Game3_RewardItemId);
}

void RuzavadorizFaireLogic::ResumeAfterRuneweaveGame() {
  // The end scene is played in the plaza, so the hero travels there with the scene's own set-up
  // and the buttons stay hidden. The pending mark is cleared first, so the scene is set off once.
  if (pendingEndSceneAfterGame && currentArea == FairArea::Games && !ProgressFlags::GetFlag(FaireEndFlag)) {
    pendingEndSceneAfterGame = false;
    HideAreaUi();
    TravelToArea(FairArea::Plaza, +1, CreateEndSceneEntrySetup());
    return;
  }
  // No scene is due: the player gets the stalls and the travel buttons back.
  ShowAreaUi();
}

}  // namespace glyphrun
