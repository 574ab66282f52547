/*
 * Runs a merchant who talks, hands out a first gift and opens the crystal shop. SetZoridState does
 * the entry work of a state and UpdateTic moves it on: Startup waits for a set tic and then picks
 * a talk or the shop, and a queued talk advances line by line until it ends in the shop. Quest
 * scripts come in through two functions that store a callback, which is called once the reward
 * dialog or the shop reports that it is done. The shop screen is a shared singleton that this
 * class shows, ticks and draws.
 */
#include "content/screens/Zorid.h"

#include <optional>
#include <vector>

#include "actors/ActorRun.h"
#include "content/screens/NPCDialogBubble.h"
#include "content/screens/StoryScene.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "events/EventController.h"
#include "foundation/HeroSettings.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "foundation/records/Quest.h"
#include "game/GameStates.h"
#include "game/level/GlobalGameplayEvent.h"
#include "game/level/Level.h"
#include "game/quests/ProgressFlags.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "items/TreasureFactory.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "script/runtime/RuntimeException.h"
#include "shop/ShopData.h"
#include "shop/screens/ZoridFakeShopFTUE.h"
#include "shop/screens/ZoridShopScreen.h"
#include "shop/screens/ZoridShopSlot.h"
#include "ui/SequentialPopupManager.h"
#include "ui/UiFields.h"
#include "ui/screens/items/ItemFoundDialog.h"

