// The end of a run: completing a quest (outro, rewards, time, star difficulty), ending it
// and returning to a menu tab with a pending save, the completion decision with the
// ouroboros loop, the death guard, star increases, banners and the save gate.
#include <cmath>
#include <cstdint>

#include "actors/Damage.h"
#include "actors/Hero.h"
#include "actors/OuroborosWeapon.h"
#include "content/screens/CustomQuestsScreen.h"
#include "content/QuestExceptions.h"
#include "events/weekly/WeeklyQuestsController.h"
#include "foundation/DateWrapper.h"
#include "foundation/ExceptionHandlingUI.h"
#include "foundation/SaveLoading.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "foundation/records/Quest.h"
#include "game/GameConfig.h"
#include "game/GameStates.h"
#include "game/level/Level.h"
#include "game/quests/OfflineFarmController.h"
#include "game/quests/ProgressFlags.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "persistence/GameSave.h"
#include "persistence/SaveFiles.h"
#include "render/audio/AmbianceController.h"
#include "render/audio/SfxController.h"
#include "script/bindings/ZidaRaderController.h"
#include "services/platform/AdsWrapper.h"
#include "services/platform/AnalyticsMacros.h"
#include "ui/DialogButton.h"
#include "ui/MainNavigationBar.h"
#include "ui/PlayChoiceDialog.h"
#include "ui/screens/BannerSplash.h"
#include "ui/screens/items/ItemScreen.h"
#include "ui/screens/QuestExitMessageDialog.h"
#include "ui/screens/QuestScreen.h"
#include "ui/screens/SoulstoneScreen.h"
#include "ui/screens/workstations/WorkstationScreen.h"

