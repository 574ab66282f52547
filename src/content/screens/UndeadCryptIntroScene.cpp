/*
 * Runs a shell game as a state machine: the hero walks up, the skulls wake, Scotty talks, the
 * prize is shown under a skull, the skulls shuffle, and a clicked slot wins or loses a point until
 * three points release the prize. UpdateTic counts stateElapsedTics and hands the tic to TicState
 * and TicLateStates, which move on through SetState; the speech bubble, the choice buttons and the
 * referral answer enter by SetState too. Spoken lines depend on the state being left and the one
 * before it, so several transitions pass through a marker state and then straight on to Talking.
 * Drawing and logic share the slot indices, the offsets and the score, and drawing feeds back:
 * clicks are tested against the skulls' last drawn positions, and the countdown's end is noticed
 * while drawing.
 */
#include "content/screens/UndeadCryptIntroScene.h"

#include <algorithm>
#include <cmath>

#include "actors/ActorRun.h"
#include "actors/BigHead.h"
#include "actors/Hero.h"
#include "actors/HeroAI.h"
#include "content/UndeadCryptIntro.h"
#include "content/screens/NPCDialogBubble.h"
#include "content/screens/UndeadCryptIntroSkull.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "foundation/HeroSettings.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "game/GameStates.h"
#include "game/level/GameCamera.h"
#include "game/level/GlobalGameplayEvent.h"
#include "game/level/Level.h"
#include "foundation/records/Quest.h"
#include "items/ItemFactory.h"
#include "items/TreasureFactory.h"
#include "items/TreasureItem.h"
#include "items/records/Treasure.h"
#include "render/audio/AmbianceController.h"
#include "render/audio/MusicController.h"
#include "render/audio/SfxController.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/grid/GlyphMap.h"
#include "render/input/AsciiMouse.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "render/sprites/SeasonalEvents.h"
#include "services/platform/AchievementController.h"
#include "services/platform/AnalyticsMacros.h"
#include "services/screens/ReferralCodeInputDialog.h"
#include "services/web/ReferralController.h"
#include "ui/DialogButton.h"
#include "ui/PlayChoiceDialog.h"
#include "ui/UiFields.h"

