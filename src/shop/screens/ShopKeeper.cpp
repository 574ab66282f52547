// The shopkeeper's states, their entry actions, its tics, its queued scenes and its drawing.
#include "shop/screens/ShopKeeper.h"

#include <algorithm>

#include "content/screens/NPCDialogBubble.h"
#include "content/screens/credits/CreditsTextSlide.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "foundation/HeroSettings.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "game/GameStates.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "items/ItemFactory.h"
#include "render/audio/MusicController.h"
#include "render/audio/Sfx.h"
#include "render/audio/SfxController.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/DialogButton.h"
#include "ui/ModalFade.h"
#include "ui/PlayChoiceDialog.h"
#include "ui/SequentialPopupManager.h"
#include "ui/UiFields.h"
#include "ui/screens/items/ItemFoundDialog.h"

namespace glyphrun {

namespace {

using S = ShopKeeper::State;

// Runs the shopkeeper as a state machine: SetState performs a state's entry actions, and
// UpdateTic, the bubble's close or a dialog's callback moves it on. Fixed scenes mostly step
// through neighbouring State values, while queued scenes fill dialogSequence first and then sit in
// GenericQueuedDialog, taking one step at a time until the queue is empty. The last clip queued
// decides how the figure leaves. ReadFields stores the paths that Awake resolves, so it has to run
// before Awake, and both before a scene starts. Draw picks what to show from the current state and
// clip.
constexpr const char* ANIMATION_FIELDS[20] = {
    "slideInAnm",     "greetingsAnm",     "fingerUpAnm",      "sleeveSlideAnm", "showBookAnm",
    "slideOutAnm",    "giveBookAnm",      "bookGivenAnm",     "hideSleeveAnm",  "hideArmUpAnm",
    "noArmSlideOutAnm", "showStaffAnm",   "staffSlideOutAnm", "slideOutLeftAnm", "blank1SecAnm",
    "bfgShowAnm",     "bfgIdleAnm",       "bfgSleeveDropAnm", "showLollipopAnm", "slideOutLollipopAnm"};

void PlaySfx(std::u16string_view id) {
  if (SfxController* sfx = SfxController::singleton()) (void)sfx->Play(id, true, 0);
}

}  // namespace

void ShopKeeper::ReadFields(const engine::TemplateFields& f) {
  AsciiObject::ReadFields(f);
  for (int i = 0; i < 20; ++i) animationPaths_[i] = ReadPathField(f, ANIMATION_FIELDS[i]);
  introSlidePath_ = ReadPathField(f, "introSlide");
  dialogBubblePrefab = engine::Utf16ToUtf8(f.String("dialogBubblePrefab", engine::Utf8ToUtf16(dialogBubblePrefab)));
  figureOffsetX = f.Int("figureOffsetX", figureOffsetX);
  figureOffsetY = f.Int("figureOffsetY", figureOffsetY);
  dialogPosX = f.Int("dialogPosX", dialogPosX);
  dialogPosY = f.Int("dialogPosY", dialogPosY);
  dialogMouthPosX = f.Int("dialogMouthPosX", dialogMouthPosX);
  dialogMouthPosY = f.Int("dialogMouthPosY", dialogMouthPosY);
}

void ShopKeeper::Awake() {
  AsciiObject::Awake();
  // This order must match ANIMATION_FIELDS entry by entry: a slot out of place would get another
  // clip without an error, as all twenty have the same type. A new clip needs a place in both
  // arrays, a larger animationPaths_ and higher loop limits here and in ReadFields.
  engine::Handle<AsciiAnimation>* slots[20] = {
      &slideInAnm,     &greetingsAnm,     &fingerUpAnm,      &sleeveSlideAnm,  &showBookAnm,
      &slideOutAnm,    &giveBookAnm,      &bookGivenAnm,     &hideSleeveAnm,   &hideArmUpAnm,
      &noArmSlideOutAnm, &showStaffAnm,   &staffSlideOutAnm, &slideOutLeftAnm, &blank1SecAnm,
      &bfgShowAnm,     &bfgIdleAnm,       &bfgSleeveDropAnm, &showLollipopAnm, &slideOutLollipopAnm};
  for (int i = 0; i < 20; ++i) *slots[i] = ResolveChild<AsciiAnimation>(*this, ANIMATION_FIELDS[i], animationPaths_[i]);
  introSlide = ResolveChild<CreditsTextSlide>(*this, "introSlide", introSlidePath_);
  engine::GameObject* made = engine::Templates::Instantiate(dialogBubblePrefab, &gameObject().transform());
  dialogBubble = engine::Handle<NPCDialogBubble>(made ? made->GetComponent<NPCDialogBubble>() : nullptr);
  if (NPCDialogBubble* bubble = dialogBubble.get()) {
    // One subscription serves all scenes; HandleBubbleDone looks at currentState to know which
    // line was closed.
    bubble->OnDone.Subscribe(this, [this] { HandleBubbleDone(); });
  } else {
    Utils::LogError("ShopKeeper: no speech bubble at " + dialogBubblePrefab + "; the keeper stays silent.");
  }
}

ModalFade* ShopKeeper::Fade() const {
  return GetComponent<ModalFade>();
}

void ShopKeeper::ShowModalFade(bool jumpToTargetOpacity) {
  ModalFade* fade = Fade();
  if (!fade) return;
  fade->SetActive(true);
  if (jumpToTargetOpacity) fade->JumpToTargetOpacity();
}

void ShopKeeper::HideModalFade() {
  if (ModalFade* fade = Fade()) fade->SetActive(false);
}

// ---- Scenes.

void ShopKeeper::ActivateIntro() {
  ShowModalFade(true);
  // Seven tics pass with no figure before the first text; the intro then runs through states 1 to
  // 8 in order and ends at DoneIntro.
  SetState(S::Waiting);
}

void ShopKeeper::ActivateReward() {
  ShowModalFade(false);
  // After fifteen tics states 10 to 13 follow, the step from 12 to 13 being made by the item
  // pop-up instead of the bubble.
  SetState(S::RewardSlideInWait);
}

void ShopKeeper::ActivateBigHead() {
  ShowModalFade(true);
  // The lines, states 15 to 19, lead by plus one into 20, NoArmSlideOut, so that state has to stay
  // directly after BigHead5.
  SetState(S::BigHeadSlideIn);
}

std::u16string ShopKeeper::WithName(const char16_t* tid) {
  // The hero's name is filled in while the scene is being queued, so a name changed during the
  // scene would not show.
  return Format(Te::xt(tid), HeroSettings::name);
}

void ShopKeeper::Line(const engine::Handle<AsciiAnimation>& anm, const char16_t* sfx, const std::u16string& message,
                      NPCDialogSequence::Callback callback) {
  // A null sfx or an empty message becomes an empty optional. The message tells the two kinds of
  // step apart later: with text a step waits for the bubble, without text for the clip.
  std::optional<std::u16string> sound;
  if (sfx) sound = std::u16string(sfx);
  std::optional<std::u16string> text;
  if (!message.empty()) text = message;
  // The queue gets the raw pointer as it is now, so Awake must have resolved the clips before. A
  // step with a null one leaves the current clip in place.
  dialogSequence.Add(anm.get(), sound, text, std::move(callback));
}

void ShopKeeper::StartQueuedScene() {
  ShowModalFade(false);
  dialogSequence.Clear();
  // A clip left over from the scene before would otherwise choose the exit if this scene queued no
  // clip of its own.
  lastQueuedAnimation_ = {};
}

void ShopKeeper::ActivateLoyalCustomer() {
  StartQueuedScene();
  const engine::Handle<AsciiAnimation> none;
  Line(slideInAnm, nullptr, u"");
  Line(none, TALK_INTRO, u"tid_shopkeeper_14");
  Line(greetingsAnm, TALK_INTRO, u"tid_shopkeeper_15");
  Line(none, TALK_INTRO, u"tid_shopkeeper_16");
  Line(fingerUpAnm, TALK_REWARD, u"tid_shopkeeper_17");
  Line(hideArmUpAnm, TALK_REWARD, u"tid_shopkeeper_18");
  PlayDialogSequence();
}

// Adds its lines behind those the caller has queued and starts playing, so it must be the caller's
// last call. The last clip is showStaffAnm, which makes the scene leave through StaffSlideOut.
void ShopKeeper::OfferTheStaff() {
  const engine::Handle<AsciiAnimation> none;
  Line(hideArmUpAnm, TALK_INTRO, u"tid_shopkeeper_24");
  Line(showStaffAnm, TALK_INTRO, u"tid_shopkeeper_25");
  // The callback only records the offer. The buttons appear when the bubble waits for a skip, and
  // tid_shopkeeper_28 follows once the button is pressed.
  Line(none, TALK_INTRO, u"tid_shopkeeper_26",
       [this] { SchedulePlayerChoice(u"", u"tid_shopkeeper_27", engine::KeyCode::Return); });
  Line(none, TALK_INTRO, u"tid_shopkeeper_28");
  PlayDialogSequence();
}

void ShopKeeper::ActivateGhostSlayer_Case1_Intro(int32_t defeatedAntCount) {
  StartQueuedScene();
  const engine::Handle<AsciiAnimation> none;
  Line(slideInAnm, nullptr, u"");
  Line(none, TALK_INTRO, WithName(u"tid_shopkeeper_19"));
  Line(none, TALK_INTRO, Format(Te::xt(u"tid_shopkeeper_20"), defeatedAntCount));
  Line(greetingsAnm, TALK_INTRO, u"tid_shopkeeper_21");
  Line(none, TALK_INTRO, u"tid_shopkeeper_22");
  Line(fingerUpAnm, TALK_INTRO, u"tid_shopkeeper_23");
  OfferTheStaff();
}

void ShopKeeper::ActivateGhostSlayer_Case2_Reminder() {
  StartQueuedScene();
  const engine::Handle<AsciiAnimation> none;
  Line(slideInAnm, nullptr, u"");
  Line(none, TALK_INTRO, WithName(u"tid_shopkeeper_29"));
  Line(greetingsAnm, TALK_INTRO, u"tid_shopkeeper_30");
  Line(fingerUpAnm, TALK_INTRO, u"tid_shopkeeper_31");
  Line(sleeveSlideAnm, TALK_INTRO, u"tid_shopkeeper_32");
  Line(hideSleeveAnm, TALK_INTRO, u"tid_shopkeeper_33");
  Line(none, TALK_INTRO, u"tid_shopkeeper_34");
  Line(showStaffAnm, TALK_INTRO, u"tid_shopkeeper_35");
  PlayDialogSequence();
}

void ShopKeeper::ActivateGhostSlayer_Case3_SkippedCases1n2() {
  StartQueuedScene();
  const engine::Handle<AsciiAnimation> none;
  Line(slideInAnm, nullptr, u"");
  Line(none, TALK_INTRO, WithName(u"tid_shopkeeper_19"));
  Line(greetingsAnm, TALK_INTRO, u"tid_shopkeeper_30");
  Line(none, TALK_INTRO, u"tid_shopkeeper_22");
  Line(fingerUpAnm, TALK_INTRO, u"tid_shopkeeper_34");
  Line(none, TALK_INTRO, u"tid_shopkeeper_23");
  OfferTheStaff();
}

void ShopKeeper::ActivateTitanicBundle_Intro() {
  StartQueuedScene();
  const engine::Handle<AsciiAnimation> none;
  Line(slideInAnm, nullptr, u"");
  Line(greetingsAnm, TALK_INTRO, WithName(u"tid_shopkeeper_36"));
  Line(fingerUpAnm, TALK_INTRO, u"tid_shopkeeper_37");
  Line(hideArmUpAnm, TALK_INTRO, u"tid_shopkeeper_38");
  Line(slideOutLeftAnm, nullptr, u"");
  Line(blank1SecAnm, nullptr, u"");
  Line(bfgShowAnm, nullptr, u"");
  // The great blade stands tall: the bubble moves up a row and stays there.
  Line(bfgIdleAnm, nullptr, u"", [this] { dialogPosY -= 1; });
  const Inventory* inventory = Inventory::singleton();
  // Ownership is checked when the scene is queued, not when the line is reached. An owner hears
  // two lines; without the blade, or without an inventory, there is one.
  if (inventory && inventory->GetFirstItemWithId(u"blade_of_god")) {
    Line(none, TALK_INTRO, u"tid_shopkeeper_39");
    Line(none, TALK_INTRO, u"tid_shopkeeper_40");
  } else {
    Line(none, TALK_INTRO, u"tid_shopkeeper_41");
  }
  Line(none, TALK_INTRO, u"tid_shopkeeper_42");
  Line(none, TALK_INTRO, WithName(u"tid_shopkeeper_43"));
  Line(none, TALK_INTRO, u"tid_shopkeeper_44",
       [this] { SchedulePlayerChoice(u"", u"tid_shopkeeper_45", engine::KeyCode::Return); });
  Line(bfgSleeveDropAnm, nullptr, u"");
  for (const char16_t* tid : {u"tid_shopkeeper_46", u"tid_shopkeeper_47", u"tid_shopkeeper_48", u"tid_shopkeeper_49"})
    Line(none, TALK_INTRO, tid);
  PlayDialogSequence();
}

void ShopKeeper::ActivateLollipop_Intro() {
  StartQueuedScene();
  const engine::Handle<AsciiAnimation> none;
  Line(slideInAnm, nullptr, u"");
  Line(greetingsAnm, TALK_INTRO, WithName(u"tid_shopkeeper_50"));
  Line(fingerUpAnm, nullptr, u"tid_shopkeeper_51");
  Line(hideArmUpAnm, nullptr, u"tid_shopkeeper_52");
  Line(showLollipopAnm, TALK_INTRO, u"tid_shopkeeper_53");
  Line(none, nullptr, u"tid_shopkeeper_54");
  Line(none, TALK_INTRO, u"tid_shopkeeper_55");
  Line(none, nullptr, u"tid_shopkeeper_56");
  // The slide-out is part of the queue here, so NextStepGenericQueue goes straight to DoneIntro
  // instead of sliding the figure out a second time.
  Line(slideOutLollipopAnm, nullptr, u"");
  PlayDialogSequence();
}

void ShopKeeper::ActivateLollipop_Reward() {
  StartQueuedScene();
  const engine::Handle<AsciiAnimation> none;
  Line(slideInAnm, nullptr, u"");
  Line(greetingsAnm, TALK_INTRO, u"tid_shopkeeper_57");
  Line(fingerUpAnm, nullptr, u"tid_shopkeeper_58");
  Line(hideArmUpAnm, TALK_INTRO, u"tid_shopkeeper_59",
       [this] { SchedulePlayerChoice(u"", u"tid_shopkeeper_60", engine::KeyCode::Return); });
  Line(showLollipopAnm, nullptr, u"");
  Line(none, nullptr, u"tid_shopkeeper_61");
  Line(none, TALK_INTRO, u"tid_shopkeeper_62");
  // The wand is in the hero's hands as the keeper turns to go.
  Line(noArmSlideOutAnm, nullptr, u"", [] {
    Item* wand = ItemFactory::MakeItem(u"lollipop_wand");
    if (wand) {
      wand->level = 6;
      wand->signature.clear();
      if (GameStates* states = GameStates::Singleton()) (void)states->AddItemFromPickup(wand, 1, false);
    }
    PlaySfx(u"treasure_item_lost");
  });
  // After the last step the state becomes NoArmSlideOut, whose clip is already the current one, so
  // Animate doesn't play it twice; that state's 20 tics then take down the fade and finish the
  // scene.
  PlayDialogSequence();
}

// ---- States.

void ShopKeeper::Animate(const engine::Handle<AsciiAnimation>& anm) {
  // Asking for the clip that is already current leaves it running rather than restarting it. An
  // empty handle starts nothing and leaves no current clip, so Draw shows no figure.
  if (anm.get() != currentAnimation.get() && anm) {
    anm->Stop();
    anm->Play();
  }
  currentAnimation = anm;
}

void ShopKeeper::Speak(std::u16string_view text, std::u16string_view sfxId) {
  if (Sfx* playing = currentSfx.get()) playing->Stop();
  if (SfxController* sfx = SfxController::singleton()) currentSfx = sfx->Play(sfxId, true, 0);
  NPCDialogBubble* bubble = dialogBubble.get();
  if (!bubble) return;
  // The argument is a key for Te::xt, either an id or a whole sentence, so changing the wording of
  // a sentence passed here also changes its key.
  bubble->SetMessage(Te::xt(text));
  bubble->Show();
}

// Entry actions run first and currentState normally changes only at the end, so a handler called
// during them still sees the old state. Calling this with the present state runs the actions
// again, which is how the queue takes its next step.
void ShopKeeper::SetState(State s) {
  const engine::Handle<AsciiAnimation> none;
  switch (s) {
    case S::Waiting:
    case S::RewardSlideInWait:
    case S::DoneIntro:
      Animate(none);
      break;
    case S::IntroShopInterior:
      Animate(none);
      if (CreditsTextSlide* slide = introSlide.get())
        slide->SetMessage(Te::xt(u"Piles of weapons line the mushroom house's circular walls. A fireplace of whimsical flames lights the interior."));
      break;
    case S::IntroPileOfCloth:
      Animate(none);
      if (CreditsTextSlide* slide = introSlide.get())
        slide->SetMessage(Te::xt(u"A mess of old cloth, distinctly centered on the room's floor, slowly erects into a tall, hollow figure.") +
                          u"\n\n" + Te::xt(u"It rushes towards you."));
      break;
    case S::SlideIn:
      Animate(slideInAnm);
      if (MusicController* music = MusicController::singleton()) music->Play(u"shop", 0, -1);
      break;
    case S::Greetings:
      Animate(greetingsAnm);
      Speak(u"tid_shopkeeper_02", TALK_INTRO);
      break;
    case S::FingerUp:
      Animate(fingerUpAnm);
      Speak(u"If you're looking für [color=#00ffff]loot[/color], you've come to the right place.", TALK_INTRO);
      break;
    case S::SleeveSlide:
      Animate(sleeveSlideAnm);
      Speak(u"The Mushroom Forest is dangerous, full of mindless [color=#00ffff]Vigor[/color] foes. Best to gear up.", TALK_INTRO);
      break;
    case S::SpecialOfferBook:
      Animate(showBookAnm);
      Speak(u"Für meine new customers, with the purchase of any two items you get this free [color=#00ffff]Crafting Booklet[/color].",
            TALK_INTRO);
      break;
    case S::SlideOut:
      Animate(slideOutAnm);
      break;
    case S::RewardSlideIn:
      Animate(slideInAnm);
      Speak(u"No purchase is the wrong purchase, but throw enough [color=#00ffff]Poison[/color] at a problem and it tends to go away. That's meine motto.",
            TALK_REWARD);
      break;
    case S::RewardGrant:
      Animate(giveBookAnm);
      Speak(u"Glückwunsch! Here is your 'free' Gift. I have scribed some crafting tips on the [color=#00ffff]final page[/color].", TALK_REWARD);
      break;
    case S::RewardItemFound: {
      PlaySfx(u"pickup_success");
      Item* book = ItemFactory::MakeItem(u"craft_book");
      GameStates* states = GameStates::Singleton();
      SequentialPopupManager* popups = SequentialPopupManager::singleton();
      ItemFoundDialog* found = popups ? popups->itemFoundDialog.get() : nullptr;
      if (book) {
        book->level = 1;
        book->signature.clear();
        if (states) (void)states->AddItemFromPickup(book, 1, false);
      }
      // All three are needed to wait here, since the scene leaves this state only through the
      // pop-up's OnDone. The book is still handed over when just the pop-up is missing.
      if (book && states && found) {
        itemFoundDialog_ = engine::Handle<ItemFoundDialog>(found);
        itemFoundSub_ = found->OnDone.Subscribe(this, [this] { HandleItemFoundDone(); });
      } else {
        // Nothing to wait for: the scene goes on rather than hang.
        Utils::LogError("ShopKeeper: the craft book or its pop-up is missing; the reward scene goes on without it.");
        currentState = s;
        stateElapsedTics = 0;
        // The nested call makes ExitRestock the current state; running on to the end of this call
        // would put RewardItemFound back over it, hence the return.
        SetState(S::ExitRestock);
        return;
      }
      break;
    }
    case S::ExitRestock:
      Animate(bookGivenAnm);
      Speak(u"I restock the shop [color=#00ffff]every day[/color]. So make sure to check back. Thank you für your business!", TALK_REWARD);
      break;
    case S::BigHeadSlideIn:
      Animate(slideInAnm);
      break;
    case S::BigHead1:
      Speak(u"You look different than the last time I saw you.", TALK_INTRO);
      break;
    case S::BigHead2:
      Animate(greetingsAnm);
      Speak(u"Don't take this the wrong way, but your head is quite big.", TALK_INTRO);
      break;
    case S::BigHead3:
      Animate(fingerUpAnm);
      Speak(u"Wunderbar! You've gathered all the [color=#00ffff]Soul Stones[/color]? Incredible!", TALK_INTRO);
      break;
    case S::BigHead4:
      Animate(hideArmUpAnm);
      Speak(u"That explains the shortage of Bronze in Vodevorur. Volks up there are agitated.", TALK_REWARD);
      break;
    case S::BigHead5:
      Speak(u"Your secret is safe with me, but they will come looking sooner or later.", TALK_REWARD);
      break;
    case S::NoArmSlideOut:
      Animate(noArmSlideOutAnm);
      break;
    case S::StaffSlideOut:
      Animate(staffSlideOutAnm);
      break;
    case S::GenericQueuedDialog: {
      // Each entry takes one step off the queue. NextStepGenericQueue checks the count before it
      // comes here, PlayDialogSequence does not, so a scene queues its lines before it starts
      // playing.
      const NPCDialogSequence::StepReturnData step = dialogSequence.Next();
      if (step.animation) {
        const engine::Handle<AsciiAnimation> anm(step.animation);
        Animate(anm);
        // Kept apart from currentAnimation and replaced only by a step with a clip, so closing
        // lines without one don't change the exit.
        lastQueuedAnimation_ = anm;
      }
      // UpdateTic reads this flag to know what ends the step: the bubble when set, the clip when
      // not.
      isDialogActive = step.message.has_value();
      if (isDialogActive) {
        if (NPCDialogBubble* bubble = dialogBubble.get()) {
          bubble->SetMessage(*step.message);
          bubble->Show();
        }
      }
      break;
    }
    case S::PlayerChoiceButtons: {
      PlaySfx(u"prompt_choice");
      if (PlayChoiceDialog* dialog = ChoiceDialog()) {
        const Choice c = choice_.value_or(Choice{});
        dialog->SetupText(c.text, Te::xt(c.label), c.key);
        // A subscription still held from an earlier choice is given up first, or one press could
        // call the handler twice.
        if (DialogButton* b = choiceButton_.get()) b->OnPressed.Unsubscribe(choiceSub_);
        choiceButton_ = dialog->buttonSingle;
        if (DialogButton* b = choiceButton_.get())
          choiceSub_ = b->OnPressed.Subscribe(this, [this](DialogButton*) { HandlePlayerChoice(); });
        dialog->Show();
      } else {
        // No dialog to wait for: the scene goes on rather than hang.
        Utils::LogError("ShopKeeper: no choice dialog; the scene goes on without the choice.");
        currentState = s;
        HandlePlayerChoice();
        return;
      }
      break;
    }
    case S::DoneReward:
      break;
  }
  currentState = s;
  stateElapsedTics = 0;
}

void ShopKeeper::PlayDialogSequence() {
  SetState(S::GenericQueuedDialog);
}

void ShopKeeper::SchedulePlayerChoice(std::u16string_view dialogText, std::u16string_view buttonLabel, engine::KeyCode key) {
  // Both views are copied, because the choice is read some tics later, when the caller's text may
  // be gone. A second call before the buttons open replaces the first.
  choice_ = Choice{std::u16string(dialogText), std::u16string(buttonLabel), key};
  isPlayerChoiceScheduled = true;
}

PlayChoiceDialog* ShopKeeper::ChoiceDialog() const {
  // The keeper's own dialog wins over the shared one. The lookup is repeated at each use, so
  // changing choiceDialog while the buttons are up would send Hide to a different dialog than
  // Show.
  if (PlayChoiceDialog* own = choiceDialog.get()) return own;
  const GameStates* states = GameStates::Singleton();
  return states ? states->playChoiceDialog.get() : nullptr;
}

void ShopKeeper::HandlePlayerChoice() {
  // The dialog may be the shared one; without this, presses meant for its next user would reach
  // the keeper too.
  if (DialogButton* b = choiceButton_.get()) b->OnPressed.Unsubscribe(choiceSub_);
  choiceButton_ = {};
  if (PlayChoiceDialog* dialog = ChoiceDialog()) dialog->Hide();
  NPCDialogBubble* bubble = dialogBubble.get();
  // Back to the queue without a step: the bubble's close takes the next one.
  currentState = S::GenericQueuedDialog;
  // The state has to be GenericQueuedDialog before Hide, since HandleBubbleDone ignores a close in
  // PlayerChoiceButtons and the scene would stand still.
  if (bubble && bubble->npcDialogState() == NPCDialogBubble::NPCDialogState::WaitingForSkip) bubble->Hide();
}

void ShopKeeper::NextStepGenericQueue() {
  if (dialogSequence.Count() > 0) {
    SetState(S::GenericQueuedDialog);
    return;
  }
  // The null test on last matters: with no clip queued and an unresolved showBookAnm, two nulls
  // would compare equal and pick the wrong exit.
  const AsciiAnimation* last = lastQueuedAnimation_.get();
  if (last && last == showBookAnm.get()) {
    SetState(S::SlideOut);
  } else if (last && last == showStaffAnm.get()) {
    SetState(S::StaffSlideOut);
  } else if (last && last == slideOutLollipopAnm.get()) {
    SetState(S::DoneIntro);
  } else {
    SetState(S::NoArmSlideOut);
  }
}

void ShopKeeper::HandleBubbleDone() {
  switch (currentState) {
    case S::Greetings:
    case S::FingerUp:
    case S::SleeveSlide:
    case S::SpecialOfferBook:
    case S::RewardSlideIn:
    case S::RewardGrant:
    case S::BigHead1:
    case S::BigHead2:
    case S::BigHead3:
    case S::BigHead4:
    case S::BigHead5:
      // Relies on the order of State: SpecialOfferBook 7 goes to SlideOut 8, RewardGrant 11 to
      // RewardItemFound 12, BigHead5 19 to NoArmSlideOut 20. A value inserted between two of them
      // changes where a scene goes.
      SetState(static_cast<State>(static_cast<int32_t>(currentState) + 1));
      break;
    case S::ExitRestock:
      SetState(S::DoneReward);
      break;
    case S::GenericQueuedDialog:
      NextStepGenericQueue();
      break;
    default:
      break;
  }
}

void ShopKeeper::HandleItemFoundDone() {
  if (ItemFoundDialog* d = itemFoundDialog_.get()) d->OnDone.Unsubscribe(itemFoundSub_);
  itemFoundDialog_ = {};
  // The state is checked so that a late close can't pull the keeper out of another scene.
  if (currentState == S::RewardItemFound) SetState(S::ExitRestock);
}

// ---- Tics and drawing.

void ShopKeeper::UpdateTic() {
  // Counted up before the tests and set to 0 by SetState, so a newly entered state meets 1 at its
  // next tic and Waiting ends on its seventh. The tests use ==, which holds once per stay in a
  // state.
  ++stateElapsedTics;
  NPCDialogBubble* bubble = dialogBubble.get();
  switch (currentState) {
    case S::Waiting:
      if (stateElapsedTics == 7) SetState(S::IntroShopInterior);
      break;
    case S::IntroShopInterior:
    case S::IntroPileOfCloth:
      if (CreditsTextSlide* slide = introSlide.get()) {
        slide->UpdateTic();
        if (slide->IsDone()) SetState(static_cast<State>(static_cast<int32_t>(currentState) + 1));
      } else {
        // Without a slide the two text states last one tic each and the intro still reaches
        // SlideIn.
        SetState(static_cast<State>(static_cast<int32_t>(currentState) + 1));
      }
      break;
    case S::SlideIn:
    case S::BigHeadSlideIn:
      if (stateElapsedTics == 20) SetState(currentState == S::SlideIn ? S::Greetings : S::BigHead1);
      break;
    case S::RewardSlideInWait:
      if (stateElapsedTics == 15) SetState(S::RewardSlideIn);
      break;
    case S::SlideOut:
    case S::NoArmSlideOut:
    case S::StaffSlideOut:
      if (stateElapsedTics == 10) HideModalFade();
      if (stateElapsedTics == 20) SetState(S::DoneIntro);
      break;
    default:
      break;
  }
  // Looks at the state the first switch may just have set: on the tic that turns SlideIn into
  // Greetings the bubble already gets its first tic here.
  switch (currentState) {
    case S::Waiting:
    case S::SlideIn:
    case S::SlideOut:
    case S::BigHeadSlideIn:
    case S::StaffSlideOut:
    case S::DoneIntro:
    case S::DoneReward:
      return;
    case S::GenericQueuedDialog:
      if (isDialogActive) {
        if (bubble) bubble->UpdateTic();
        if (isPlayerChoiceScheduled && bubble && bubble->npcDialogState() == NPCDialogBubble::NPCDialogState::WaitingForSkip) {
          // Cleared before the state changes, because the scene comes back to GenericQueuedDialog
          // after the press and a flag still set could open the buttons again.
          isPlayerChoiceScheduled = false;
          SetState(S::PlayerChoiceButtons);
        }
      } else if (!currentAnimation || !currentAnimation->Playing()) {
        // A step without text ends when its clip stops, or at the next tic when there is no clip.
        NextStepGenericQueue();
      }
      return;
    case S::PlayerChoiceButtons:
      // The bubble gets no tics while the buttons are up, so it can stay at WaitingForSkip, the
      // state in which HandlePlayerChoice closes it.
      if (PlayChoiceDialog* dialog = ChoiceDialog()) dialog->UpdateTic();
      return;
    default:
      if (bubble) bubble->UpdateTic();
      return;
  }
}

void ShopKeeper::Draw(AsciiRenderProcedural& r, int /*offsetX*/, int /*offsetY*/) {
  if (ModalFade* fade = Fade()) fade->Draw(r);
  const int w = r.width;
  const int h = r.height;
  if (currentState == S::IntroShopInterior || currentState == S::IntroPileOfCloth) {
    if (CreditsTextSlide* slide = introSlide.get()) slide->Draw(r, w / 2, h / 2);
  }
  if (const AsciiAnimation* anm = currentAnimation.get()) {
    if (AsciiSprite* sprite = anm->Sprite.get()) sprite->Draw(r, w / 2 + figureOffsetX, h + figureOffsetY);
  }
  const bool bubbleHidden = currentState == S::Waiting || currentState == S::SlideIn ||
                            currentState == S::StaffSlideOut || currentState == S::DoneIntro;
  if (NPCDialogBubble* bubble = dialogBubble.get(); bubble && !bubbleHidden) {
    bubble->SetNPCMouthPosition(w / 2 + dialogMouthPosX, h + dialogMouthPosY);
    // Centred on dialogPosX and standing on dialogPosY: with h 40, dialogPosY -15 and Height 8 the
    // top is row 17; a Height of 30 would give -5 and is held at row 1.
    bubble->Draw(r, w / 2 + dialogPosX - bubble->Width / 2, std::max(1, h + dialogPosY - bubble->Height));
  }
  if (currentState == S::PlayerChoiceButtons) {
    if (PlayChoiceDialog* dialog = ChoiceDialog()) dialog->Draw(r, (w - 46) / 2, h);
  }
}

}  // namespace glyphrun