namespace glyphrun {

namespace {

using S = Zorid::ZoridState;

constexpr const char16_t* VOICE = u"zorid_voice";

int N(S s) {
  return static_cast<int>(s);
}

// Without an event controller no event counts as active.
bool EventActive(std::u16string_view eventId) {
  const EventController* events = EventController::instance();
  return events && events->IsEventActive(eventId);
}

// Raises a script error and never returns, so the callers can read parameters[0] right after their
// check.
[[noreturn]] void FailArgument(const Runeweave::InvocationContext& context, const char16_t* message) {
  throw Runeweave::Runtime::RuntimeException(context, message, Runeweave::RuneweaveException::Level::Error);
}

}  // namespace

std::u16string_view Zorid::StateName(ZoridState s) {
  switch (s) {
    case S::Startup:
      return u"Startup";
    case S::FakeShopFTUE:
      return u"FakeShopFTUE";
    case S::Chillin:
      return u"Chillin";
    case S::ThanksForInfo:
      return u"ThanksForInfo";
    case S::GenericQueuedDialog:
      return u"GenericQueuedDialog";
  }
  return u"?";
}

// The one list that ties each animation's key to its handle. ReadFields and Awake both walk it by
// index, and animationPaths_[i] belongs to entry i, so the order must be the same for both. The
// pointers aim into this object.
std::array<std::pair<const char*, engine::Handle<AsciiAnimation>*>, 7> Zorid::Animations() {
  return {{{"talkAnim", &talkAnim},
           {"talkHappyAnim", &talkHappyAnim},
           {"waveAnim", &waveAnim},
           {"tiltBackAnim", &tiltBackAnim},
           {"tiltForeAnim", &tiltForeAnim},
           {"moonbloomExamineAnim", &moonbloomExamineAnim},
           {"moonbloomAwayAnim", &moonbloomAwayAnim}}};
}

void Zorid::ReadFields(const engine::TemplateFields& f) {
  Decoration::ReadFields(f);
  // The field store works in UTF-16 while the member is UTF-8, so the default is converted on the
  // way in and the result on the way out.
  shopScreenPrefab = engine::Utf16ToUtf8(f.String("shopScreenPrefab", engine::Utf8ToUtf16(shopScreenPrefab)));
  dialogBubblePrefab =
      engine::Utf16ToUtf8(f.String("dialogBubblePrefab", engine::Utf8ToUtf16(dialogBubblePrefab)));
  fakeShopPath_ = ReadPathField(f, "fakeShopFTUE");
  auto animations = Animations();
  for (size_t i = 0; i < animations.size(); ++i) animationPaths_[i] = ReadPathField(f, animations[i].first);
}

// Resolves the animations, the mock shop and the bubble, makes the shop screen if there is none
// yet, and subscribes to the two events that start a reaction. Each part may be missing; the rest
// of the class checks for that before use.
void Zorid::Awake() {
  Decoration::Awake();
  auto animations = Animations();
  for (size_t i = 0; i < animations.size(); ++i) {
    if (!*animations[i].second) {
      *animations[i].second = ResolveChild<AsciiAnimation>(*this, animations[i].first, animationPaths_[i]);
    }
  }
  if (!fakeShopFTUE) fakeShopFTUE = ResolveChild<ZoridFakeShopFTUE>(*this, "fakeShopFTUE", fakeShopPath_);
  if (!dialogBubble) {
    engine::GameObject* object = engine::Templates::Instantiate(dialogBubblePrefab);
    NPCDialogBubble* bubble = object ? object->GetComponent<NPCDialogBubble>() : nullptr;
    if (!bubble) {
      Utils::LogError("Zorid: no speech bubble at " + dialogBubblePrefab + "; the merchant stays silent.");
      // An object without the bubble component is of no use here and is destroyed, so it does not
      // stay in the world. The handle is then left empty.
      if (object) engine::World::Get().Destroy(object);
    }
    dialogBubble = engine::Handle<NPCDialogBubble>(bubble);
  }
  ZoridFakeShopFTUE* mock = fakeShopFTUE.get();
  // The press on the mock shop's slot is what hands out the first gift.
  if (ZoridShopSlot* slot = mock ? mock->Slot() : nullptr) {
    crystalPressedSub_ = slot->OnPressed.SubscribeScoped(
        this, [this](DialogButton* button) { HandleFTUECrystalPressed(button); });
  }
  // The shop outlives the location: a later visit finds the same one.
  if (!ZoridShopScreen::singleton()) {
    engine::GameObject* object = engine::Templates::Instantiate(shopScreenPrefab);
    if (!object || !object->GetComponent<ZoridShopScreen>()) {
      Utils::LogError("Zorid: no crystal shop at " + shopScreenPrefab + ".");
      if (object) engine::World::Get().Destroy(object);
    }
  }
  // The shop is read back through the singleton, as it may be the one just made or one from an
  // earlier visit. It is hidden so that it appears only when ActivateShop or ShowShop asks for it.
  if (ZoridShopScreen* shop = Shop()) {
    shop->Hide();
    dailyCrystalSub_ = shop->OnDailyCrystal.SubscribeScoped(this, [this] { HandleDailyCrystal(); });
  }
  // Remembered before any animation replaces mySprite; entering Chillin puts it back.
  defaultSprite = mySprite;
}

// The shop screen can live longer than this object, so its subscriptions must end here, or its
// events would call into a destroyed merchant. The bubble belongs to this object and is destroyed
// with it, while the shop is left alone.
void Zorid::OnDestroy() {
  crystalPressedSub_.Unsubscribe();
  dailyCrystalSub_.Unsubscribe();
  rewardDoneSub_.Unsubscribe();
  shopDoneSub_.Unsubscribe();
  if (NPCDialogBubble* bubble = dialogBubble.get()) engine::World::Get().Destroy(&bubble->gameObject());
  Decoration::OnDestroy();
}

ZoridShopScreen* Zorid::Shop() const {
  return ZoridShopScreen::singleton();
}

// False as well when there is no level or it has no quest data.
bool Zorid::InShopLocation() {
  const Level* run = ActorRun::TheLevel();
  return run && run->questData && run->questData->id == std::u16string(LOCATION_ID);
}

void Zorid::DestroyParticleEmitters() {
  for (Character* character : engine::World::Get().FindObjectsOfType<Character>(true)) {
    if (character->HasTag(u"destroy_emitter")) engine::World::Get().Destroy(&character->gameObject());
  }
}

// Does the entry work, traces the state being left with its tic count, and only then stores the
// new state and restarts the counter. Entering the current state again is allowed, and a queued
// talk does so for each of its lines.
void Zorid::SetZoridState(ZoridState newState) {
  switch (newState) {
    case S::ThanksForInfo:
      PlayAnimation(waveAnim.get());
      ShowLine(Te::xt(u"tid_zorid_shop_thanks"));
      break;
    case S::Chillin:
      if (defaultSprite) mySprite = defaultSprite;
      break;
    case S::FakeShopFTUE: {
      DestroyParticleEmitters();
      auto gift = std::make_shared<ShopData::Entry>();
      gift->copies = 1;
      const QuestController* quests = QuestController::singleton();
      // This test chooses what the mock slot shows, and HandleFTUECrystalPressed repeats it to
      // choose what is given. The two must stay alike, or the player would get something other
      // than what was shown.
      if (quests && quests->IsAvailable(LOCATION_ID)) {
        gift->title = u"tid_treasure_GT";
        gift->SetTreasures({u"treasure_2"});
      } else {
        gift->title = u"tid_zorid_shop_crystals";
        gift->iconId = u"Sprites/Icons/ki_crystal";
      }
      ZoridFakeShopFTUE* mock = fakeShopFTUE.get();
      if (ZoridShopSlot* slot = mock ? mock->Slot() : nullptr) slot->SetContent(gift);
      break;
    }
    default:
      break;
  }
  StoryScene::Trace("Zorid", StateName(newState), N(newState), StateName(currentZoridState),
                    N(currentZoridState), elapsedTics);
  currentZoridState = newState;
  elapsedTics = 0;
}

// Stops, rewinds and plays, so an animation that is already running or has ended starts again from
// its beginning. Its sprite then becomes the one this decoration draws. With no animation, the
// current sprite stays.
void Zorid::PlayAnimation(AsciiAnimation* anm) {
  if (!anm) return;
  anm->Stop();
  anm->SetElapsedTime(0);
  anm->Play();
  if (anm->Sprite) mySprite = anm->Sprite;
}

// Takes finished text, so callers that have a text id translate it first. Without a bubble the
// line is dropped.
void Zorid::ShowLine(const std::u16string& message) {
  NPCDialogBubble* bubble = dialogBubble.get();
  if (!bubble) return;
  bubble->SetMessage(message);
  bubble->Show();
}

// The common end of startup and of each queued talk. The state moves to Chillin even when there is
// no shop to show.
void Zorid::ActivateShop() {
  if (ZoridShopScreen* shop = Shop()) shop->Show();
  SetZoridState(S::Chillin);
}

void Zorid::ActivateMoonbloomFTUE() {
  if (NPCDialogBubble* bubble = dialogBubble.get()) bubble->PositionY -= 1;
  NPCDialogSequence& q = dialogSequence;
  // Steps left over from an earlier talk would otherwise be played first.
  q.Clear();
  // The hero's name has to be filled in before the line is queued, so this one goes in as finished
  // text while the following ones go in as text ids.
  q.Add(waveAnim.get(), VOICE, Format(Te::xt(u"tid_zorid_bloom_ftue_01"), HeroSettings::name));
  // Steps that carry no voice pass nullopt; the voice is named only for some of the lines.
  q.Add(talkAnim.get(), std::nullopt, u"tid_zorid_bloom_ftue_02");
  q.Add(u"tid_zorid_bloom_ftue_03");
  q.Add(moonbloomExamineAnim.get(), std::nullopt, u"tid_quest_common_speechless");
  q.Add(u"tid_zorid_bloom_ftue_04");
  q.Add(u"tid_zorid_bloom_ftue_05");
  q.Add(moonbloomAwayAnim.get(), std::nullopt, u"tid_zorid_bloom_ftue_06");
  q.Add(talkAnim.get(), VOICE, u"tid_zorid_bloom_ftue_07");
  q.Add(tiltBackAnim.get(), std::nullopt, u"tid_zorid_bloom_ftue_08");
  q.Add(tiltForeAnim.get(), std::nullopt, u"tid_zorid_bloom_ftue_09");
  q.Add(talkHappyAnim.get(), VOICE, u"tid_zorid_bloom_ftue_10");
  q.Add(talkAnim.get(), std::nullopt, u"tid_zorid_bloom_ftue_11");
  q.Add(waveAnim.get(), std::nullopt, u"tid_zorid_bloom_ftue_12");
  // Starts the first step at once; UpdateTic asks for the later ones as each line finishes.
  PlayDialogSequence();
}

void Zorid::ActivateDoubleKiUpsell() {
  NPCDialogSequence& q = dialogSequence;
  q.Clear();
  q.Add(talkAnim.get(), VOICE, Format(Te::xt(u"tid_zorid_2x_ki_0"), HeroSettings::name));
  q.Add(u"tid_zorid_2x_ki_1");
  q.Add(u"tid_zorid_2x_ki_2");
  q.Add(talkHappyAnim.get(), VOICE, u"tid_zorid_2x_ki_3");
  q.Add(waveAnim.get(), std::nullopt, u"tid_zorid_2x_ki_4");
  PlayDialogSequence();
}

void Zorid::ActivateHappyHolidays() {
  dialogSequence.Clear();
  dialogSequence.Add(waveAnim.get(), VOICE, u"tid_zorid_winter");
  PlayDialogSequence();
}

// Takes one step from the queue: called first by the Activate methods, then by UpdateTic each time
// the bubble is done. When the queue has run out, the shop opens instead.
void Zorid::PlayDialogSequence() {
  const NPCDialogSequence::StepReturnData step = dialogSequence.Next();
  if (step.hasEnded) {
    ActivateShop();
    return;
  }
  if (step.message) ShowLine(*step.message);
  // A step without an animation keeps the last one's sprite.
  PlayAnimation(step.animation);
  // Entered anew for each step, which also restarts the tic counter.
  SetZoridState(S::GenericQueuedDialog);
}

void Zorid::TicStartup() {
  // Checked before the location, so the talk can be queued at any place where the merchant starts
  // up, though it is held only in the shop's own location. The seen flag keeps it from being
  // queued again later.
  if (ProgressFlags::GetFlag(u"first_moonbloom_acquired") && !queueMoonbloomFTUE &&
      !ProgressFlags::GetFlag(u"seen_moonbloom_ftue")) {
    queueMoonbloomFTUE = true;
  }
  if (!InShopLocation()) return;
  // UpdateTic counts before it calls this, so 1 is the first tic of the state.
  if (elapsedTics == 1) DestroyParticleEmitters();
  // An equality, so the choice below is made once for each time Startup is entered.
  if (elapsedTics != SHOP_OPENS_AT_TIC) return;
  // At most one talk is held per startup, in this order: the moonbloom talk, the doubled ki talk,
  // the winter greeting, and the plain shop if none applies. With both events running, the doubled
  // ki talk comes first, and the greeting has to wait until that talk has been seen.
  if (queueMoonbloomFTUE) {
    ActivateMoonbloomFTUE();
    // Set as the talk begins, not when it ends, so leaving halfway does not bring it back.
    ProgressFlags::SetFlag(u"seen_moonbloom_ftue", true);
    queueMoonbloomFTUE = false;
  } else if (!hasSeen2xKiUpsell && EventActive(u"2xKi")) {
    hasSeen2xKiUpsell = true;
    ActivateDoubleKiUpsell();
  } else if (const EventController* events = EventController::instance();
             events && events->IsEventActiveAndStarted(u"winter")) {
    ActivateHappyHolidays();
  } else {
    ActivateShop();
  }
}

// Counts the tic, advances the current state, and then ticks the shop whatever that state is. A
// shop opened during this call therefore gets its first tic in the same pass.
void Zorid::UpdateTic() {
  Decoration::UpdateTic();
  ++elapsedTics;
  NPCDialogBubble* bubble = dialogBubble.get();
  switch (currentZoridState) {
    case S::Startup:
      TicStartup();
      break;
    case S::FakeShopFTUE:
      if (ZoridFakeShopFTUE* mock = fakeShopFTUE.get()) mock->UpdateTic();
      break;
    case S::Chillin:
      break;
    case S::ThanksForInfo:
      if (bubble) bubble->UpdateTic();
      // The bubble is told to hide at one tic, and the state lasts on until THANKS_LAST_TIC has
      // passed.
      if (elapsedTics == THANKS_HIDE_TIC && bubble) bubble->Hide();
      if (elapsedTics > THANKS_LAST_TIC) SetZoridState(S::Chillin);
      break;
    case S::GenericQueuedDialog:
      if (bubble) bubble->UpdateTic();
      // Without a bubble each step counts as read at once, so the queue runs down one step per tic
      // and still ends in the shop.
      if (!bubble || bubble->npcDialogState() == NPCDialogBubble::NPCDialogState::Done) PlayDialogSequence();
      break;
  }
  if (ZoridShopScreen* shop = Shop()) shop->UpdateTic();
}

// The decoration is drawn first, because the bubble is placed by where its sprite was last drawn.
// The shop comes next and the mock shop or bubble last, on top of both.
void Zorid::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  Decoration::Draw(r, offsetX, offsetY);
  if (ZoridShopScreen* shop = Shop()) shop->Draw(r, r.width / 2, 0);
  NPCDialogBubble* bubble = dialogBubble.get();
  const AsciiSprite* sprite = mySprite.get();
  switch (currentZoridState) {
    case S::FakeShopFTUE:
      if (ZoridFakeShopFTUE* mock = fakeShopFTUE.get()) mock->Draw(r, r.width / 2, r.height / 2);
      break;
    case S::ThanksForInfo:
      if (!bubble || !sprite) break;
      bubble->SetNPCMouthPosition(sprite->lastDrawX(), sprite->lastDrawY() + 1);
      bubble->DrawOverLevel(sprite->lastDrawX(), sprite->lastDrawY());
      break;
    case S::GenericQueuedDialog:
      if (!bubble || !sprite) break;
      // With the sprite last drawn at 50, 20, the mouth is at 59, 21 and the bubble is drawn at
      // 30, 14.
      bubble->SetNPCMouthPosition(sprite->lastDrawX() + 9, sprite->lastDrawY() + 1);
      bubble->DrawOverLevel(sprite->lastDrawX() - 20, sprite->lastDrawY() - 6);
      break;
    default:
      break;
  }
}

