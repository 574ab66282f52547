// The tavern's bartending: the hero behind the bar, a customer a turn with one line dealt from
// all the customers' lines without repetition, four coins and a mug; then the choice again.
#include <utility>

#include "actors/ActorRun.h"
#include "actors/CharacterAnimationManager.h"
#include "actors/Hero.h"
#include "actors/Neutral.h"
#include "actors/Weapon.h"
#include "content/act2/screens/BloatedStoatLogic.h"
#include "content/screens/NPCDialogBubble.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "foundation/records/Quest.h"
#include "foundation/records/Resource.h"
#include "game/GameStates.h"
#include "game/level/Level.h"
#include "items/InventoryResources.h"
#include "render/audio/SfxController.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/PlayChoiceDialog.h"

namespace glyphrun {

namespace {

using D = BloatedStoatLogic::Direction;
using Look = Character::LookDirection;

// Null when there is no game or no dialog yet, so callers test the result first.
PlayChoiceDialog* ChoiceDialog() {
  GameStates* game = GameStates::Singleton();
  return game ? game->playChoiceDialog.get() : nullptr;
}

// Five text keys for one customer. The number is padded to two digits, so "half" gives
// tid_stoat_cust_half_01 up to tid_stoat_cust_half_05.
std::vector<std::u16string> Lines(std::u16string_view id) {
  std::vector<std::u16string> lines;
  for (int n = 1; n <= 5; ++n)
    lines.push_back(u"tid_stoat_cust_" + std::u16string(id) + u"_" + Format(u"{0:00}", n));
  return lines;
}

// Quiet lookup: a null character, a missing manager or an unknown name gives null without a log
// line. The pointer is borrowed from the manager.
AsciiAnimation* FindOwn(const Character* c, std::string_view name) {
  const auto* manager = c ? c->GetComponent<CharacterAnimationManager>() : nullptr;
  if (!manager) return nullptr;
  const auto it = manager->myAnimations.find(name);
  return it == manager->myAnimations.end() ? nullptr : it->second.get();
}

}  // namespace

// SetState calls this after SpawnRoot, because ShowCleanRoot needs the root and its animation
// manager. It rebuilds the customer list and empties the hero's hands, which
// CleanupBartendingState fills again.
void BloatedStoatLogic::EnterBartending() {
  struct Row {
    const char16_t* id;
    const char* path;
    MugOffset mug;
  };
  static constexpr Row kCustomers[] = {
      {u"half", "Quests/_Act2/BloatedStoat/Customers/CustomerHalf", {3, -1}},
      {u"slick", "Quests/_Act2/BloatedStoat/Customers/CustomerSlick", {3, -1}},
      {u"scout", "Quests/_Act2/BloatedStoat/Customers/CustomerScout", {5, -4}},
      {u"citizen", "Quests/_Act2/BloatedStoat/Customers/CustomerCitizen", {4, -3}},
  };
  // Emptied first, so that entering a second time does not double the customers.
  bartendingCustomers.clear();
  availableBartendingCustomers.clear();
  currentBartendingCustomer = -1;
  for (const Row& row : kCustomers) {
    // The template is tried here because BartendingStart takes a line before it instantiates. A
    // customer without a template would otherwise use up lines without appearing.
    if (!engine::Templates::Load(row.path)) {
      Utils::LogWarning(u"BloatedStoatLogic: bartending customer '" + std::u16string(row.id) +
                        u"' is left out: no template at " + engine::Utf8ToUtf16(row.path) + u".");
      continue;
    }
    BartendingCustomerDefinition definition;
    definition.id = row.id;
    definition.templatePath = row.path;
    definition.mugOffset = row.mug;
    definition.dialogIds = Lines(row.id);
    bartendingCustomers.push_back(std::move(definition));
  }
  // dialogIds stays complete; remainingDialogIds is the deck that TakeLine shrinks and
  // PickCustomer refills from it.
  for (BartendingCustomerDefinition& definition : bartendingCustomers)
    definition.remainingDialogIds = definition.dialogIds;
  if (Hero* h = hero.get()) {
    // Both weapons are remembered before the hands are emptied. The flag is set even if the hands
    // held nothing, as it says that the handles are to be put back.
    _leftHand = engine::Handle<Weapon>(h->LeftHand());
    _rightHand = engine::Handle<Weapon>(h->RightHand());
    h->SetLeftHand(nullptr);
    h->SetRightHand(nullptr);
    _hasBartendingLoadout = true;
  }
  ShowCleanRoot();
}

// Dropping both subscriptions keeps an old press from starting a second turn or ending the visit
// twice.
void BloatedStoatLogic::ClearChoiceHandlers() {
  choice1Sub_.Unsubscribe();
  choice2Sub_.Unsubscribe();
}

// A turn comes back here whether it succeeded or broke off, which makes this the head of the loop.
// The old handlers go first so that a button never carries two.
void BloatedStoatLogic::BartendingChoice() {
  ClearChoiceHandlers();
  PlayChoiceDialog* dialog = ChoiceDialog();
  if (!dialog) return;
  if (dialog->CurrentState() != DialogNineSlice::State::Disabled) dialog->Hide();
  dialog->SetupText(u"", Te::xt(u"tid_stoat_bartend"), Te::xt(u"tid_button_leave"), engine::KeyCode::None,
                    engine::KeyCode::None);
  if (DialogButton* b = dialog->button1.get())
    choice1Sub_ = b->OnPressed.SubscribeScoped(this, [this](DialogButton* p) { BartendingStart(p); });
  if (DialogButton* b = dialog->button2.get())
    choice2Sub_ = b->OnPressed.SubscribeScoped(this, [this](DialogButton* p) { BartendingEnd(p); });
  dialog->Show();
}

// The draw is among customers who still have lines, not among the lines themselves. With five
// lines left for one customer and one for another, both are equally likely.
BartendingCustomerDefinition* BloatedStoatLogic::PickCustomer() {
  bool anyLeft = false;
  for (const BartendingCustomerDefinition& definition : bartendingCustomers)
    anyLeft = anyLeft || definition.RemainingDialogCount() > 0;
  // The decks are refilled together, once all are empty. With four customers of five lines, twenty
  // turns pass before a line can come again.
  if (!anyLeft)
    for (BartendingCustomerDefinition& definition : bartendingCustomers)
      definition.remainingDialogIds = definition.dialogIds;
  availableBartendingCustomers.clear();
  // Holds indices into bartendingCustomers and is rebuilt for each pick, since TakeLine may have
  // emptied a deck since the last one.
  for (size_t i = 0; i < bartendingCustomers.size(); ++i)
    if (bartendingCustomers[i].RemainingDialogCount() > 0)
      availableBartendingCustomers.push_back(static_cast<int32_t>(i));
  // After a refill this can be empty only when EnterBartending found no customer template.
  if (availableBartendingCustomers.empty()) {
    Utils::LogWarning(u"BloatedStoatLogic: no enabled bartending customers are available.");
    return nullptr;
  }
  const int pick =
      engine::EngineRandom::Shared().Range(0, static_cast<int>(availableBartendingCustomers.size()));
  // Points into the vector, so it holds only until bartendingCustomers is next rebuilt.
  return &bartendingCustomers[static_cast<size_t>(availableBartendingCustomers[static_cast<size_t>(pick)])];
}

std::optional<std::u16string> BloatedStoatLogic::TakeLine(BartendingCustomerDefinition& definition) {
  std::vector<std::u16string>& lines = definition.remainingDialogIds;
  if (lines.empty()) return std::nullopt;
  const int pick = engine::EngineRandom::Shared().Range(0, static_cast<int>(lines.size()));
  // The text is moved out first, then its hollow entry is erased, so the same line cannot be drawn
  // again before a refill.
  std::u16string line = std::move(lines[static_cast<size_t>(pick)]);
  lines.erase(lines.begin() + pick);
  return line;
}

// One turn: close the choice, pick a customer, take a line, spawn and walk in. A step that fails
// logs a warning and returns to BartendingChoice, so the player can try again or leave.
void BloatedStoatLogic::BartendingStart(DialogButton* /*button*/) {
  ClearChoiceHandlers();
  if (PlayChoiceDialog* dialog = ChoiceDialog();
      dialog && dialog->CurrentState() != DialogNineSlice::State::Disabled)
    dialog->Hide();
  if (Level* running = thisLevel.get(); running && running->questData) running->questData->hideHUD = false;
  BartendingCustomerDefinition* definition = PickCustomer();
  if (!definition) {
    BartendingChoice();
    return;
  }
  // The line leaves the deck here, so it counts as used even if the spawn below fails.
  const std::optional<std::u16string> line = TakeLine(*definition);
  if (!line) {
    Utils::LogWarning(u"BloatedStoatLogic: bartending customer '" + definition->id +
                      u"' has no dialog available.");
    BartendingChoice();
    return;
  }
  Level* running = thisLevel.get();
  engine::GameObject* object = running ? engine::Templates::Instantiate(definition->templatePath) : nullptr;
  Neutral* c = object ? object->GetComponent<Neutral>() : nullptr;
  if (!c) {
    Utils::LogWarning(u"BloatedStoatLogic: no bartending customer at " +
                      engine::Utf8ToUtf16(definition->templatePath) + u".");
    if (object) engine::World::Get().Destroy(object);
    BartendingChoice();
    return;
  }
  // The distance from the start of the vector is the index: the third customer gives 2.
  // CustomerPays finds the mug offset with it.
  currentBartendingCustomer = static_cast<int32_t>(definition - bartendingCustomers.data());
  running->AddCharacter(c);
  c->PositionX = 0;
  c->PositionZ = 30;
  c->lookDirection = Look::Right;
  // Must be set before WalkCustomer, which reads the handle to know whom to move.
  customer = engine::Handle<Neutral>(c);
  // Copied by value into the callback, which runs after this function's own line is gone.
  const std::u16string taken = *line;
  WalkCustomer(Waypoints{{0, 18, 0}, {10, 12, 15}}, D::Right, [this, taken] {
    Neutral* in = customer.get();
    // Built on arrival. Delays are in tics, thirty to the second: a third of a second passes
    // between the line and the coins, and a full second between the coins and the walk out.
    dialogSequence.Clear();
    if (AsciiAnimation* idle = FindOwn(in, "Idle")) dialogSequence.Add(idle, std::nullopt, std::nullopt);
    dialogSequence.Add(taken);
    dialogSequence.AddDelay(10);
    dialogSequence.Add(nullptr, std::u16string(u"stoat_coins"), std::nullopt, [this] { CustomerPays(); });
    dialogSequence.AddDelay(30);
    dialogSequence.AddCallback([this] { CustomerLeaves(); });
    Speak(in);
  });
}

// Callers set lookDirection beforehand, because the walking picture is mirrored by it. The facing
// parameter is the direction taken up on arrival.
void BloatedStoatLogic::WalkCustomer(Waypoints points, Direction facing, std::function<void()> onArrival) {
  Neutral* c = customer.get();
  if (!c) return;
  // Customers' pictures look left: mirrored, they look right.
  if (AsciiAnimation* walk = FindOwn(c, "Walk"); walk && walk->Sprite) {
    c->mySprite = walk->Sprite;
    walk->Sprite->SetFlipX(c->lookDirection != Look::Left);
    walk->Play();
  }
  // The idle picture is turned ahead of time, so it already faces the right way when the customer
  // stops.
  if (AsciiAnimation* idle = FindOwn(c, "Idle"); idle && idle->Sprite)
    idle->Sprite->SetFlipX(facing != D::Left);
  c->SetDestination(std::move(points), facing == D::Left ? Look::Left : Look::Right, std::move(onArrival));
}

// The coins are added whatever has become of the actors; the floating text needs the hero, and the
// mug needs the customer.
void BloatedStoatLogic::CustomerPays() {
  InventoryResources::singleton().AddResourceOfType(Data::Resource::Coin, BARTEND_COIN_REWARD);
  if (Hero* h = hero.get())
    h->ShowFloatingText(Format(u"+{0} ", BARTEND_COIN_REWARD) + Format(Te::xt(u"tid_resource_coin_plural")),
                        0);
  Neutral* c = customer.get();
  // RemoveCustomer resets the index to -1, which must not reach the vector.
  if (c && currentBartendingCustomer >= 0 &&
      currentBartendingCustomer < static_cast<int32_t>(bartendingCustomers.size())) {
    bartendingMugDrawData.Set(c,
                              bartendingCustomers[static_cast<size_t>(currentBartendingCustomer)].mugOffset);
    if (SfxController* sfx = SfxController::singleton()) sfx->Play(u"stoat_mug");
  }
}

// If the customer is already gone, the choice comes straight back and the loop goes on.
void BloatedStoatLogic::CustomerLeaves() {
  Neutral* c = customer.get();
  if (!c) {
    BartendingChoice();
    return;
  }
  // Turned before the walk starts, as WalkCustomer mirrors by it: Left leaves the picture
  // unflipped.
  c->lookDirection = Look::Left;
  WalkCustomer(Waypoints{{4, 13, 0}, {0, 30, 0}}, D::Left, [this] {
    RemoveCustomer();
    BartendingChoice();
  });
}

// Can be called with no customer present: the index and mug are reset and the rest is skipped.
void BloatedStoatLogic::RemoveCustomer() {
  Neutral* c = customer.get();
  customer = {};
  currentBartendingCustomer = -1;
  bartendingMugDrawData.Clear();
  if (!c) return;
  StorySceneFrame::RemoveSpeaker(c);
  // Without this, UpdateTic and HandlePostLevelDraw would go on serving the bubble of a customer
  // who has left.
  if (frame.lastSpeaker.get() == c) {
    dialogBubble = {};
    frame.lastSpeaker = {};
    frame.lastDialogBubble = {};
  }
}

void BloatedStoatLogic::BartendingEnd(DialogButton* /*button*/) {
  // Cleaned up before completing, so the hero holds his weapons again when the visit ends.
  CleanupBartendingState();
  Complete();
}

// May run more than once: BartendingEnd, RemoveActorsOf and OnDestroy all call it. A later run
// finds the handles empty and the flag down.
void BloatedStoatLogic::CleanupBartendingState() {
  dialogSequence.Clear();
  bartendingMugDrawData.Clear();
  ClearChoiceHandlers();
  if (PlayChoiceDialog* dialog = ChoiceDialog();
      dialog && dialog->CurrentState() != DialogNineSlice::State::Disabled)
    dialog->Hide();
  RemoveCustomer();
  // Without the flag, a second run would put the emptied handles into the hero's hands and disarm
  // him.
  if (_hasBartendingLoadout) {
    if (Hero* h = hero.get()) {
      h->SetLeftHand(_leftHand.get());
      h->SetRightHand(_rightHand.get());
    }
    _leftHand = _rightHand = {};
    _hasBartendingLoadout = false;
  }
  if (Decoration* r = root.get(); r && r->Alive()) r->Die(Character::DeathReason::DecorationCleanup);
  root = {};
  rootAnimationManager = {};
}

// Runs after the level is drawn, since it places the mug by the position at which the customer was
// last drawn.
void BloatedStoatLogic::DrawMug(AsciiRenderProcedural& r) {
  AsciiSprite* mug = bartendingMugSprite.get();
  if (!bartendingMugDrawData.IsActive() || !mug) return;
  Character* anchor = bartendingMugDrawData.anchor.get();
  // Clearing the data for a dead anchor makes later frames stop at the first test.
  if (!anchor || !anchor->Alive()) {
    bartendingMugDrawData.Clear();
    return;
  }
  const AsciiSprite* held = anchor->mySprite.get();
  const bool mirrored = held && held->flipX();
  // The mug is flipped opposite to the customer's picture. The same flag picks the horizontal
  // offset, so the mug changes sides with the customer, while its height stays the same.
  mug->SetFlipX(!mirrored);
  mug->Draw(r, anchor->lastDrawX + bartendingMugDrawData.offset.GetX(mirrored),
            anchor->lastDrawY + bartendingMugDrawData.offset.y);
}

}  // namespace glyphrun
