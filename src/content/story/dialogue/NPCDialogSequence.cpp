/*
 * Folds every kind of addition into one queued record and hands the records out one per Next call.
 * Pause, animation, sound, line and callback share that record, so Next tests only which parts are
 * set. The pause countdown and the playing sound outlive a call, and both must be carried from one
 * step to the next.
 */
#include "content/story/dialogue/NPCDialogSequence.h"

#include <utility>

#include "foundation/Te.h"
#include "render/audio/Sfx.h"
#include "render/audio/SfxController.h"
#include "render/sprites/AsciiAnimation.h"

namespace glyphrun {

void NPCDialogSequence::Add(AsciiAnimation* anm, std::optional<std::u16string> sfxId,
                            std::optional<std::u16string> dialogMessage, Callback callback) {
  Push({0, engine::Handle<AsciiAnimation>(anm), std::move(sfxId), std::move(dialogMessage), std::move(callback)});
}

void NPCDialogSequence::Add(std::optional<std::u16string> dialogMessage, Callback callback) {
  Push({0, {}, std::nullopt, std::move(dialogMessage), std::move(callback)});
}

void NPCDialogSequence::Add(std::optional<std::u16string> sfxId, std::optional<std::u16string> dialogMessage,
                            Callback callback) {
  Push({0, {}, std::move(sfxId), std::move(dialogMessage), std::move(callback)});
}

void NPCDialogSequence::AddCallback(Callback callback) { Push({0, {}, std::nullopt, std::nullopt, std::move(callback)}); }

void NPCDialogSequence::AddDelay(int32_t frameCount) {
  if (frameCount > 0) Push({frameCount, {}, std::nullopt, std::nullopt, {}});
}

void NPCDialogSequence::Clear() {
  steps_.clear();
  delayRemainingFrames = 0;
}

NPCDialogSequence::StepReturnData NPCDialogSequence::Next() {
  StepReturnData result;
  // Emptiness first: a pause as the last step does not hold the end back.
  if (steps_.empty()) {
    result.hasEnded = true;
    return result;
  }
  if (delayRemainingFrames >= 1) {
    --delayRemainingFrames;
    return result;
  }
  // Moved out and popped before its callback runs, so a callback that clears the queue cannot
  // destroy the step being played.
  Step step = std::move(steps_.front());
  steps_.pop_front();
  delayRemainingFrames = step.delay;
  result.animation = step.animation.get();
  if (step.sfx) {
    // Only a step with its own sound cuts the previous one; silent steps let it ring on.
    if (Sfx* playing = currentSfx.get()) playing->Stop();
    SfxController* sfx = SfxController::singleton();
    currentSfx = sfx ? sfx->Play(*step.sfx, true, 0) : engine::Handle<Sfx>();
  }
  if (step.dialog) {
    // Lines starting with tid_ go through the text lookup; others are shown as written.
    result.message = step.dialog->starts_with(u"tid_") ? Te::xt(*step.dialog) : *step.dialog;
  }
  // May clear and refill this queue.
  if (step.callback) step.callback();
  return result;
}

}  // namespace glyphrun