namespace glyphrun {

namespace {

using S = UndeadCryptIntroScene::State;
using Type = ScottyTheSkull::DialogType;
using Expr = ScottyTheSkull::Expression;
using SkullState = UndeadCryptIntroSkull::State;

int N(S s) { return static_cast<int>(s); }

// Indexed by the state's number, so the order here has to follow the enum: a state numbered 9 is
// traced as Talking. A state inserted in one place and not the other shifts the names after it.
constexpr std::u16string_view STATE_NAMES[] = {
    u"Approach1",
    u"ApproachPause",
    u"Approach2",
    u"Pulling",
    u"WakingUp",
    u"WakingUpSecondTime",
    u"NoTreasureNotificationAsk",
    u"NoTreasureNotificationSet",
    u"NotificationChoice",
    u"Talking",
    u"RevealingItemUp",
    u"RevealingItemPause",
    u"RevealingItemDown",
    u"Shuffling",
    u"ShufflingPause",
    u"WaitingForInput",
    u"RevealingChoiceUp",
    u"RevealingChoicePause1",
    u"RevealingChoicePause2",
    u"RevealingChoiceDown",
    u"SwappingSkulls",
    u"DroppingItem",
    u"ApproachingItem",
    u"PickingUpItem",
    u"ShowingTreasure",
    u"ApproachGateWithKey",
    u"UnlockingGate",
    u"OpeningGate",
    u"EnterGate",
    u"ReferralQuestion",
    u"ReferralYesNo",
    u"ReferralCodeInput",
    u"ReferralError",
    u"ReferralPending",
    u"ReferralSuccess1",
    u"ReferralSuccess2",
    u"ReferralExhausted",
    u"Done",
};


void PlaySound(std::u16string_view id) {
  if (SfxController* sfx = SfxController::singleton()) (void)sfx->Play(id);
}

void Gameplay(GlobalGameplayEvent::Type type) { GlobalGameplayEvent::Execute(type, u""); }

GameStateId GameState() { return ActorRun::State(); }

// Both ends are included and the test is on the states' numbers, so it leans on the enum's order.
// A state added between two ends used in DrawScene joins that range and changes when the prize
// shows and which skull is lifted.
bool InRange(S s, S first, S last) { return N(s) >= N(first) && N(s) <= N(last); }

// Reads a table with the index held inside it, so a shorter table rests on its last value:
// dropItemFromPos0_X has two entries, and k = 7 still gives -1. An empty table gives 0.
template <class V>
int Entry(const V& table, int k) {
  if (table.empty()) return 0;
  return table[static_cast<size_t>(std::clamp(k, 0, static_cast<int>(table.size()) - 1))];
}

}  // namespace

// Offsets of the falling prize from its slot, one pair of tables per slot, indexed by animation
// frame. X and Y may differ in length because Entry holds the last value. The paths end at (-1,
// 15), (-7, 12) and (-13, 9), each added to its own slot's position.
const std::vector<int> UndeadCryptIntroScene::dropItemFromPos0_X{0, -1};
const std::vector<int> UndeadCryptIntroScene::dropItemFromPos0_Y{0, 0, 1, 1, 2, 3, 4, 5, 6, 8, 9, 11, 13, 15};
const std::vector<int> UndeadCryptIntroScene::dropItemFromPos1_X{0, -1, -2, -2, -3, -3, -4, -4, -5, -5, -6, -6, -7};
const std::vector<int> UndeadCryptIntroScene::dropItemFromPos1_Y{0, 0, 0, 1, 1, 2, 3, 4, 5, 6, 7, 8, 10, 12};
const std::vector<int> UndeadCryptIntroScene::dropItemFromPos2_X{0,  -1, -2, -3,  -4,  -5,  -6,
                                                                 -7, -8, -9, -10, -11, -12, -13};
const std::vector<int> UndeadCryptIntroScene::dropItemFromPos2_Y{0, 0, 0, 1, 1, 2, 2, 3, 4, 5, 6, 7, 8, 9};

std::u16string_view UndeadCryptIntroScene::StateName(State s) {
  const int n = N(s);
  // A number outside the table gives "?" instead of reading past its end.
  return n >= 0 && n < static_cast<int>(std::size(STATE_NAMES)) ? STATE_NAMES[n] : u"?";
}

// ---- Creation.

void UndeadCryptIntroScene::ReadFields(const engine::TemplateFields& f) {
  Decoration::ReadFields(f);
  // Passes the field's present value as the fallback, so a key absent from the template leaves the
  // default in place. The text goes through UTF-16 both ways because the template's strings are
  // UTF-16 while the paths are kept in UTF-8.
  auto path = [&f](const char* key, const std::string& fallback) {
    return engine::Utf16ToUtf8(f.String(key, engine::Utf8ToUtf16(fallback)));
  };
  smallSkullPrefab = path("smallSkullPrefab", smallSkullPrefab);
  bigSkullPrefab = path("bigSkullPrefab", bigSkullPrefab);
  dialogBubblePrefab = path("dialogBubblePrefab", dialogBubblePrefab);
  referralCodeInputDialogPrefab = path("referralCodeInputDialogPrefab", referralCodeInputDialogPrefab);
  referralButtonPrefab = path("referralButtonPrefab", referralButtonPrefab);
  keyPrefab = path("keyPrefab", keyPrefab);
  const std::vector<engine::TemplateFields> slots = f.Records("skullPositions");
  // Stops at the shorter of the two lists. With two records, slots 0 and 1 are read and slot 2
  // keeps its default; a fourth record is ignored.
  for (size_t i = 0; i < slots.size() && i < skullPositions.size(); ++i) {
    skullPositions[i] = {slots[i].Int("x", skullPositions[i].x), slots[i].Int("y", skullPositions[i].y)};
  }
  // No records at all means the template does not set the slots, which is accepted silently; a
  // count other than three is reported.
  if (slots.size() > 0 && slots.size() != 3) {
    Utils::LogError("UndeadCryptIntro: skullPositions wants three slots; the others keep their defaults.");
  }
  ReadStringField(f, "timeRemainingLabel", timeRemainingLabel);
  isQuestControlled = f.Bool("isQuestControlled", isQuestControlled);
  LIGHT_TORCHES_ALL_THE_TIME = f.Bool("LIGHT_TORCHES_ALL_THE_TIME", LIGHT_TORCHES_ALL_THE_TIME);
  cameraOffsetX = f.Int("cameraOffsetX", cameraOffsetX);
  DEBUG_SHOW_ITEM_POSITION_AT_ALL_TIMES =
      f.Bool("DEBUG_SHOW_ITEM_POSITION_AT_ALL_TIMES", DEBUG_SHOW_ITEM_POSITION_AT_ALL_TIMES);
}

UndeadCryptIntroSkull* UndeadCryptIntroScene::MakeSkull(const std::string& path) {
  // An empty path is not instantiated. An object that lacks the skull component is destroyed
  // again, so it does not stay in the world without an owner. The result may be null, and the
  // scene tests its skull handles before using them for that reason.
  engine::GameObject* object = path.empty() ? nullptr : engine::Templates::Instantiate(path);
  UndeadCryptIntroSkull* skull = object ? object->GetComponent<UndeadCryptIntroSkull>() : nullptr;
  if (!skull) {
    Utils::LogError("UndeadCryptIntro: no skull at \"" + path + "\"; that skull is not shown.");
    if (object) engine::World::Get().Destroy(object);
  }
  return skull;
}

void UndeadCryptIntroScene::Awake() {
  // Builds the objects the states work with, before Start enters the first state. A part that
  // cannot be made is logged and its handle left empty.
  Decoration::Awake();
  timeRemainingLabel.Init();
  smallSkull1 = engine::Handle<UndeadCryptIntroSkull>(MakeSkull(smallSkullPrefab));
  smallSkull2 = engine::Handle<UndeadCryptIntroSkull>(MakeSkull(smallSkullPrefab));
  bigSkull = engine::Handle<UndeadCryptIntroSkull>(MakeSkull(bigSkullPrefab));
  engine::GameObject* object = engine::Templates::Instantiate(dialogBubblePrefab);
  NPCDialogBubble* bubble = object ? object->GetComponent<NPCDialogBubble>() : nullptr;
  if (!bubble) {
    Utils::LogError("UndeadCryptIntro: no speech bubble at " + dialogBubblePrefab + "; Scotty stays silent.");
    if (object) engine::World::Get().Destroy(object);
  } else {
    dialogBubble = engine::Handle<NPCDialogBubble>(bubble);
    // The bubble's end of line is what moves the conversation on, through HandleDialogBubbleDone;
    // the subscription is held in doneSub_ so that OnDestroy can drop it.
    doneSub_ = bubble->OnDone.SubscribeScoped(this, [this] { HandleDialogBubbleDone(); });
  }
  if (!referralButtonPrefab.empty()) {
    engine::GameObject* buttonObject = engine::Templates::Instantiate(referralButtonPrefab);
    DialogButton* button = buttonObject ? buttonObject->GetComponent<DialogButton>() : nullptr;
    if (!button) {
      Utils::LogError("UndeadCryptIntro: no referral button at \"" + referralButtonPrefab + "\".");
      if (buttonObject) engine::World::Get().Destroy(buttonObject);
    } else {
      referralButton = engine::Handle<DialogButton>(button);
      // The press does not change the state at once. It leaves a flag that TicGuess or
      // DecideAfterReveal picks up at a point where the round can be interrupted.
      button->OnPressed.Subscribe(this, [this](DialogButton*) { ScheduleReferralQuestion(); });
    }
  }
  for (const std::string* icon : {&treasureIcon, &giantTreasureIcon, &rareTreasureIcon, &epicTreasureIcon,
                                  &boneTreasureIcon}) {
    Utils::PreloadAsyncPrefab(*icon);
  }
}

void UndeadCryptIntroScene::Start() {
  Decoration::Start();
  if (Level* run = ActorRun::TheLevel()) {
    // The camera holds still on the gate, the skulls and the hero's stop for the whole scene.
    GameCamera& camera = run->gameCamera();
    camera.SetupLerpToPos(static_cast<float>(PositionX + cameraOffsetX), 1, static_cast<float>(camera.defaultZ),
                          camera.playLerpSpeed);
    // Needs the destination set just above; jumping there makes the scene open on its view instead
    // of gliding to it.
    camera.JumpToDestination();
  }
  // Entering through SetState matters even for the first state, as its entry work resets the
  // score, lays out the slots and prepares the prize.
  SetState(S::Approach1);
}

// Referral callbacks keep a weak pointer to alive_ and test its value, so clearing it first makes
// a late answer leave this object alone. The subscriptions go before the bubble they belong to.
// The skulls, the bubble and the prize are world objects of their own and would outlive the scene
// if they were not destroyed here.
void UndeadCryptIntroScene::OnDestroy() {
  *alive_ = false;
  button1Sub_.Unsubscribe();
  button2Sub_.Unsubscribe();
  doneSub_.Unsubscribe();
  for (engine::Handle<UndeadCryptIntroSkull>* skull : {&smallSkull1, &smallSkull2, &bigSkull}) {
    if (UndeadCryptIntroSkull* s = skull->get()) engine::World::Get().Destroy(&s->gameObject());
  }
  if (NPCDialogBubble* bubble = dialogBubble.get()) engine::World::Get().Destroy(&bubble->gameObject());
  if (AsciiSprite* sprite = itemSprite.get()) engine::World::Get().Destroy(&sprite->gameObject());
  Decoration::OnDestroy();
}

// ---- Helpers.

Decoration* UndeadCryptIntroScene::FindDecoration(std::u16string_view decorationId) {
  Level* run = ActorRun::TheLevel();
  return run ? run->GetDecorationWithId(decorationId) : nullptr;
}

// Scotty is the fallback: a slot held by neither small skull is taken to be his. This relies on
// the three indices being a permutation of 0, 1 and 2, which the first state sets and SwapSide
// preserves. With the small skulls on 0 and 2, slot 1 gives the big one.
UndeadCryptIntroSkull* UndeadCryptIntroScene::SkullOnSlot(int slot) const {
  if (smallSkull1PosIndex == slot) return smallSkull1.get();
  if (smallSkull2PosIndex == slot) return smallSkull2.get();
  return bigSkull.get();
}

bool UndeadCryptIntroScene::SlotContains(int slot, int x, int y) const {
  const UndeadCryptIntroSkull* skull = SkullOnSlot(slot);
  if (!skull) return false;
  // The click area follows where the skull was last drawn, seven columns by three rows. A skull
  // drawn at (20, 8) takes clicks from x 19 to 25 and y 8 to 10. A slot whose skull is missing
  // takes none.
  const int left = skull->LastDrawX() - 1, right = skull->LastDrawX() + 5;
  const int top = skull->LastDrawY(), bottom = skull->LastDrawY() + 2;
  return x >= left && x <= right && y >= top && y <= bottom;
}

void UndeadCryptIntroScene::StopHero(int heroState) {
  Hero* hero = ActorRun::TheHero();
  if (!hero) return;
  // The restore comes before the switch-off, so that it cannot undo it. From here the scene steers
  // the hero by SetState and WalkHero until Done gives the AI back.
  hero->RestoreAI();
  if (HeroAI* ai = hero->GetComponent<HeroAI>()) ai->SetEnabled(false);
  hero->SetState(static_cast<Hero::State>(heroState));
}

// Offsets count from the scene's own position, so the walk keeps its shape wherever the scene is
// placed: dx = 24 with the scene at x = 100 sends the hero to 124, facing right.
void UndeadCryptIntroScene::WalkHero(int dx, int dz) {
  if (Hero* hero = ActorRun::TheHero()) {
    hero->SetMoveDestination(PositionX + dx, PositionZ + dz, Character::LookDirection::Right);
  }
}

// Brings both torches in line with the score, so it has to be called after each change of the
// score. The left one needs one point and the right one two: at score 1 just the left burns, and
// falling from 2 to 1 puts the right one out again.
void UndeadCryptIntroScene::SetTorches() {
  const std::pair<const char16_t*, int> torches[] = {{u"undead_crypt_torch_flame_L", 1},
                                                     {u"undead_crypt_torch_flame_R", 2}};
  // Looked up once: a location without torches says so once, not at every point.
  if (!torchesLookedUp_) {
    torchesLookedUp_ = true;
    for (size_t i = 0; i < 2; ++i) torches_[i] = engine::Handle<Decoration>(FindDecoration(torches[i].first));
  }
  for (size_t i = 0; i < 2; ++i) {
    const int needed = torches[i].second;
    Decoration* torch = torches_[i].get();
    if (!torch) continue;
    const bool lit = LIGHT_TORCHES_ALL_THE_TIME || score >= needed;
    // An unlit torch is both shifted by 100 and made inactive; lighting it has to undo both.
    torch->PositionY = lit ? 0 : 100;
    torch->gameObject().SetActive(lit);
    if (engine::AudioSource* source = torch->GetComponent<engine::AudioSource>()) {
      const SfxController* sfx = SfxController::singleton();
      // The flame's sound needs more than a lit torch: the sound controller must exist, be enabled
      // and have an active object. The volume is copied at this moment, so a later change reaches
      // the torch at the next call.
      source->SetEnabled(lit && sfx && sfx->enabled() && sfx->gameObject().activeSelf());
      if (const AmbianceController* ambiance = AmbianceController::singleton()) source->SetVolume(ambiance->volume());
    }
  }
}

// Sets the id that MakeAndGiveTreasure awards and the sprite that is drawn. The two can part: if
// the sprite cannot be made, itemSprite stays empty and no prize is drawn, but the id is already
// set and the treasure can still be given.
void UndeadCryptIntroScene::SetTreasureType(TreasureType type) {
  treasureType = type;
  const std::string* icon = &treasureIcon;
  switch (type) {
    case TreasureType::Giant: selectedTreasureId = u"scotty_giant", icon = &giantTreasureIcon; break;
    case TreasureType::Rare: selectedTreasureId = u"treasure_3", icon = &rareTreasureIcon; break;
    case TreasureType::Epic: selectedTreasureId = u"treasure_4", icon = &epicTreasureIcon; break;
    case TreasureType::Bone: selectedTreasureId = u"bone", icon = &boneTreasureIcon; break;
    case TreasureType::Gold: selectedTreasureId = u"treasure_gold", icon = &goldTreasureIcon; break;
    // Leaves the icon at treasureIcon, the starting value above the switch.
    case TreasureType::Plain: selectedTreasureId = u"treasure_1"; break;
  }
  if (AsciiSprite* old = itemSprite.get()) engine::World::Get().Destroy(&old->gameObject());
  itemSprite = {};
  engine::GameObject* object = Utils::InstantiatePrefab(*icon);
  AsciiSprite* sprite = object ? object->GetComponent<AsciiSprite>() : nullptr;
  if (!sprite) {
    if (object) engine::World::Get().Destroy(object);
    return;
  }
  sprite->Load();
  itemSprite = engine::Handle<AsciiSprite>(sprite);
}

// Chooses the prize once per scene, on entry to the first state. A key game shows the key and
// leaves treasureType and selectedTreasureId alone, since its path goes to the gate and does not
// pass ShowingTreasure.
void UndeadCryptIntroScene::PreparePrize() {
  if (UndeadCryptIntro::IsItemKey()) {
    if (AsciiSprite* old = itemSprite.get()) engine::World::Get().Destroy(&old->gameObject());
    itemSprite = {};
    engine::GameObject* object = Utils::InstantiatePrefab(keyPrefab);
    AsciiSprite* sprite = object ? object->GetComponent<AsciiSprite>() : nullptr;
    if (sprite) {
      sprite->Load();
      itemSprite = engine::Handle<AsciiSprite>(sprite);
    } else if (object) {
      engine::World::Get().Destroy(object);
    }
    return;
  }
  const int32_t plays = UndeadCryptIntro::timesPlayed;
  // The first repeat visit gives the giant treasure and the second the rare one; other counts give
  // a bone, so timesPlayed of 0 or 5 both end there.
  SetTreasureType(plays == 1 ? TreasureType::Giant : plays == 2 ? TreasureType::Rare : TreasureType::Bone);
}

void UndeadCryptIntroScene::MakeAndGiveTreasure() {
  TreasureFactory* factory = TreasureFactory::singleton();
  Item* item = nullptr;
  if (selectedTreasureId == u"scotty_giant") {
    const std::optional<Data::Treasure> record = factory ? factory->GetTreasureWithId(u"scotty_giant") : std::nullopt;
    // The giant treasure is an ordinary "treasure_2" chest whose contents are replaced by those of
    // the "scotty_giant" record. Without the record the chest keeps the contents it was made with.
    if (auto* chest = dynamic_cast<TreasureItem*>(ItemFactory::MakeItem(u"treasure_2"))) {
      if (record) chest->itemsInTreasure = record->items;
      item = chest;
    }
  } else if (factory) {
    item = factory->MakeTreasureItem(u"mushroom_shop", selectedTreasureId, factory->MakeListOfPossibleElements(),
                                     std::nullopt);
  }
  // Failure is logged and nothing is added, but the caller goes on with the rest of the
  // ShowingTreasure entry.
  if (!item) {
    Utils::LogError(u"UndeadCryptIntro: the treasure " + selectedTreasureId + u" could not be made.");
    return;
  }
  if (const auto& add = ActorRun::Running().addItemFromPickup) (void)add(item, 1, true);
}

void UndeadCryptIntroScene::ChooseSideAndDirection() {
  // Two separate even draws, so each of the four pairs of side and direction has the same chance.
  engine::EngineRandom& rng = engine::EngineRandom::Shared();
  shufflingSide = rng.value() < 0.5f ? ShufflingSide::Right : ShufflingSide::Left;
  shufflingDirection = rng.value() < 0.5f ? ShufflingDirection::Clockwise : ShufflingDirection::CounterClockwise;
}

// Exchanges whichever skulls stand on the chosen pair: slots 0 and 1 for Left, 1 and 2 for Right.
// With Right and Scotty on 1, he goes to 2 and the skull from 2 goes to 1. The prize's slot is not
// touched; TicShuffle moves it along, while the SwappingSkulls state leaves the prize where it is.
void UndeadCryptIntroScene::SwapSide() {
  const int a = shufflingSide == ShufflingSide::Left ? 0 : 1;
  const int b = a + 1;
  for (int* slot : {&smallSkull1PosIndex, &smallSkull2PosIndex, &bigSkullPosIndex}) {
    if (*slot == a) {
      *slot = b;
    } else if (*slot == b) {
      *slot = a;
    }
  }
}

// The returned lines are thrown away; the calls are made for their effect on the dialog table, so
// that the talk that follows does not begin with these greetings. The table is created first if no
// line has been asked for yet.
void UndeadCryptIntroScene::SkipWelcomeLines() {
  if (!scottyTheSkullNPC) scottyTheSkullNPC = std::make_unique<ScottyTheSkull>();
  (void)scottyTheSkullNPC->GetDialogForType(Type::WelcomeBack);
  (void)scottyTheSkullNPC->GetDialogForType(Type::WelcomeBack2);
}

// ---- Lines.

ScottyTheSkull::DialogPtr UndeadCryptIntroScene::ChooseLine() {
  ScottyTheSkull& table = *scottyTheSkullNPC;
  // When SetState enters Talking it runs this before updating currentState, so L is the state
  // being left. When a line continues into the next one the scene is already in Talking, and the
  // same state is then found in P. That is why several tests below accept either.
  const S L = currentState, P = previousState;
  auto either = [L, P](S s) { return L == s || P == s; };
  const bool key = UndeadCryptIntro::IsItemKey();
  if (either(S::NoTreasureNotificationSet)) return table.GetDialogForType(Type::NoTreasureReminderSet);
  if (L == S::ShowingTreasure || L == S::OpeningGate) {
    if (key) return table.GetDialogForType(Type::GoodBye);
    // A quest that controls the scene gets no farewell here; ShowLine then just clears dialogData.
    if (isQuestControlled) return nullptr;
    return table.GetDialogForType(Type::GoodBye2);
  }
  if (L == S::ReferralQuestion) return table.GetDialogForType(Type::ReferralQuestion);
  if (either(S::ReferralYesNo)) return table.GetDialogForType(Type::ReferralDeclined);
  if (either(S::ReferralError)) return table.GetDialogForType(Type::ReferralError);
  auto success2 = [&table, this] {
    ScottyTheSkull::DialogPtr line = table.GetDialogForType(Type::ReferralSuccess2);
    if (!line) return line;
    // The line is copied before the names are filled in, so the table's own record keeps its
    // placeholders for the next use. If formatting throws, the copy keeps the raw message and the
    // scene goes on.
    auto formatted = std::make_shared<ScottyTheSkull::DialogData>(*line);
    try {
      formatted->setMessage(Format(line->message(), HeroSettings::name, referralFriendName));
    } catch (const std::exception& e) {
      Utils::LogError(u"UndeadCryptIntro: the friend's line does not format: " + engine::Utf8ToUtf16(e.what()));
    }
    // The copy already carries the hero's name, so the alternative wording must not take the place
    // of the formatted message.
    formatted->playerNameAlternativeMessage.reset();
    return formatted;
  };
  if (L == S::ReferralSuccess2) return success2();
  if (L == S::ReferralSuccess1) return table.GetDialogForType(Type::ReferralSuccess1);
  if (P == S::ReferralSuccess2) return success2();
  if (either(S::ReferralExhausted)) return table.GetDialogForType(Type::ReferralExhausted);
  bool greet = false;
  // With no points, an earlier guess means the player has just missed; without one the game has
  // not begun and the greeting below is used.
  if (score <= 0) {
    if (hasGuessedBefore) return table.GetDialogForType(Type::PlayerMissesScoreZero);
    greet = true;
  } else if (score == 1) {
    // After the one-time swap the talk goes back to the greetings. Otherwise scoreImproved tells
    // the two ways to one point apart: rising from 0 gives the Score1 line, falling from 2 a miss
    // line.
    if (L == S::SwappingSkulls) {
      greet = true;
    } else {
      return scoreImproved ? table.GetDialogForType(Type::Score1) : table.GetRandomDialogForType(Type::PlayerMisses);
    }
  } else if (score == 2) {
    return table.GetRandomDialogForType(scoreImproved ? Type::Score2 : Type::PlayerMisses);
  } else {
    return key ? table.GetDialogForType(Type::PlayerWinsFirstTime) : table.GetRandomDialogForType(Type::PlayerWins);
  }
  (void)greet;
  // The key game greets as if for the first time whatever the count says. From the second repeat
  // visit on, an active winter event gets its wish until the flag is set, and later greetings fall
  // through to WelcomeBack2.
  const int32_t plays = UndeadCryptIntro::timesPlayed;
  if (plays == 0 || key) return table.GetDialogForType(Type::Hello);
  if (plays == 1) return table.GetDialogForType(Type::WelcomeBack);
  if (!hasWishedHappyHolidays && SeasonalEvents::IsEventActiveAndStarted(u"winter")) {
    hasWishedHappyHolidays = true;
    return table.GetDialogForType(Type::HappyHolidays);
  }
  return table.GetDialogForType(Type::WelcomeBack2);
}

void UndeadCryptIntroScene::ShowLine(const ScottyTheSkull::DialogPtr& line) {
  // Stored even when null, because HandleDialogBubbleDone reads continuesInNextDialog from it and
  // DrawScene reads its type to decide on the countdown.
  dialogData = line;
  if (!line) return;
  if (NPCDialogBubble* bubble = dialogBubble.get()) {
    bubble->SetMessage(line->message());
    bubble->Show();
  }
  if (UndeadCryptIntroSkull* skull = bigSkull.get()) skull->SetState(SkullState::Talking, line->expression);
  PlaySound(line->sfxId);
}

void UndeadCryptIntroScene::SetupDialog() {
  if (NPCDialogBubble* bubble = dialogBubble.get()) {
    bubble->PositionX = 0;
    bubble->PositionY = 0;
  }
  if (!scottyTheSkullNPC) scottyTheSkullNPC = std::make_unique<ScottyTheSkull>();
  // Resets the countdown's memory to a value below any count of seconds left, so the first drawing
  // of a line with a time label formats the label anew.
  _lastSecondsRemaining = -1;
  ShowLine(ChooseLine());
}

// Decides what follows a finished line. currentState is Talking by now, so previousState names
// what led to the talk and serves as the key of the switch.
void UndeadCryptIntroScene::HandleDialogBubbleDone() {
  // The bubble also runs while the player is choosing a skull; there its end just calms Scotty and
  // the state stays.
  if (currentState != S::Talking) {
    if (UndeadCryptIntroSkull* skull = bigSkull.get()) skull->SetState(SkullState::Idle);
    return;
  }
  // A line in several parts stays in Talking. No SetState is made, so previousState still names
  // the cause when the last part ends.
  if (dialogData && dialogData->continuesInNextDialog) {
    SetupDialog();
    return;
  }
  switch (previousState) {
    case S::ShowingTreasure:
      UndeadCryptIntro::timesPlayed += 1;
      // Under quest control the scene only comes to rest, leaving the quest running; otherwise the
      // quest ends here as won. The visit is counted in both cases.
      if (isQuestControlled) {
        if (UndeadCryptIntroSkull* skull = bigSkull.get()) skull->SetState(SkullState::Idle);
      } else if (GameStates* game = GameStates::Singleton()) {
        game->EndQuest(true);
      }
      return;
    case S::NoTreasureNotificationSet:
      if (GameStates* game = GameStates::Singleton()) game->EndQuest(true);
      return;
    case S::OpeningGate: SetState(S::EnterGate); return;
    case S::ReferralQuestion:
      SkipWelcomeLines();
      SetState(S::ReferralYesNo);
      return;
    case S::ReferralSuccess1:
      // The first call is a marker: it makes ReferralSuccess2 the state being left when the second
      // call asks ChooseLine for a line.
      SetState(S::ReferralSuccess2);
      SetState(S::Talking);
      return;
    default:
      // The ordinary round. A player who first reaches one point sees the skulls swap, and
      // hasSwapped then lets the next talk go on to the reveal. Three points drop the prize;
      // anything else shows its position again before the next shuffle.
      if (score == 1 && !hasSwapped) {
        SetState(S::SwappingSkulls);
      } else if (score >= 3) {
        SetState(S::DroppingItem);
      } else {
        SetState(S::RevealingItemUp);
      }
      return;
  }
}

// ---- Referral.

bool UndeadCryptIntroScene::ShowReferralButton() const {
  const ReferralController* referral = ReferralController::singleton();
  return isReferralEnabled && !isQuestControlled && referralButtonEnabled && referral && referral->CanRedeem() &&
         referral->hasSeenScottyQuestion && GameState() == GameStateId::Playing &&
         UndeadCryptIntro::IsTreasureAvailable() && !UndeadCryptIntro::IsItemKey();
}

void UndeadCryptIntroScene::ScheduleReferralQuestion() {
  // Hides the button at once, while the question itself waits for the current reveal or guess to
  // reach its check.
  referralButtonEnabled = false;
  referralManuallyScheduled = true;
}

void UndeadCryptIntroScene::HandleButton1(DialogButton* /*button*/) {
  // The choice dialog belongs to the game states and is not this scene's own, so both
  // subscriptions are dropped at the first answer; a later press there does not come back into
  // this scene.
  button1Sub_.Unsubscribe();
  button2Sub_.Unsubscribe();
  if (GameStates* game = GameStates::Singleton()) {
    if (PlayChoiceDialog* dialog = game->playChoiceDialog.get()) dialog->Hide();
    game->SetState(GameStates::State::Playing);
  }
  SetState(S::ReferralCodeInput);
}

void UndeadCryptIntroScene::HandleButton2(DialogButton* /*button*/) {
  button1Sub_.Unsubscribe();
  button2Sub_.Unsubscribe();
  if (GameStates* game = GameStates::Singleton()) {
    if (PlayChoiceDialog* dialog = game->playChoiceDialog.get()) dialog->Hide();
    game->SetState(GameStates::State::Playing);
  }
  // Leaving ReferralYesNo for Talking is what makes ChooseLine give the declined line.
  SetState(S::Talking);
}

void UndeadCryptIntroScene::HandleReferralKeyRedemptionComplete(bool success, const std::u16string& friendName) {
  // An answer that arrives while the game is not playing, or while another quest runs, is dropped
  // before referralAnswered_ is set, so the wait in ReferralPending keeps counting toward its
  // timeout. Having no running quest at all does not stop the answer.
  if (GameState() != GameStateId::Playing) return;
  const auto quest = ActorRun::Running().runningQuest ? ActorRun::Running().runningQuest() : nullptr;
  if (quest && quest->id != u"undead_crypt_intro") return;
  referralAnswered_ = true;
  if (success) {
    isGoldenTreasure = true;
    referralFriendName = friendName;
    // Replaces the prepared prize, sprite and id, but not its slot, so the game goes on around the
    // same position. The Gold type later tells ShowingTreasure to close the redemption.
    SetTreasureType(TreasureType::Gold);
    SetState(S::ReferralSuccess1);
  } else {
    SetState(S::ReferralError);
  }
  SetState(S::Talking);
}

void UndeadCryptIntroScene::TicCodeInput(int t) {
  ReferralCodeInputDialog* dialog = CodeInputDialog();
  if (!dialog) {
    SetState(S::ReferralError);
    SetState(S::Talking);
    return;
  }
  // SetState puts the counter to 0 and UpdateTic raises it before this call, so 1 is the first tic
  // of the state. The dialog is opened there and ticked from the next tic on.
  if (t == 1) {
    dialog->Show();
    return;
  }
  dialog->UpdateTic();
  if (dialog->CurrentState() != DialogNineSlice::State::Disabled) return;
  ReferralController* referral = ReferralController::singleton();
  // The dialog has closed. If it left no text, or there is no controller to send it to, Scotty
  // gives the error line.
  if (!dialog->textToSubmit || !referral) {
    SetState(S::ReferralError);
    SetState(S::Talking);
    return;
  }
  // Entered before the request goes out, because its entry clears referralAnswered_ and the wait
  // counter. An answer that came back inside the call would otherwise be wiped and the wait would
  // run to its timeout.
  SetState(S::ReferralPending);
  // The code redeemed is the one checked: the cleaned text, not the field's raw text.
  std::weak_ptr<bool> alive = alive_;
  referral->RedeemKey(*dialog->textToSubmit, [this, alive](bool success, const std::u16string& friendName) {
    if (auto a = alive.lock(); a && *a) HandleReferralKeyRedemptionComplete(success, friendName);
  });
}

// Made at the first use and then kept. When it cannot be made the caller gets null and answers
// with the error line; the handle stays empty, so the next request tries again.
ReferralCodeInputDialog* UndeadCryptIntroScene::CodeInputDialog() {
  if (ReferralCodeInputDialog* dialog = codeInputDialog.get()) return dialog;
  engine::GameObject* object =
      referralCodeInputDialogPrefab.empty() ? nullptr : engine::Templates::Instantiate(referralCodeInputDialogPrefab);
  ReferralCodeInputDialog* dialog = object ? object->GetComponent<ReferralCodeInputDialog>() : nullptr;
  if (!dialog) {
    Utils::LogError("UndeadCryptIntro: no referral code dialog at \"" + referralCodeInputDialogPrefab +
                    "\"; the code is not asked.");
    if (object) engine::World::Get().Destroy(object);
    return nullptr;
  }
  codeInputDialog = engine::Handle<ReferralCodeInputDialog>(dialog);
  return dialog;
}

// ---- States.

void UndeadCryptIntroScene::LeaveState(State old) {
  switch (old) {
    case S::WakingUp:
    case S::WakingUpSecondTime:
      for (auto* skull : {smallSkull1.get(), smallSkull2.get(), bigSkull.get()}) {
        if (skull) skull->SetState(SkullState::Idle);
      }
      // Once awake, the skulls need the hero at his stop for the game. After the key game's pull
      // this also takes him back from the gate.
      WalkHero(heroStopOffsetX, -1);
      // The handle is filled by TicGate, which runs in the key game's Pulling and WakingUp. On the
      // path through WakingUpSecondTime it is still empty and this is skipped.
      if (Decoration* gate = gateDeco.get()) {
        if (AsciiSprite* sprite = gate->mySprite.get()) sprite->SetFrameIndex(0);
      }
      break;
    case S::Talking:
      if (UndeadCryptIntroSkull* skull = bigSkull.get()) skull->SetState(SkullState::Idle);
      break;
    // Going from ReferralCodeInput to ReferralPending passes here as well: pause is enabled for a
    // moment and the entry of the new state disables it again, so it stays off across both.
    case S::ReferralCodeInput:
    case S::ReferralPending:
      if (GameStates* game = GameStates::Singleton()) {
        if (AsciiSprite* spinner = game->loadingSpinner.get()) spinner->gameObject().SetActive(false);
      }
      Gameplay(GlobalGameplayEvent::Type::EnablePause);
      break;
    default: break;
  }
}

void UndeadCryptIntroScene::SetState(State newState) {
  // The order is exit work, entry work, trace, and then the change of the state fields. The entry
  // code therefore still sees the old currentState and previousState, which SetupDialog needs to
  // choose its line. Setting the current state again is not filtered out: its exit and entry work
  // run once more.
  LeaveState(currentState);
  switch (newState) {
    case S::Approach1: {
      // The prize starts in the middle slot, the same one Scotty takes a few steps below.
      itemPosIndex = 1;
      score = 0;
      // Comes after the score is cleared, so both torches start dark unless they are set to burn
      // all the time.
      SetTorches();
      smallSkull1PosIndex = 0, bigSkullPosIndex = 1, smallSkull2PosIndex = 2;
      for (auto* skull : {smallSkull1.get(), smallSkull2.get(), bigSkull.get()}) {
        if (skull) skull->SetState(SkullState::Asleep);
      }
      PreparePrize();
      // Off until the controller answers, so the button and the question are withheld in the
      // meantime. The answer may come after the scene has gone, hence the alive test in the
      // callback.
      isReferralEnabled = false;
      if (!UndeadCryptIntro::IsItemKey()) {
        std::weak_ptr<bool> alive = alive_;
        if (ReferralController* referral = ReferralController::singleton()) {
          referral->IsSystemEnabled([this, alive](bool enabled) {
            if (auto a = alive.lock(); a && *a) isReferralEnabled = enabled;
          });
        }
      }
      break;
    }
    case S::ApproachPause: StopHero(static_cast<int>(Hero::State::Idle)); break;
    case S::Approach2: WalkHero(heroGateOffsetX, 0); break;
    case S::Pulling: StopHero(static_cast<int>(Hero::State::Pulling)); break;
    case S::WakingUp:
    case S::WakingUpSecondTime:
      for (auto* skull : {smallSkull1.get(), smallSkull2.get(), bigSkull.get()}) {
        if (skull) skull->SetState(SkullState::WakingUp);
      }
      break;
    case S::Talking:
      SetupDialog();
      if (MusicController* music = MusicController::singleton()) music->Play(u"undead_crypt_intro");
      break;
    case S::RevealingItemUp:
      // Counts the showings of the prize; DecideAfterReveal uses the count to put a second talk
      // between the first showing and the first shuffle.
      revealedItemCount += 1;
      revealPosIndex = itemPosIndex;
      break;
    case S::RevealingItemDown: referralButtonEnabled = false; break;
    case S::Shuffling:
      shuffleMoveIndex = 0;
      shuffleCount = 0;
      // The speed is read from the score once per round; the clamp keeps the index inside the
      // three entries.
      shuffleTicsPerMove = shuffleTicsPerMovePerScore[static_cast<size_t>(std::clamp(score, 0, 2))];
      ChooseSideAndDirection();
      break;
    case S::RevealingChoiceUp: revealPosIndex = inputChoice; break;
    case S::SwappingSkulls:
      hasSwapped = true;
      shuffleTicsPerMove = 5;
      shuffleMoveIndex = 0;
      // The side drawn by chance stands just when Scotty is in the middle, where both pairs
      // include him. On an outer slot the checks below choose the pair that holds him.
      ChooseSideAndDirection();
      // The side must hold Scotty himself.
      if (bigSkullPosIndex == 0) shufflingSide = ShufflingSide::Left;
      if (bigSkullPosIndex == 2) shufflingSide = ShufflingSide::Right;
      revealOffsetY = 1;
      break;
    case S::DroppingItem:
      dropOffsetX = 0, dropOffsetY = 0;
      revealOffsetY = 0;
      BigHead::treasureTime = 3;
      AchievementController::singleton().ReportSkullGameCompleted();
      break;
    case S::ApproachingItem: WalkHero(heroPickupOffsetX, -1); break;
    case S::PickingUpItem: StopHero(static_cast<int>(Hero::State::PickingUp)); break;
    case S::ShowingTreasure:
      // The treasure is handed over before the next date is set and, for the gold prize, before
      // the redemption is reported complete.
      MakeAndGiveTreasure();
      PlaySound(u"pickup_success");
      UndeadCryptIntro::SetNextTreasureAvailableDate();
      AnalyticsMacros::SkullGameTreasure();
      UndeadCryptIntro::OnSkullGameWon.Raise();
      if (ReferralController* referral = ReferralController::singleton(); referral && treasureType == TreasureType::Gold) {
        referral->ReportCurrentRedeemTransactionComplete();
      }
      break;
    case S::ApproachGateWithKey: WalkHero(24, 0); break;
    case S::UnlockingGate: StopHero(static_cast<int>(Hero::State::Pulling)); break;
    case S::OpeningGate:
      WalkHero(20, 2);
      if (Decoration* gate = gateDeco.get()) {
        if (auto* anm = gate->gameObject().GetComponentInChildren<AsciiAnimation>()) {
          AsciiSprite* sprite = anm->Sprite.get();
          const int frames = sprite ? std::max(1, sprite->FrameCount()) : 1;
          anm->Stop();
          // Starts the opening two frames in, as TicGate has already used frames 0 and 1 for the
          // closed and the pulled gate. With 8 frames and a duration of 4 the animation starts at
          // 4 * 2 / 8 = 1.
          anm->SetElapsedTime(anm->duration * 2.0f / static_cast<float>(frames));
          anm->Play();
        }
      }
      PlaySound(u"haunted_gate_opening");
      break;
    case S::EnterGate: WalkHero(26, -1); break;
    case S::ReferralYesNo:
      if (GameStates* game = GameStates::Singleton()) {
        if (PlayChoiceDialog* dialog = game->playChoiceDialog.get()) {
          // Both answers are subscribed before the dialog appears, so a press cannot come before
          // there is someone to receive it.
          if (DialogButton* b = dialog->button1.get()) {
            button1Sub_ = b->OnPressed.SubscribeScoped(this, [this](DialogButton* p) { HandleButton1(p); });
          }
          if (DialogButton* b = dialog->button2.get()) {
            button2Sub_ = b->OnPressed.SubscribeScoped(this, [this](DialogButton* p) { HandleButton2(p); });
          }
        }
        game->ShowPlayChoiceDialog(Te::xt(u"Scotty asked if you have a referral code"), Te::xt(u"Yes"),
                                   Te::xt(u"No"), engine::KeyCode::Y, engine::KeyCode::N);
      }
      break;
    case S::ReferralCodeInput: Gameplay(GlobalGameplayEvent::Type::DisablePause); break;
    case S::ReferralPending:
      referralWaitTics_ = 0;
      referralAnswered_ = false;
      if (GameStates* game = GameStates::Singleton()) {
        if (AsciiSprite* spinner = game->loadingSpinner.get()) spinner->gameObject().SetActive(true);
      }
      Gameplay(GlobalGameplayEvent::Type::DisablePause);
      break;
    case S::Done:
      if (Hero* hero = ActorRun::TheHero()) hero->RestoreAI();
      UndeadCryptIntro::timesPlayed += 1;
      // The key game is over: the level may complete once the hero is through.
      if (HasTag(u"prevent_level_complete")) {
        // Removing the tag makes the release happen once: a second pass through Done would not
        // lower the level's counter again. The counter is also held at 0 or above.
        tags.Remove(u"prevent_level_complete");
        if (Level* run = ActorRun::TheLevel()) run->preventLevelComplete = std::max(0, run->preventLevelComplete - 1);
      }
      break;
    default: break;
  }
  // Stands before the fields change, because it reports the old state from currentState and its
  // length from stateElapsedTics.
  if (sceneTrace) {
    sceneTrace("scene UndeadCryptIntro " + engine::Utf16ToUtf8(StateName(newState)) + " (" +
               std::to_string(N(newState)) + ") <- " + engine::Utf16ToUtf8(StateName(currentState)) + " (" +
               std::to_string(N(currentState)) + ") after " + std::to_string(stateElapsedTics) + " at frame " +
               std::to_string(engine::Time::frameCount()) +
               (newState == S::WaitingForInput ? ", prize at slot " + std::to_string(itemPosIndex) : std::string()));
  }
  previousState = currentState;
  currentState = newState;
  stateElapsedTics = 0;
}

void UndeadCryptIntroScene::TicGate() {
  // The flag is set after the first search whether or not a gate was found, so a place without one
  // is not searched every tic.
  if (!gateDeco && !missingGateLogged_) {
    gateDeco = engine::Handle<Decoration>(FindDecoration(u"undead_crypt_gate"));
    missingGateLogged_ = true;
  }
  Decoration* gate = gateDeco.get();
  AsciiSprite* gateSprite = gate ? gate->mySprite.get() : nullptr;
  const Hero* hero = ActorRun::TheHero();
  const AsciiSprite* heroSprite = hero ? hero->mySprite.get() : nullptr;
  if (!gateSprite) return;
  // The gate copies the hero's pulling animation: while his sprite shows frame 1 the gate shows
  // its own frame 1. The sound is tied to the change, so one pull that lasts several tics is heard
  // once.
  if (heroSprite && heroSprite->GetFrameIndex() == 1) {
    if (gateSprite->GetFrameIndex() != 1) PlaySound(u"haunted_gate_try_to_open");
    gateSprite->SetFrameIndex(1);
  } else {
    gateSprite->SetFrameIndex(0);
  }
}

// Advances the shuffle by one step each shuffleTicsPerMove tics. The skulls change slots just at
// the last step; until then DrawScene shifts two of them while their indices stay put.
void UndeadCryptIntroScene::TicShuffle() {
  if (stateElapsedTics < shuffleTicsPerMove) return;
  stateElapsedTics = 0;
  shuffleMoveIndex += 1;
  if (shuffleMoveIndex >= static_cast<int>(shuffleMoveDataX.size())) {
    shuffleMoveIndex = 0;
    shuffleCount += 1;
    // Slots and prize have to be exchanged on the same pair, so both steps use shufflingSide
    // before ChooseSideAndDirection draws a new one. With Left and the prize on slot 0, the skull
    // above it and the prize both move to 1.
    SwapSide();
    const int a = shufflingSide == ShufflingSide::Left ? 0 : 1;
    if (itemPosIndex == a) {
      itemPosIndex = a + 1;
    } else if (itemPosIndex == a + 1) {
      itemPosIndex = a;
    }
    ChooseSideAndDirection();
    const int pause = shufflePauseTicsPerScore[static_cast<size_t>(std::clamp(score, 0, 2))];
    // The round is over at its count: the skulls stop and wait for the guess, greeting only
    // before the first one; below the count, the pause between shuffles.
    if (shuffleCount >= 5 * score + 5) {
      if (!hasGuessedBefore) SetupDialog();
      SetState(S::WaitingForInput);
    } else if (pause > 0) {
      // Assigned directly, since SetState would overwrite previousState and, on the way back into
      // Shuffling, its entry would clear shuffleCount and the round would not reach its end. The
      // tic counter was already cleared above.
      currentState = S::ShufflingPause;
    }
  }
  PlaySound(score >= 2 ? u"haunted_gate_shuffle_fast" : u"haunted_gate_shuffle");
}

void UndeadCryptIntroScene::TicGuess() {
  // A pressed referral button goes before the guess; the round is left here and the question
  // asked.
  if (referralManuallyScheduled) {
    SetState(S::ReferralQuestion);
    SetState(S::Talking);
    return;
  }
  if (NPCDialogBubble* bubble = dialogBubble.get()) bubble->UpdateTic();
  const AsciiMouse* mouse = AsciiMouse::singleton;
  if (!mouse || !mouse->down0) return;
  for (int slot = 0; slot < 3; ++slot) {
    // Slots are tested from left to right and the first hit ends the search, so where two click
    // areas overlap the lower slot wins.
    if (!SlotContains(slot, mouse->x, mouse->y)) continue;
    hasGuessedBefore = true;
    inputChoice = slot;
    SetState(S::RevealingChoiceUp);
    if (UndeadCryptIntroSkull* skull = bigSkull.get()) skull->SetState(SkullState::Idle);
    if (NPCDialogBubble* bubble = dialogBubble.get()) {
      bubble->Hide();
      // The states that follow do not tick the bubble until the next talk, so the hiding gets its
      // tic here.
      bubble->UpdateTic();
    }
    PlaySound(u"confirm");
    return;
  }
}

// Compares slots, not skulls: the prize is tied to a position that the shuffle moved along. A hit
// adds a point, a miss takes one but not below 0, so hit, hit, miss goes 1, 2, 1.
void UndeadCryptIntroScene::ScoreGuess() {
  if (inputChoice == itemPosIndex) {
    score += 1;
    scoreImproved = true, scoreWorsened = false;
    if (score >= 3) {
      Gameplay(GlobalGameplayEvent::Type::DisablePause);
    } else {
      PlaySound(u"haunted_gate_torch_on");
    }
    AnalyticsMacros::PlaySkullGame();
  } else {
    score = std::max(0, score - 1);
    scoreImproved = false, scoreWorsened = true;
    PlaySound(u"haunted_gate_point_lost");
  }
  // Follows the change of the score, which decides which torches burn.
  SetTorches();
  SetState(S::RevealingChoicePause2);
}

void UndeadCryptIntroScene::DecideAfterReveal() {
  ReferralController* referral = ReferralController::singleton();
  if (referral && isReferralEnabled && !isQuestControlled) {
    // The question comes up by itself as long as it has not been seen, and after that when the
    // button asked for it. Both flags are settled before the state changes, so the next reveal
    // does not ask again.
    if (!referral->hasSeenScottyQuestion || referralManuallyScheduled) {
      referralButtonEnabled = false;
      hasScottyAsked = true;
      referral->hasSeenScottyQuestion = true;
      referralManuallyScheduled = false;
      SetState(S::ReferralQuestion);
      SetState(S::Talking);
      return;
    }
    if (!hasScottyAsked && referral->scottyExplainsExhaustion && !ShowReferralButton()) {
      // Cleared before the talk, so the explanation is not repeated at the next reveal.
      referral->scottyExplainsExhaustion = false;
      SetState(S::ReferralExhausted);
      SetState(S::Talking);
      return;
    }
  }
  // At no points the first reveal leads back to a talk, the talk to a second reveal, and with the
  // count at 2 the shuffle starts. With a point on the board a single reveal is enough.
  SetState(score > 0 || revealedItemCount > 1 ? S::Shuffling : S::Talking);
}

void UndeadCryptIntroScene::TicDrop() {
  const int t = stateElapsedTics;
  // Lifts and lowers the skull over the prize while it falls out. From offset 0, tics 1 and 5
  // raise it to 2, tic 9 is held by the limit, and tics 13 and 17 bring it back to 0.
  if (t % 4 == 1) {
    if (t < 12) {
      if (revealOffsetY <= 1) revealOffsetY += 1;
    } else if (revealOffsetY > 0) {
      revealOffsetY -= 1;
    }
  }
  const int k = t / dropTicsPerFrame;
  // Holds the last frame once the animation is used up; a sprite with no frames is asked for frame
  // 0.
  if (AsciiSprite* sprite = itemSprite.get()) sprite->SetFrameIndex(std::min(k, std::max(0, sprite->FrameCount() - 1)));
  const std::vector<int>* xs[] = {&dropItemFromPos0_X, &dropItemFromPos1_X, &dropItemFromPos2_X};
  const std::vector<int>* ys[] = {&dropItemFromPos0_Y, &dropItemFromPos1_Y, &dropItemFromPos2_Y};
  const size_t slot = static_cast<size_t>(std::clamp(itemPosIndex, 0, 2));
  dropOffsetX = Entry(*xs[slot], k);
  dropOffsetY = Entry(*ys[slot], k);
  if (UndeadCryptIntro::IsItemKey()) {
    // Equality is enough for these sounds, because the counter goes up by one per tic within the
    // state, so each value is met once.
    if (t == 15 || t == 40) PlaySound(u"haunted_gate_key_bounce_1");
    if (t == 50) PlaySound(u"haunted_gate_key_bounce_2");
    if (t == 60) PlaySound(u"haunted_gate_key_bounce_3");
  } else {
    if (t == 5) PlaySound(u"soul_stone_drop");
    if (t == 40) PlaySound(u"treasure_drop");
  }
  if (t >= droppingItemTics) SetState(S::ApproachingItem);
}

void UndeadCryptIntroScene::TicState() {
  // Taken before the switch; a transition below clears the member but not this copy.
  const int t = stateElapsedTics;
  switch (currentState) {
    case S::ApproachPause:
      // Just the key game sends the hero to the gate to pull at it; other games wake the skulls
      // where he stands.
      if (t >= approachPauseTics) SetState(UndeadCryptIntro::IsItemKey() ? S::Approach2 : S::WakingUpSecondTime);
      break;
    case S::Approach2:
      if (t >= approach2Tics) SetState(S::Pulling);
      break;
    case S::Pulling:
      TicGate();
      if (t >= pullingTics) SetState(S::WakingUp);
      break;
    case S::WakingUp:
      TicGate();
      if (t >= wakingUpTics) SetState(S::Talking);
      break;
    case S::WakingUpSecondTime:
      if (t >= wakingUpTics) {
        const bool none = !UndeadCryptIntro::IsItemKey() && !UndeadCryptIntro::IsTreasureAvailable() &&
                          !isQuestControlled;
        // A marker for the talk that follows: it makes ChooseLine give the waiting-time line and
        // makes the end of that line end the quest.
        if (none) SetState(S::NoTreasureNotificationSet);
        SetState(S::Talking);
      }
      break;
    case S::Talking:
      if (NPCDialogBubble* bubble = dialogBubble.get()) bubble->UpdateTic();
      // The flag is raised by DrawScene when the countdown runs out while its line is on screen.
      // The state is tested again because the bubble's tic just above may have finished the line
      // and moved the scene on.
      if (specialCaseTreasureJustArrived && currentState == S::Talking) {
        specialCaseTreasureJustArrived = false;
        SkipWelcomeLines();
        ShowLine(scottyTheSkullNPC->GetDialogForType(Type::SpecialCaseSkullIsBack));
        currentState = S::Talking;
        // Overwrites the marker for a missing treasure, so the end of this line falls to the
        // default branch of HandleDialogBubbleDone and the game starts instead of the quest
        // ending.
        previousState = S::Talking;
      }
      break;
    case S::RevealingItemUp:
    case S::RevealingChoiceUp:
      // Lifts the skull one row per ticsPerRevealMove tics until it stands three rows up: with 4
      // tics a move, at tics 4, 8 and 12.
      if (t % ticsPerRevealMove == 0) {
        revealOffsetY += 1;
        if (revealOffsetY >= 3) {
          SetState(currentState == S::RevealingItemUp ? S::RevealingItemPause : S::RevealingChoicePause1);
        }
      }
      break;
    case S::RevealingItemPause:
      if (t >= revealingPause1Tics) SetState(S::RevealingItemDown);
      break;
    case S::RevealingItemDown:
      if (t % ticsPerRevealMove == 0) {
        if (revealOffsetY > 0) {
          // The skull comes down first, then the state waits for its minimum time, tested just on
          // multiples of ticsPerRevealMove. With 4 tics a move and a minimum of 30, it is down at
          // 12 and the state ends at 32.
          revealOffsetY -= 1;
        } else if (t >= revealingDownTics) {
          DecideAfterReveal();
        }
      }
      break;
    case S::Shuffling: TicShuffle(); break;
    case S::ShufflingPause:
      // The pause is read from the score again; it cannot have changed since TicShuffle, as points
      // are given in ScoreGuess alone.
      if (t >= shufflePauseTicsPerScore[static_cast<size_t>(std::clamp(score, 0, 2))]) {
        // Back to the round as it was: the moves and the count go on.
        currentState = S::Shuffling;
        stateElapsedTics = 0;
      }
      break;
    case S::WaitingForInput: TicGuess(); break;
    case S::RevealingChoicePause1:
      if (t >= revealingPause1Tics) ScoreGuess();
      break;
    case S::RevealingChoicePause2:
      if (t >= revealingPause2Tics) SetState(S::RevealingChoiceDown);
      break;
    case S::RevealingChoiceDown:
      if (t % ticsPerRevealMove == 0) {
        if (revealOffsetY > 0) {
          revealOffsetY -= 1;
        } else if (t >= revealingDownTics) {
          SetState(S::Talking);
        }
      }
      break;
    case S::SwappingSkulls:
      if (t >= shuffleTicsPerMove) {
        stateElapsedTics = 0;
        shuffleMoveIndex += 1;
        PlaySound(u"haunted_gate_shuffle");
        // The entry left the lift at 1. The steps take it to 2, hold it, then lower it to 1 and to
        // 0, so the skull is down when the slots are exchanged.
        if (shuffleMoveIndex == 1) revealOffsetY += 1;
        if (shuffleMoveIndex == 3 || shuffleMoveIndex == 4) revealOffsetY = std::max(0, revealOffsetY - 1);
        if (shuffleMoveIndex >= 4) {
          SwapSide();
          SetState(S::Talking);
        }
      }
      break;
    case S::DroppingItem: TicDrop(); break;
    case S::PickingUpItem:
      if (t >= pickingUpItemTics) {
        SetState(UndeadCryptIntro::IsItemKey() ? S::ApproachGateWithKey : S::ShowingTreasure);
      }
      break;
    case S::ShowingTreasure:
      // Waits for the reward popups to close before Scotty says goodbye.
      if (GameState() != GameStateId::SequentialPopupRewards) SetState(S::Talking);
      break;
    default: break;
  }
}

void UndeadCryptIntroScene::TicLateStates() {
  // Read afresh after TicState, so a state entered in this same tic is seen here with 0. A state
  // entered from here gets its first turn in TicState on the next tic, with 1.
  const int t = stateElapsedTics;
  if (currentState == S::ApproachGateWithKey && t == 39) PlaySound(u"haunted_gate_key_into_gate");
  switch (currentState) {
    case S::ApproachingItem:
      if (t >= approachingItemTics) SetState(S::PickingUpItem);
      break;
    case S::ApproachGateWithKey:
      if (t >= approachGateWithKeyTics) SetState(S::UnlockingGate);
      break;
    case S::UnlockingGate:
      if (t >= unlockingGateTics) SetState(S::OpeningGate);
      break;
    case S::OpeningGate:
      if (t >= openingGateTics) SetState(S::Talking);
      break;
    case S::EnterGate:
      if (t >= enteringGateTics) SetState(S::Done);
      break;
    case S::ReferralCodeInput: TicCodeInput(t); break;
    case S::ReferralPending:
      // Gives up waiting for the redemption after a set number of tics; without this a lost answer
      // would hold the scene in this state. Once answered, the counter stops.
      if (!referralAnswered_ && ++referralWaitTics_ >= referralAnswerTimeoutTics) {
        SetState(S::ReferralError);
        SetState(S::Talking);
      }
      break;
    default: break;
  }
}

void UndeadCryptIntroScene::UpdateTic() {
  Decoration::UpdateTic();
  // While the game is paused the counter stands still too, so the states' lengths are measured in
  // played tics.
  if (GameState() == GameStateId::PlayPaused) return;
  // The hero's walk to the gate crosses a section's end, whose glide would take the gate away.
  if (Level* run = ActorRun::TheLevel(); run && currentState != S::Done) {
    GameCamera& camera = run->gameCamera();
    const auto x = static_cast<float>(PositionX + cameraOffsetX);
    // Sets the camera again just when something else has moved its target or mode, so its own
    // glide is not restarted each tic. Done lets go of it.
    if (camera.CurrentState() != GameCamera::State::SpecificPos || camera.lerpDestX != x) {
      camera.SetupLerpToPos(x, 1, static_cast<float>(camera.defaultZ), camera.playLerpSpeed);
    }
  }
  stateElapsedTics += 1;
  const Hero* hero = ActorRun::TheHero();
  if (currentState == S::Approach1) {
    // Compared in 64 bits, so adding the offset to a position near the integer limit cannot
    // overflow. Without a hero the scene keeps waiting here.
    if (hero && static_cast<int64_t>(hero->PositionX) >= static_cast<int64_t>(PositionX) + heroStopOffsetX) {
      SetState(S::ApproachPause);
    }
  } else {
    TicState();
  }
  TicLateStates();
  if (DialogButton* button = referralButton.get(); button && ShowReferralButton()) button->UpdateTic();
}

// ---- Drawing.

void UndeadCryptIntroScene::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  // The scene goes down first, so the button and the code dialog are drawn over it.
  DrawScene(r, offsetX, offsetY);
  // The referral button stands over the left skull; the code dialog in the screen's middle.
  if (DialogButton* button = referralButton.get(); button && ShowReferralButton()) {
    button->Draw(r, offsetX + PositionX + skullPositions[0].x, offsetY + PositionZ - PositionY + skullPositions[0].y);
  }
  if (ReferralCodeInputDialog* dialog = codeInputDialog.get();
      dialog && dialog->CurrentState() != DialogNineSlice::State::Disabled) {
    dialog->Draw(r, r.width / 2, r.height / 2);
  }
}