void Zorid::HandleFTUECrystalPressed(DialogButton* /*button*/) {
  // Leaving FakeShopFTUE stops the mock shop from being ticked and drawn, and the startup count
  // begins again from 0.
  SetZoridState(S::Startup);
  const QuestController* quests = QuestController::singleton();
  GameStates* game = GameStates::Singleton();
  // The same question that chose the slot's content: a chest when the location is already
  // available, ki crystals otherwise.
  if (quests && quests->IsAvailable(LOCATION_ID)) {
    TreasureFactory* factory = TreasureFactory::singleton();
    Item* chest = factory ? factory->MakeTreasureItem(u"mushroom_shop", u"treasure_2",
                                                      {ItemData::Element::Fire}, std::nullopt)
                          : nullptr;
    if (!chest) Utils::LogError(u"Zorid: the giant treasure could not be made.");
    // The item is handed over only when both it and the game states exist; a chest that could not
    // be made is logged and the rest goes on.
    if (chest && game) (void)game->AddItemFromPickup(chest, 1, false);
  } else {
    const Inventory* inventory = Inventory::singleton();
    Item* crystals = inventory ? inventory->MakeReward(u"ki_crystal", 1, false) : nullptr;
    if (!crystals) Utils::LogError(u"Zorid: the ki crystals could not be made.");
    // One crystal item is made and the pickup is given the amount. What comes back is checked
    // below, and it is null when the item, the inventory or the game states are missing.
    Item* held = crystals && game ? game->AddItemFromPickup(crystals, FTUE_CRYSTALS, false) : nullptr;
    // Doubled crystals would double the gift as well.
    if (held && held->count >= DOUBLED_CRYSTALS_LIMIT && EventActive(u"2xKi")) held->count -= FTUE_CRYSTALS;
  }
  ActorRun::PlaySfx(u"pickup_success");
}

