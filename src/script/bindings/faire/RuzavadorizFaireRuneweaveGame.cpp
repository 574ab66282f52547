// The fair's mini-game host: its machine, its plays and the switches it keeps around each play.
#include "content/faire/RuzavadorizFaireRuneweaveGame.h"

#include "script/runtime/Executable.h"
#include "script/runtime/Machine.h"
#include "script/storage/RuneweaveStorage.h"

namespace glyphrun {

RuzavadorizFaireRuneweaveGame::RuzavadorizFaireRuneweaveGame(
    FinishedCallback finished, std::shared_ptr<Runeweave::RuneweaveStorage> store, ScoreCallback newScore)
    : onFinished(std::move(finished)), onNewScore(std::move(newScore)), storage(std::move(store)) {}

RuzavadorizFaireRuneweaveGame::~RuzavadorizFaireRuneweaveGame() = default;

bool RuzavadorizFaireRuneweaveGame::IsReady(std::u16string_view scriptName) const {
  return IsLoaded(scriptName);
}
bool RuzavadorizFaireRuneweaveGame::IsLoaded(std::u16string_view scriptName) const {
  return main && loadedScriptName == scriptName;
}
void RuzavadorizFaireRuneweaveGame::Preload(std::u16string_view) {}
bool RuzavadorizFaireRuneweaveGame::Start(std::u16string_view) {
  return false;
}
void RuzavadorizFaireRuneweaveGame::UpdateTic() {}
void RuzavadorizFaireRuneweaveGame::RequestStop() {
  stopRequested = true;
}
void RuzavadorizFaireRuneweaveGame::Stop(bool) {
  isRunning = false;
}
void RuzavadorizFaireRuneweaveGame::Dispose() {
  isDisposed = true;
}

RuzavadorizFaireRuneweaveGame::RuntimeState RuzavadorizFaireRuneweaveGame::RuntimeState::Capture() {
  RuntimeState state;
  state.captured = true;
  return state;
}
void RuzavadorizFaireRuneweaveGame::RuntimeState::SuspendRuneweaveContexts() {}
void RuzavadorizFaireRuneweaveGame::RuntimeState::Restore() {
  captured = false;
}
void RuzavadorizFaireRuneweaveGame::RuntimeState::RestoreAmbient() const {}

}  // namespace glyphrun
