// The registry of the running game and the sounds of actors.
#include "actors/ActorRun.h"

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "render/audio/SfxController.h"

namespace glyphrun::ActorRun {

// Holds the one set of callbacks through which model code reaches the running game. The functions
// below fetch it, test the slot they need and then call it, because calling an empty std::function
// throws. Questions fall back to null, false, zero or None, and requests are dropped without a
// word. The registry is built on the first call and handed out by plain reference, so whoever
// installs the game fills the same object that everyone reads.
Game& Running() {
  static Game game;
  return game;
}

// The state slot alone stands for the whole registry: one that fills other slots but not this one
// counts as no game.
bool HasGame() { return static_cast<bool>(Running().state); }

// Null can mean an empty slot or a slot that answered null, so callers can't tell the two apart
// and must test the result.
Hero* TheHero() {
  const Game& g = Running();
  return g.hero ? g.hero() : nullptr;
}

Level* TheLevel() {
  const Game& g = Running();
  return g.level ? g.level() : nullptr;
}

std::shared_ptr<Data::Quest> RunningQuest() {
  const Game& g = Running();
  return g.runningQuest ? g.runningQuest() : nullptr;
}

std::shared_ptr<Data::Quest> ParentQuest() {
  const Game& g = Running();
  return g.parentQuest ? g.parentQuest() : nullptr;
}

GameStateId State() {
  const Game& g = Running();
  // An empty slot gives the same None that the slot itself could answer, so use HasGame to learn
  // whether a game is installed.
  return g.state ? g.state() : GameStateId::None;
}

bool IsPlaying() {
  const Game& g = Running();
  // The slot is tested first and && stops there when it is empty, so the answer is false without a
  // call.
  return g.isPlaying && g.isPlaying();
}

bool CanCustomQuestInvokeScriptCallbacks() {
  const Game& g = Running();
  return g.canCustomQuestInvokeScriptCallbacks && g.canCustomQuestInvokeScriptCallbacks();
}

int32_t TotalTime() {
  const Game& g = Running();
  return g.totalTime ? g.totalTime() : 0;
}

std::pair<int32_t, int32_t> GridSize() {
  const Game& g = Running();
  // The pair's type is written out because a bare {0, 0} can't be a branch of the conditional
  // operator. Callers that divide by the size must allow for zero.
  return g.gridSize ? g.gridSize() : std::pair<int32_t, int32_t>{0, 0};
}

AsciiRenderProcedural* TheRenderer() {
  const Game& g = Running();
  return g.renderer ? g.renderer() : nullptr;
}

engine::Event<>* EndQuestEvent() {
  const Game& g = Running();
  return g.endQuest ? g.endQuest() : nullptr;
}

// This and the requests below give no sign of whether anything was done; a caller that depends on
// the effect should ask HasGame first.
void CompleteQuest() {
  if (const Game& g = Running(); g.completeQuest) g.completeQuest();
}

void StartQuest(const std::shared_ptr<Data::Quest>& quest, bool subQuest) {
  if (const Game& g = Running(); g.startQuest) g.startQuest(quest, subQuest);
}

void SetUserCanLeaveQuest(bool canLeave) {
  if (const Game& g = Running(); g.setUserCanLeaveQuest) g.setUserCanLeaveQuest(canLeave);
}

void ScheduleXpDialog() {
  if (const Game& g = Running(); g.scheduleXpDialog) g.scheduleXpDialog();
}

// The id is passed on as a view, so a slot that keeps it beyond the call has to copy the text.
void ShowShop(std::u16string_view shopId) {
  if (const Game& g = Running(); g.showShop) g.showShop(shopId);
}

void ShowMouse(bool shown) {
  if (const Game& g = Running(); g.showMouse) g.showMouse(shown);
}

void TryToSaveProgress() {
  if (const Game& g = Running(); g.tryToSaveProgress) g.tryToSaveProgress();
}

void UpdateNavBarForProgressFlags() {
  if (const Game& g = Running(); g.updateNavBarForProgressFlags) g.updateNavBarForProgressFlags();
}

void RefreshItemScreen() {
  if (const Game& g = Running(); g.refreshItemScreen) g.refreshItemScreen();
}

// Sounds go through the sound controller and not the registry, so they can play even when no game
// is installed.
void PlaySfx(std::u16string_view sfxId) {
  if (sfxId.empty()) return;
  if (SfxController* sfx = SfxController::singleton()) (void)sfx->Play(sfxId);
}

// Gives text such as "Gate (WayPoint)" for an object named Gate. A component whose object can't be
// reached throws while the name is read; the type alone is then returned, so that writing a log
// line does not itself fail.
std::u16string ObjectText(const engine::Component& component) {
  try {
    return engine::Utf8ToUtf16(component.gameObject().name + " (" + component.TypeName() + ")");
  } catch (const engine::NullReferenceError&) {
    return u"(" + engine::Utf8ToUtf16(component.TypeName()) + u")";
  }
}

}  // namespace glyphrun::ActorRun