void Zorid::HandleDailyCrystal() {
  SetZoridState(S::ThanksForInfo);
}

// The callback is copied and the member cleared before the call. A script that asks for the shop
// again from inside its callback can then store a new one without it being wiped, and each stored
// callback runs at most once.
void Zorid::CallBackQuest() {
  const ScriptCallback callback = questCallback;
  questCallback = ScriptCallback();
  if (callback) callback.Call({});
}

// Undoes what ShowCrystalFTUE set on the item dialog: the mode goes back to Normal and the
// subscription ends, so later finds do not call the quest. Only then is the script told, and the
// camera moves back.
void Zorid::OnRewardDialogDone() {
  const SequentialPopupManager* popups = SequentialPopupManager::singleton();
  if (ItemFoundDialog* dialog = popups ? popups->itemFoundDialog.get() : nullptr) {
    dialog->mode = ItemFoundDialog::DialogMode::Normal;
  }
  rewardDoneSub_.Unsubscribe();
  CallBackQuest();
  if (ZoridShopScreen* shop = Shop()) shop->PanCameraForZOrid();
}

void Zorid::HandleShopDone() {
  // Ended first, so that closing the shop on a later visit does not run this again.
  shopDoneSub_.Unsubscribe();
  CallBackQuest();
  QuestController* quests = QuestController::singleton();
  if (!quests) return;
  // The location must be in the available list before it can be given a place there.
  quests->MakeAvailable(LOCATION_ID);
  // Just before the mushroom shop; where that is absent or first, the place stays as it is.
  const int32_t place = quests->GetAvailableQuestIndex(u"mushroom_shop") - 1;
  // With the mushroom shop at index 3 the location goes to 2; at index 0 the result is -1 and
  // nothing is moved.
  if (place >= 0) quests->SetAvailableQuestIndex(LOCATION_ID, place);
}