void UndeadCryptIntroScene::DrawScene(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  Decoration::Draw(r, offsetX, offsetY);
  const int ox = offsetX + PositionX, oy = offsetY + PositionZ - PositionY;
  const S s = currentState;
  const Hero* hero = ActorRun::TheHero();

  // The prize.
  if (AsciiSprite* prize = itemSprite.get()) {
    const Cell slot = skullPositions[static_cast<size_t>(std::clamp(itemPosIndex, 0, 2))];
    const int px = ox + slot.x + dropOffsetX, py = oy + slot.y + dropOffsetY;
    bool shown = false;
    // In the reveal of the prize it shows as soon as the skull is lifted; in the reveal of a
    // choice just when the choice was right, so a miss does not betray the slot. It is drawn
    // before the skulls, and a skull that is down is drawn over its place.
    if (InRange(s, S::RevealingItemUp, S::RevealingItemDown) || InRange(s, S::RevealingChoiceUp, S::SwappingSkulls)) {
      shown = revealOffsetY != 0 && (N(s) < N(S::RevealingChoiceUp) || s == S::SwappingSkulls ||
                                     inputChoice == itemPosIndex);
    } else if (InRange(s, S::DroppingItem, S::PickingUpItem)) {
      shown = true;
    }
    if (shown || DEBUG_SHOW_ITEM_POSITION_AT_ALL_TIMES) prize->Draw(r, px, py);
    if (hero && (s == S::ApproachGateWithKey || s == S::UnlockingGate)) {
      // In the gate states the key is placed relative to where the hero was last drawn, one row
      // higher while unlocking than while walking.
      const int kx = hero->lastDrawX + 3, ky = hero->lastDrawY + (s == S::ApproachGateWithKey ? -2 : -3);
      prize->Draw(r, kx, ky);
      if (s == S::UnlockingGate) {
        if (AsciiCellProcedural* cell = r.GetCell(kx + 1, ky + 1)) cell->SetValue(SpecialSymbols::Map(u'\u00b7'));
      }
    }
  }
  if (s == S::PickingUpItem && !UndeadCryptIntro::IsItemKey()) {
    // Drawn a second time, so that the hero stands in front of the treasure he is picking up.
    if (Hero* h = ActorRun::TheHero()) h->Draw(r, offsetX, offsetY);
  }

  // The skulls.
  const bool moving = s == S::Shuffling || s == S::ShufflingPause || s == S::SwappingSkulls;
  const bool lifted = InRange(s, S::RevealingItemUp, S::RevealingItemDown) ||
                      InRange(s, S::RevealingChoiceUp, S::RevealingChoiceDown) || s == S::SwappingSkulls ||
                      s == S::DroppingItem;
  // The lower slot of the moving pair, by the same rule as in SwapSide; the two have to agree, or
  // the skulls would jump when the slots are exchanged.
  const int low = shufflingSide == ShufflingSide::Left ? 0 : 1;
  const int m = std::clamp(shuffleMoveIndex, 0, 3);
  const bool cw = shufflingDirection == ShufflingDirection::Clockwise;
  const int dx = cw ? shuffleMoveDataX[static_cast<size_t>(m)] : shuffleMoveDataXccw[static_cast<size_t>(m)];
  const int dy = cw ? shuffleMoveDataY[static_cast<size_t>(m)] : shuffleMoveDataYccw[static_cast<size_t>(m)];
  auto drawSkull = [&](UndeadCryptIntroSkull* skull, int slotIndex) {
    if (!skull) return;
    Cell at = skullPositions[static_cast<size_t>(std::clamp(slotIndex, 0, 2))];
    if (moving && (s != S::ShufflingPause)) {
      // The two skulls of the pair move by opposite offsets. With an offset of (3, -1), one at
      // (10, 5) is drawn at (13, 4) and its partner at (20, 5) at (17, 6); the third stays still.
      if (slotIndex == low) at.x += dx, at.y += dy;
      if (slotIndex == low + 1) at.x -= dx, at.y -= dy;
    }
    if (lifted && slotIndex == revealPosIndex) at.y -= revealOffsetY;
    skull->Draw(r, ox + at.x, oy + at.y);
  };
  // With no points and no treasure available, outside a key game or quest control, this skull is
  // left out and two are seen.
  if (score > 0 || UndeadCryptIntro::IsItemKey() || UndeadCryptIntro::IsTreasureAvailable() || isQuestControlled) {
    drawSkull(smallSkull1.get(), smallSkull1PosIndex);
  }
  drawSkull(smallSkull2.get(), smallSkull2PosIndex);
  drawSkull(bigSkull.get(), bigSkullPosIndex);

  // The bubble, under Scotty.
  NPCDialogBubble* bubble = dialogBubble.get();
  const UndeadCryptIntroSkull* scotty = bigSkull.get();
  if (!bubble || !scotty || (s != S::Talking && s != S::WaitingForInput)) return;
  // Uses the position stored by the skull's own drawing, so the bubble has to come after the
  // skulls.
  bubble->SetNPCMouthPosition(scotty->LastDrawX() + 2, scotty->LastDrawY());
  int below = 5;
  // While the player chooses, the bubble's distance depends on Scotty's slot: 9 rows below him on
  // slot 0, 6 on slot 1 and 5 on slot 2.
  if (s == S::WaitingForInput) below = bigSkullPosIndex == 0 ? 9 : bigSkullPosIndex == 1 ? 6 : 5;
  bubble->Draw(r, (r.width - bubble->Width) / 2, scotty->LastDrawY() + below);

  // The time left, where the line keeps its "&".
  const bool timeLine = dialogData && (dialogData->type == Type::NoTreasureReminderAsk ||
                                       dialogData->type == Type::NoTreasureReminderSet);
  if (!timeLine) return;
  const double remaining = UndeadCryptIntro::GetTreasureSecondsRemaining();
  const auto seconds = static_cast<int64_t>(std::trunc(remaining));
  // The label is rebuilt when the whole number of seconds changes, not each frame: 59.9 and 59.2
  // both count as 59. Below one second the label stays as it is and TicState is told that the
  // treasure has arrived.
  if (seconds != _lastSecondsRemaining) {
    _lastSecondsRemaining = seconds;
    if (seconds < 1) {
      specialCaseTreasureJustArrived = true;
    } else {
      timeRemainingLabel.SetValue(Utils::FormatTimeCasual(static_cast<int32_t>(std::min<int64_t>(seconds, INT32_MAX)), false));
    }
  }
  // Searches the drawn cells, column by column from the bubble's corner to the screen's edge, for
  // the placeholder and puts the label on it. It works on what is on the screen, so it must follow
  // the bubble's drawing. The start is held at 0 in case the bubble hangs over the edge.
  for (int x = std::max(0, bubble->lastDrawX()); x < r.width; ++x) {
    for (int y = std::max(0, bubble->lastDrawY()); y < r.height; ++y) {
      const AsciiCellProcedural* cell = r.GetCell(x, y);
      if (cell && cell->GetValue() == '&') {
        timeRemainingLabel.Draw(r, x, y);
        return;
      }
    }
  }
}

}  // namespace glyphrun