namespace glyphrun {

namespace {

using S = GameStates::State;

std::u16string IdOf(const Data::Quest& quest) {
  return quest.id.value_or(u"");
}

// An outro counts when it has a non-empty first line. The button label may be absent, so code that
// shows the outro has to supply a fallback for it.
bool HasOutro(const Data::Quest& quest) {
  return quest.outro && quest.outro->line1 && !quest.outro->line1->empty();
}

// The completion key of a quest at a difficulty: the id, with the level appended above 0.
std::u16string CompletionKeyAt(std::u16string_view id, int32_t difficulty) {
  // At difficulty 7 the id "cave" gives "cave7", while at 0 or below it stays "cave". The same
  // form has to be used for marking and for looking up a completion.
  std::u16string key(id);
  if (difficulty > 0) key += ToText(difficulty);
  return key;
}

// Hitpoints are read through the getter where the actor has one.
template <class C>
int64_t HitpointsOf(const C& c) {
  // Chosen at compile time, so the branch that does not fit the actor's type is discarded and need
  // not compile for it.
  if constexpr (requires { c.Hitpoints(); }) {
    return c.Hitpoints();
  } else {
    return c.Hitpoints;
  }
}

std::u16string DateText(const engine::DateTime& date) {
  return Format(u"{0:0000}-{1:00}-{2:00}", date.Year(), date.Month(), date.Day());
}

}  // namespace

// A parent quest takes precedence over the level's own data, so what gets completed or ended can
// differ from the quest the level is running. The pointer is returned by value, which lets callers
// keep it after EndQuest has cleared parentQuest. It is null when there is neither a parent nor a
// level with data.
GameStates::QuestPtr GameStates::RunningQuest() const {
  if (parentQuest) return parentQuest;
  return level ? level->questData : nullptr;
}

void GameStates::CompleteQuest(bool stopAudio) {
  Utils::LogIfEditor(u"Complete Quest");
  CompleteQuest(RunningQuest(), stopAudio);
}

// May run twice for one completion. A first completion with an outro opens the outro and returns
// before rewards or times are touched; closing the outro calls this again, and the outro states
// let that second pass through to the end. Analytics are reported ahead of that branch, so they
// are sent on both passes.
void GameStates::CompleteQuest(const QuestPtr& quest, bool stopAudio) {
  if (!quest) {
    Utils::LogError(u"CompleteQuest without a quest.");
    return;
  }
  const std::u16string id = IdOf(*quest);
  AnalyticsMacros::QuestCompleted(id, quest->level, 0, 0, 0);
  QuestController* quests = QuestController::singleton();
  // Read before ProcessOnComplete and GrantRewards run, because the outro test and the value of
  // first depend on how things stood before this completion.
  const bool completedBefore = quests && quests->HasCompleted(*quest);

  if (HasOutro(*quest) && currentState_ != S::QuestOutroDialog &&
      currentState_ != S::WorkstationOutroDialog && currentState_ != S::PlayingOutroDialog &&
      !completedBefore) {
    // Closing the outro completes the quest again, from the outro's state.
    if (currentState_ == S::Playing || currentState_ == S::PlayPaused) {
      SetupOutroDialogForQuest(quest);
      SetState(S::PlayingOutroDialog);
    } else {
      SetupOutroWindowForQuest(quest);
      // The window's state follows the tab the player was on: the locations tab gives
      // QuestOutroDialog, and another tab, or a missing bar, gives WorkstationOutroDialog.
      const bool locations = navBar && questScreen && navBar->activeScreen == questScreen.get();
      SetState(locations ? S::QuestOutroDialog : S::WorkstationOutroDialog);
    }
    return;
  }

  const bool first = !completedBefore;
  // A one-shot quest completed again earns no rewards and reports no time, though FireOnComplete
  // below still runs for it with first false.
  if (first || !quest->oneShot) {
    if (quests) {
      quests->ProcessOnComplete(*quest);
      quests->GrantRewards(*quest, first);
    }
    const int32_t time = GetTotalTime();
    WeeklyQuestsController* weekly = WeeklyQuestsController::singleton();
    // The previous average is set up before the new time is reported, so that it is taken without
    // this run in it.
    if (weekly) weekly->SetupPreviousAverageTime(id, quest->level);
    if (OfflineFarmController* farm = OfflineFarmController::singleton()) {
      farm->ReportQuestCompletionTime(id, quest->level, time);
    }
    if (weekly) weekly->ReportQuestCompletionTime(id, quest->level, time);
  }
  if (quests) quests->FireOnComplete(*quest, first);
  if (quest->oneShot) {
    // Finishing a repeatable quest raises its star difficulty when the run was at the current one:
    // with the stars at 4, a run at level 4 schedules the increase and one at level 3 does not.
    if (quests) quests->MakeUnavailable(quest);
  } else if (quests && quest->level == quests->GetStarDifficultyForQuest(id)) {
    // Must come before EndQuest, because the method decides from currentState_ whether to apply
    // the increase now or park it, and EndQuest may change that state.
    ScheduleIncreaseStarForQuest(id);
  }
  EndQuest(quest, stopAudio);
  if (level) level->Complete();
  QuestExceptions::AfterQuestCompleted(*quest);
}

void GameStates::SetupOutroDialogForQuest(const QuestPtr& quest) {
  // Remembers the quest for OnOutroDialogPressed, which receives nothing but the button. It is set
  // before the early return, even when no dialog can be filled in.
  tempQuestData = quest;
  PlayChoiceDialog* dialog = playChoiceDialog.get();
  if (!dialog || !quest || !quest->outro) return;
  dialog->SetupText(Te::xt(quest->outro->line1.value_or(u"")),
                    Te::xt(quest->outro->buttonLabel.value_or(u"")), engine::KeyCode::Return);
  if (dialog->buttonSingle) {
    // Drops the subscription of an earlier outro first; otherwise the handlers would pile up and
    // one press would complete the quest several times.
    dialog->buttonSingle->OnPressed.Unsubscribe(outroSub_);
    outroSub_ =
        dialog->buttonSingle->OnPressed.Subscribe(this, [this](DialogButton* b) { OnOutroDialogPressed(b); });
  }
}

void GameStates::SetupOutroWindowForQuest(const QuestPtr& quest) {
  if (!questExitDialog || !quest || !quest->outro) return;
  questExitDialog->QuestData = quest;
  questExitDialog->SetString(quest->outro->line1.value_or(u""), quest->outro->buttonLabel.value_or(u""));
}

// Handles one press and then unsubscribes, since the same dialog serves other choices during play.
// The state is still PlayingOutroDialog at this point, which keeps CompleteQuest from opening the
// outro again.
void GameStates::OnOutroDialogPressed(DialogButton* button) {
  Utils::Log(u"Button Pressed");
  if (button) button->OnPressed.Unsubscribe(outroSub_);
  outroSub_ = {};
  // A local pointer keeps the argument valid for the whole call, whatever happens to tempQuestData
  // before it is reset below.
  const QuestPtr quest = tempQuestData;
  CompleteQuest(quest, true);
  tempQuestData.reset();
}

// Cleanses the hero, then ends the running quest. The overload below does not cleanse, so
// CompleteQuest, which calls that one directly, leaves the hero's effects alone.
void GameStates::EndQuest(bool stopAudio) {
  Utils::LogIfEditor(u"End Quest");
  if (hero) hero->Cleanse();
  EndQuest(RunningQuest(), stopAudio);
}

void GameStates::EndQuest(const QuestPtr& quest, bool stopAudio) {
  Utils::LogIfEditor(u"End Quest (Data.Quest)");
  // The parameter is a reference, so passing parentQuest itself would leave quest empty from here
  // on. Callers pass a pointer of their own, as RunningQuest returns it.
  parentQuest.reset();
  OnEndQuest.Raise();
  isDrawingMouse = true;
  if (stopAudio) {
    if (AmbianceController* ambience = AmbianceController::singleton()) ambience->StopAllAmbient(-1);
    if (SfxController* sfx = SfxController::singleton()) sfx->StopAllSfx();
  }

  const std::u16string id = quest ? IdOf(*quest) : u"";
  State destination = S::QuestScreen;
  // Certain quests lead to a fixed tab whatever was open before, and two of them also set the flag
  // that makes a tab visible. Other quests go back to the active tab, with the quest screen as the
  // fallback.
  if (id == u"build_workstation") {
    destination = S::WorkstationScreen;
  } else if (id == u"prospect_cliff") {
    destination = S::ItemScreen;
  } else if (id == u"upgrade_canoe") {
    ProgressFlags::SetFlag(u"show_locations", true);
  } else if (id == u"clean_hideout") {
    destination = S::ItemScreen;
    ProgressFlags::SetFlag(u"show_items", true);
  } else if (navBar) {
    const AsciiObject* shown = navBar->activeScreen.get();
    // Testing shown first matters: without it a bar with no active screen would match a
    // workstation screen that does not exist, since both pointers are null.
    if (shown && shown == workstationScreen.get()) destination = S::WorkstationScreen;
    if (shown && shown == itemScreen.get()) destination = S::ItemScreen;
    if (shown && shown == customQuestsScreen.get()) destination = S::CustomQuests;
  }
  // A quest's own completion may have set a tab's flag (virovova valley opens the items): the
  // tab shows on the way back, not only after the next load.
  UpdateNavBarForProgressFlags();

  switch (currentState_) {
    case S::SequentialPopupRewards:
    case S::Playing:
    case S::PlayingOutroDialog:
    case S::HeadDroppingDeath:
    case S::PlayChoiceDialog:
    case S::PlayPaused:
      // The save is made at the fade's blank.
      savePending = true;
      TransitionToState(destination);
      break;
    default:
      // From a state outside play the destination is set at once, without a fade, and this branch
      // requests no save.
      SetState(destination);
      break;
  }
}

// Ends the run without completing it: no rewards, times or star increase. The level is told last,
// after EndQuest has chosen the destination.
void GameStates::LeaveQuest() {
  Utils::Log(u"Leave Quest");
  EndQuest(true);
  if (level) level->Leave();
}

// Called from the play tic once the level is complete and the hero is idle. It has three outcomes:
// complete the quest and replay it through the ouroboros loop, show the banner and pause so the
// player can choose, or complete it directly.
void GameStates::CompletionDecision() {
  const QuestPtr quest = RunningQuest();
  if (!quest) return;
  const std::u16string id = IdOf(*quest);
  QuestController* quests = QuestController::singleton();
  const int32_t L = quest->level;
  const int32_t M = MaxStarDifficulty();
  const int32_t A = quests ? quests->GetAspiringStarDifficulty(id) : 0;
  const int32_t S_ = quests ? quests->GetStarDifficultyForQuest(id) : 0;
  // An outro still to be shown rules out the loop, because CompleteQuest would then stop at the
  // outro instead of ending the run.
  const bool outroToShow = HasOutro(*quest) && !(quests && quests->HasCompleted(*quest));
  const bool loop = level && level->levelComplete && OuroborosWeapon::IsEnabled() && !outroToShow &&
                    previousState != S::OuroborosPlayTransition;

  // The loop gives way when this run can still matter for the stars. With M = 10, L = 5 and S_ = 5
  // the difficulty can rise, so there is no loop; with S_ = 7 the run loops. At L = M = 10 it
  // loops if A is 11, recorded by an earlier finish, and does not if A is 0.
  if (loop && L >= 3 && !((L < M && L == S_) || (L == M && A <= L))) {
    // CompleteQuest does not cleanse the hero as EndQuest(bool) does, so it is done here, for runs
    // up to level 10.
    if (L <= 10 && hero) hero->Cleanse();
    CompleteQuest(true);
    OuroborosWeapon::questToReplay = quest;
    // This fade replaces the one EndQuest started; its pending save is made at this blank.
    ShowSoulstoneScreen(SoulstoneScreen::Type::OuroborosStone, S::OuroborosPlayTransition);
  } else if (ProgressFlags::GetFlag(u"show_items")) {
    // The quest is not completed yet on this path; the run stays paused behind the banner until
    // the player decides.
    ShowCompletionBanner(*quest);
    Pause();
  } else {
    CompleteQuest(true);
  }
}

// Five difficulties per level of the star stone, so level 2 gives 10; without a stone the limit is
// 5. The product is formed unsigned, so an absurd level wraps instead of causing signed overflow.
int32_t GameStates::MaxStarDifficulty() {
  const Inventory* inventory = Inventory::instance();
  const auto stone = inventory ? inventory->GetFirstItemWithId(u"star_stone") : nullptr;
  return stone ? static_cast<int32_t>(5u * static_cast<uint32_t>(stone->level)) : 5;
}

// Tries to raise the quest to one above its current star difficulty. Depending on the state this
// happens now or waits in a single pending slot; beyond the limit the wish is recorded instead.
// Without a star stone nothing happens.
void GameStates::ScheduleIncreaseStarForQuest(std::u16string_view questId) {
  if (!Inventory::HasItemById(u"star_stone")) return;
  QuestController* quests = QuestController::singleton();
  if (!quests) return;
  const int32_t n = quests->GetStarDifficultyForQuest(questId) + 1;
  if (n <= MaxStarDifficulty() && quests->HasQuestByIdAndDifficulty(questId, n)) {
    quests->RemoveAspiringStarDifficulty(questId);
    const int s = static_cast<int>(currentState_);
    // In these four states, given by their numeric values, the increase is applied straight away
    // and leaves the pending slot untouched.
    if (s == 19 || s == 21 || s == 22 || s == 26) {
      IncreaseStarDifficultyForQuestNow(n, questId);
      return;
    }
    // There is one slot, so an older pending increase is applied before the new one takes its
    // place; otherwise it would be lost. Its id is copied first because reset destroys the stored
    // string.
    if (quests->pendingIncreaseStarForQuestId) {
      const std::u16string pendingId = *quests->pendingIncreaseStarForQuestId;
      quests->pendingIncreaseStarForQuestId.reset();
      IncreaseStarDifficultyForQuestNow(quests->pendingIncreaseStarDifficultyForQuest, pendingId);
    }
    quests->pendingIncreaseStarForQuestId = std::u16string(questId);
    quests->pendingIncreaseStarDifficultyForQuest = n;
  } else if (n > 5) {
    quests->SetAspiringStarDifficulty(questId, n);
  }
}

void GameStates::IncreaseStarDifficultyForQuestNow(int32_t difficulty, std::u16string_view questId) {
  QuestController* quests = QuestController::singleton();
  if (!quests) return;
  const engine::DateTime release = quests->GetReleaseDateForQuestByIdAndDifficulty(questId, difficulty);
  const engine::DateTime today = DateWrapper::Today();
  // MinValue stands for a quest without a release date. A release date of today passes, since the
  // test is strictly greater; a later one leaves both the stored difficulty and the row unchanged.
  if (release != engine::DateTime::MinValue() && release > today) {
    Utils::Log(u"Aborted star difficulty increase for " + std::u16string(questId) + u"_" +
               ToText(difficulty) + u", because new difficulty is not yet released. Release: " +
               DateText(release) + u". Today: " + DateText(today));
    return;
  }
  quests->SetStarDifficultyForQuest(difficulty, questId);
  if (!questScreen) return;
  for (QuestRow* row : questScreen->QuestRows()) {
    if (row->data && IdOf(*row->data) == questId) {
      row->SetStarDifficulty(difficulty, true);
      break;
    }
  }
}

// Steps the stars down by one and clears the completions at the old and the new level. From 3 it
// sets 2 and clears the keys ending in 3 and 2; from 1 it sets 0 and clears the key ending in 1
// and the plain id; at 0 it clears just the plain id.
void GameStates::DecreaseStarDifficultyForQuestNow(const Data::Quest& questData) {
  QuestController* quests = QuestController::singleton();
  if (!quests) return;
  const std::u16string id = IdOf(questData);
  const int32_t d = quests->GetStarDifficultyForQuest(id);
  if (d > 0) IncreaseStarDifficultyForQuestNow(d - 1, id);
  // By completion key, so that level 0 is the plain id (a "0" after it names no completion).
  quests->MarkAsIncomplete(CompletionKeyAt(id, d));
  if (d > 0) quests->MarkAsIncomplete(CompletionKeyAt(id, d - 1));
}

void GameStates::ShowCompletionBanner(const Data::Quest& quest) {
  const std::u16string nameId = quest.Name().value_or(IdOf(quest));
  const std::u16string name = Te::xt(nameId);
  // The gender is looked up by the name's text id, not by the translated name, and picks the
  // matching form of the completion message.
  const bool female = Te::IsFemale(nameId);
  ShowBanner(name, Te::xt(female ? u"tid_location_complete_f" : u"tid_location_complete_m"));
}

void GameStates::ShowBanner(std::u16string_view message1, std::u16string_view message2) {
  if (message1.empty() || !bannerSplash) return;
  bannerSplash->Setup(message1, message2);
  bannerSplash->Play();
}

// Runs before the hit is applied and takes over when it would kill the hero: the damage is
// cancelled and the death state is entered instead. Hits on other characters and hits the hero
// survives pass through unchanged.
void GameStates::HandleOnCharacterGoingToTakeDamage(Character* character, Damage& damage) {
  Hero* h = hero.get();
  if (!h || character != h) return;
  int64_t lethal = HitpointsOf(*h);
  bool pure = false;
  for (const std::u16string& tag : damage.tags) pure = pure || tag == u"pure";
  if (!pure) {
    // A broken armour reads -1; it shields nothing, so it does not lower the threshold either.
    const float armor = h->Armor > 0 ? h->Armor : 0.0f;
    // Armour is rounded up and added to the hitpoints: 10 hitpoints and 2.3 armour give a
    // threshold of 13, so 12 damage passes on and 13 is lethal. Pure damage ignores armour, and
    // its threshold here would be 10.
    lethal += static_cast<int64_t>(std::ceil(static_cast<double>(armor)));
  }
  if (damage.amount < lethal) return;
  if (!level || !level->questData) return;
  // With the amount at 0 the hit takes no hitpoints, so the hero object is still usable while the
  // death scene draws at its position. The experience of the run is forfeited.
  damage.amount = 0;
  level->XpEarned = 0;
  const Character* owner = damage.Owner.get();
  AnalyticsMacros::Died(IdOf(*level->questData), level->questData->level, owner ? owner->id : u"unknown");
  SetState(S::HeadDroppingDeath);
}

void GameStates::TryToSaveProgress() {
  const GameConfig* config = GameConfig::singleton();
  if (config && config->expoBoothMode()) return;
  if (!LOAD_AND_SAVE_PROGRESS || SaveLoading::isLoading) return;
  const int n = static_cast<int>(currentState_);
  // States numbered up to 13 do not save, with 9 as the exception.
  if (n == 1 || (n <= 13 && n != 9)) return;
  // Once an error has been reported nothing is saved for the rest of the run.
  if (ExceptionHandlingUI::HasErrors()) return;
  // The script storage is written first, then the game's own save.
  if (ZidaRaderController* host = ZidaRaderController::singleton()) host->SaveStorage();
  GameSave::Save();
}

// Makes the save EndQuest asked for. The flag is cleared before the attempt, so one request leads
// to one attempt, and a save refused by TryToSaveProgress is not tried again until something sets
// the flag anew.
void GameStates::UpdateSave() {
  if (!savePending) return;
  savePending = false;
  TryToSaveProgress();
}

void GameStates::HandleCustomQuestCompleted(
    const std::shared_ptr<Data::CustomQuestInstance>& /*questInstance*/) {
  TryToSaveProgress();
}

void GameStates::HandleOfflineFarmSelected(const QuestPtr& /*questData*/, int32_t /*difficulty*/) {
  // Progress is saved before the transition starts, and the offline farm mark is set before
  // ShowSoulstoneScreen so that it is in place when the scene begins.
  TryToSaveProgress();
  HideMouse();
  if (soulstoneScreen) soulstoneScreen->isOfflineFarmTransition = true;
  ShowSoulstoneScreen(SoulstoneScreen::Type::OuroborosStone, S::OuroborosMainMenuTransition);
}

bool GameStates::AreAdsLoaded() {
  if (AdsWrapper::IsReady()) return true;
  // No ads on this desktop: the usual answer, not a fault.
  Utils::Log(u"Ads are not loaded, skipping treasure upgrade offer.");
  return false;
}

}  // namespace glyphrun
