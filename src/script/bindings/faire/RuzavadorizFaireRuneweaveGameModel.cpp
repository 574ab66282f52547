// The fair mini-game's game model.
#include "script/bindings/faire/RuzavadorizFaireRuneweaveGameModel.h"

#include <cmath>
#include <limits>

#include "content/faire/RuzavadorizFaireRuneweaveGame.h"
#include "engine/Input.h"
#include "engine/KeyCode.h"
#include "render/input/AsciiLiveEdit.h"
#include "script/bindings/editor/ZidaraderInputProvider.h"

namespace glyphrun {

using Game = RuzavadorizFaireRuneweaveGame;

int32_t RuzavadorizFaireRuneweaveGameModel::GetOptionalScore(const Args& arguments) {
  if (arguments.empty()) return 0;
  const Value& first = arguments[0];
  if (first.IsInt()) return first.AsInt();
  if (!first.IsFloat()) return 0;
  // Under the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
  const double rounded = std::nearbyint(static_cast<double>(first.AsFloat()));
  // Tested before the limits: comparisons with NaN are false, so it would slip past both and reach
  // the cast.
  if (std::isnan(rounded)) return 0;
  // Converting a double outside the int32_t range is undefined, so both ends are cut off first;
  // infinities end here too. A double holds both limits exactly.
  if (rounded <= static_cast<double>(std::numeric_limits<int32_t>::min()))
    return std::numeric_limits<int32_t>::min();
  if (rounded >= static_cast<double>(std::numeric_limits<int32_t>::max()))
    return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(rounded);
}

void RuzavadorizFaireRuneweaveGameModel::AttachInput(ZidaraderInputProvider* provider) {
  SetInputProvider(provider);
  // The host attaches again at each start, so the old subscription is dropped first. A null
  // provider leaves Escape unwatched.
  escapeSubscription_.Unsubscribe();
  if (!provider) return;
  // A frame's key-down would be missed by a tic that does not fall on it: every frame is seen.
  escapeSubscription_ = provider->OnPostUpdate.SubscribeScoped([this] {
    if (!AsciiLiveEdit::IsActive() && engine::Input::GetKeyDown(engine::KeyCode::Escape)) escapeSeen_ = true;
  });
}

// Moves the Escape seen since the last tic into this one and starts afresh. Several presses
// between two tics count as one, and the answer stays the same however often the program reads its
// keys within the tic.
void RuzavadorizFaireRuneweaveGameModel::HandleSimulationTic() {
  ZidaRaderGameModel::HandleSimulationTic();
  escapeThisTic_ = escapeSeen_;
  escapeSeen_ = false;
}

std::u16string RuzavadorizFaireRuneweaveGameModel::GetKeyInput() {
  std::u16string words = ZidaRaderGameModel::GetKeyInput();
  if (!escapeThisTic_) return words;
  // The base model gives a single space for no input; it is emptied here so the added words do not
  // follow a stray space.
  keyInput_ = words == u" " ? std::u16string() : words;
  // Adds only the words that are not there yet: with Escape, "left back" becomes "left back
  // backBegin", and no input becomes "back backBegin".
  for (const std::u16string_view word : {u"back", u"backBegin"}) {
    bool listed = false;
    // Compares whole words, so "backBegin" is not taken for "back". In "left back" the words start
    // at 0 and 5, and the next start, 10, is past the size of 9. An empty text gets one harmless
    // pass.
    for (size_t at = 0; at <= keyInput_.size();) {
      const size_t end = std::min(keyInput_.find(u' ', at), keyInput_.size());
      listed = listed || std::u16string_view(keyInput_).substr(at, end - at) == word;
      at = end + 1;
    }
    if (listed) continue;
    if (!keyInput_.empty()) keyInput_ += u' ';
    keyInput_ += word;
  }
  return keyInput_;
}

std::u16string RuzavadorizFaireRuneweaveGameModel::GetCurrentLocation() {
  return std::u16string(Game::LocationId);
}
std::u16string RuzavadorizFaireRuneweaveGameModel::GetCurrentLocationID() {
  return std::u16string(Game::LocationId);
}
std::u16string RuzavadorizFaireRuneweaveGameModel::GetCurrentLocationName() {
  return std::u16string(Game::LocationName);
}
int32_t RuzavadorizFaireRuneweaveGameModel::GetCurrentLocationStars() {
  return 0;
}
// UpdateTic sets this before each run: 1 in the first tic, and 0 again once the play is cleared.
int32_t RuzavadorizFaireRuneweaveGameModel::GetTotalTime() {
  return CurrentTotalTime;
}

// The host's callback only notes the request, so the program goes on to the end of its tic.
Runeweave::Value RuzavadorizFaireRuneweaveGameModel::LeaveLocation(Args& /*args*/, Ctx& /*ctx*/) {
  if (onLeaveRequested) onLeaveRequested();
  return Value();
}

// There is nothing to come back to from a pause here, so pausing ends the play as well.
Runeweave::Value RuzavadorizFaireRuneweaveGameModel::PauseLocation(Args& args, Ctx& ctx) {
  return LeaveLocation(args, ctx);
}

// Passed on at once, during the run, so several calls in one tic are each reported.
Runeweave::Value RuzavadorizFaireRuneweaveGameModel::FaireNewScore(Args& args, Ctx& /*ctx*/) {
  if (onNewScore) onNewScore(GetOptionalScore(args));
  return Value();
}

// These calls are accepted and ignored, so a program that makes them carries on without an error.
void RuzavadorizFaireRuneweaveGameModel::Equip(const std::u16string&) {}
void RuzavadorizFaireRuneweaveGameModel::EquipLeft(const std::u16string&) {}
void RuzavadorizFaireRuneweaveGameModel::EquipRight(const std::u16string&) {}
void RuzavadorizFaireRuneweaveGameModel::EquipFaerie(const std::u16string&) {}
void RuzavadorizFaireRuneweaveGameModel::EquipLoadout(int32_t) {}
void RuzavadorizFaireRuneweaveGameModel::ActivateAbility(const std::u16string&) {}
void RuzavadorizFaireRuneweaveGameModel::Brew(const std::u16string&) {}

}  // namespace glyphrun