// Called by a quest script with a function to call back later. It returns an empty value straight
// away; the answer comes through the callback once the item dialog is done.
Runeweave::Value Zorid::ShowCrystalFTUE(Runeweave::ValueList& parameters,
                                        Runeweave::InvocationContext& context) {
  if (parameters.empty() || !parameters[0].IsFunction()) {
    FailArgument(context, u"ShowCrystalFTUE expected a function as parameter.");
  }
  questCallback = ScriptCallback(parameters[0], context);
  GlobalGameplayEvent::Execute(GlobalGameplayEvent::Type::DisablePause, u"");
  const SequentialPopupManager* popups = SequentialPopupManager::singleton();
  if (ItemFoundDialog* dialog = popups ? popups->itemFoundDialog.get() : nullptr) {
    // The dialog's end is what leads back to the script, so the subscription is made before the
    // mock shop is shown.
    rewardDoneSub_ = dialog->OnDone.SubscribeScoped(this, [this] { OnRewardDialogDone(); });
    dialog->mode = ItemFoundDialog::DialogMode::CustomQuest;
  }
  SetZoridState(S::FakeShopFTUE);
  if (ZoridShopScreen* shop = Shop()) shop->PanCameraForShop();
  return Runeweave::Value();
}

// The script's way to open the shop. Like ShowCrystalFTUE it returns at once and reports through
// the callback, here when the shop says it is done.
Runeweave::Value Zorid::ShowShop(Runeweave::ValueList& parameters, Runeweave::InvocationContext& context) {
  if (parameters.empty() || !parameters[0].IsFunction()) {
    FailArgument(context, u"ShowShop expected a function as parameter.");
  }
  questCallback = ScriptCallback(parameters[0], context);
  if (ZoridShopScreen* shop = Shop()) {
    // Subscribed before Show, so that an end raised while showing would not be missed.
    shopDoneSub_ = shop->OnShopDone.SubscribeScoped(this, [this] { HandleShopDone(); });
    shop->Show();
  }
  return Runeweave::Value();
}

// The names given here are the ones scripts call. The base class adds its own members first.
void Zorid::CollectRuneweaveMembers(RuneweaveMembers& m) {
  Decoration::CollectRuneweaveMembers(m);
  m.AddFunction(u"ShowCrystalFTUE", this, &Zorid::ShowCrystalFTUE);
  m.AddFunction(u"ShowShop", this, &Zorid::ShowShop);
}

}  // namespace glyphrun
