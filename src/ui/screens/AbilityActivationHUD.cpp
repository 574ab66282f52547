// The ability buttons: the slot lists rebuilt from the hero's items and dynamic abilities, the
// blocking rules, keys read in the frames after a tic, the cooldown sweep and the ready flash.
#include "ui/screens/AbilityActivationHUD.h"
#include "events/objectives/ObjectiveNews.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "abilities/DynamicActivatedAbilityProvider.h"
#include "abilities/IAbilityActivationProvider.h"
#include "abilities/SuperAbilityActivationState.h"
#include "actors/Hero.h"
#include "actors/HeroAI.h"
#include "actors/Weapon.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "foundation/Utils.h"
#include "foundation/records/Quest.h"
#include "game/GameStates.h"
#include "game/level/Level.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "foundation/ColorConstants.h"
#include "render/sprites/AsciiSprite.h"
#include "script/InvariantCase.h"
#include "ui/DialogButton.h"
#include "ui/UiFields.h"
#include "ui/screens/Hud.h"

namespace glyphrun {

namespace {

using LD = Character::LookDirection;

// Null when there is no game state, level or quest, so the flag helpers below read as false
// outside a run.
const Data::Quest* CurrentQuest() {
  GameStates* gs = GameStates::Singleton();
  return gs && gs->level && gs->level->questData ? gs->level->questData.get() : nullptr;
}

Hero* TheHero() {
  GameStates* gs = GameStates::Singleton();
  return gs ? gs->hero.get() : nullptr;
}

Level* CurrentLevel() {
  GameStates* gs = GameStates::Singleton();
  return gs ? gs->level.get() : nullptr;
}

bool HidesHud() {
  const Data::Quest* quest = CurrentQuest();
  return quest && quest->hideHUD;
}

bool TwoWay() {
  const Data::Quest* quest = CurrentQuest();
  return quest && quest->twoWay;
}

bool HidesToggle() {
  const Data::Quest* quest = CurrentQuest();
  return quest && quest->hideTwoWay;
}

// Alpha is scaled along with the colour channels.
engine::Color Scaled(const engine::Color& c, float f) { return {c.r * f, c.g * f, c.b * f, c.a * f}; }

}  // namespace

void AbilityActivationHUD::ReadFields(const engine::TemplateFields& f) {
  potionPath_ = ReadPathField(f, "potionButton");
  weaponPath_ = ReadPathField(f, "weaponButton");
  togglePath_ = ReadPathField(f, "directionToggle");
  ReadStringField(f, "message", message);
}

// The templates must be resolved and switched off before the pools are filled, because TakeButton
// copies them and switches each copy on.
void AbilityActivationHUD::Awake() {
  potionButton = ResolveChild<DialogButton>(*this, "potionButton", potionPath_);
  weaponButton = ResolveChild<DialogButton>(*this, "weaponButton", weaponPath_);
  directionToggle = ResolveChild<DialogButton>(*this, "directionToggle", togglePath_);
  // The templates themselves are never shown.
  if (potionButton) potionButton->gameObject().SetActive(false);
  if (weaponButton) weaponButton->gameObject().SetActive(false);
  if (DialogButton* toggle = directionToggle.get()) {
    toggle->OnPressed.Subscribe(this, [this](DialogButton* b) { HandleDirectionTogglePressed(b); });
  }
  // A dynamic ability given or taken during play (a summon's devour) gets or loses its button.
  DynamicActivatedAbilityProvider::OnChanged.Subscribe(this, [this]() { UpdateContents(); });
  if (DialogButton* b = TakeButton(true)) potionButtonPool.emplace_back(b);
  for (int i = 0; i < 2; ++i) {
    if (DialogButton* b = TakeButton(false)) weaponButtonPool.emplace_back(b);
  }
}

void AbilityActivationHUD::OnDestroy() {
  buttons.clear();
  abilityProviders.clear();
  actions.clear();
  potionButtonPool.clear();
  weaponButtonPool.clear();
}

// A null component gives null, so callers can pass the pointer of a dead handle without testing it
// first.
IAbilityActivationProvider* AbilityActivationHUD::AsProvider(engine::Component* component) {
  return dynamic_cast<IAbilityActivationProvider*>(component);
}

// A new copy of a template, with the press handler; from the pool when there is a spare.
DialogButton* AbilityActivationHUD::TakeButton(bool potion) {
  std::vector<engine::Handle<DialogButton>>& pool = potion ? potionButtonPool : weaponButtonPool;
  // Spares come out oldest first. Handles whose button has been destroyed are thrown away on the
  // way.
  while (!pool.empty()) {
    engine::Handle<DialogButton> spare = pool.front();
    pool.erase(pool.begin());
    if (spare) return spare.get();
  }
  DialogButton* original = (potion ? potionButton : weaponButton).get();
  if (!original) return nullptr;
  engine::GameObject* copy = engine::Templates::Instantiate(&original->gameObject(), &transform());
  DialogButton* button = copy ? copy->GetComponent<DialogButton>() : nullptr;
  if (!button) return nullptr;
  copy->SetActive(true);
  // ReturnToPool reads this tag to choose the pool, so it must match the template that was copied.
  button->SetSourcePrefab(potion ? "potion" : "weapon");
  // Subscribed only when a copy is made. A pooled button keeps its handler, and subscribing again
  // on reuse would add a second one.
  button->OnPressed.Subscribe(this, [this](DialogButton* b) { HandleButtonPressed(b); });
  return button;
}

void AbilityActivationHUD::ReturnToPool(const engine::Handle<DialogButton>& button) {
  if (!button) return;
  (button->sourcePrefab() == "potion" ? potionButtonPool : weaponButtonPool).push_back(button);
}

// Appends one slot, or nothing if the component is null, has no provider or the provider is
// unavailable. The provider may be the component itself or the first one found on the same object;
// the slot remembers whichever component really implements it.
void AbilityActivationHUD::Offer(engine::Component* component, bool potion, Binding::Action action) {
  if (!component) return;
  engine::Component* owner = component;
  IAbilityActivationProvider* provider = AsProvider(component);
  if (!provider) {
    // Else a provider component on the item's object.
    for (engine::Component* c : component->gameObject().GetComponents<engine::Component>()) {
      if ((provider = AsProvider(c))) {
        owner = c;
        break;
      }
    }
  }
  // Tested before TakeButton, so an unavailable ability does not pull a button out of the pool and
  // lose it.
  if (!provider || !provider->IsAvailable()) return;
  DialogButton* button = TakeButton(potion);
  if (!button) return;
  // The index is read before the lists grow. It also sets the column: slots 0, 1 and 2 stand at x
  // 1, 10 and 19.
  const size_t slot = buttons.size();
  abilityProviders.emplace_back(owner);
  actions.push_back(action);
  button->PositionX = 9 * static_cast<int>(slot) + 1;
  buttons.emplace_back(button);
  // Grows but never shrinks, so a flash that is still fading survives a rebuild of the slots. The
  // level belongs to the slot index, not to the ability.
  if (flashWhite.size() < buttons.size()) flashWhite.resize(buttons.size(), 0.0f);
}

// Rebuilds all slots from scratch; the order of the Offer calls is the order on screen. Any index
// or iterator into the slot lists is stale after this call.
void AbilityActivationHUD::UpdateContents() {
  abilityProviders.clear();
  actions.clear();
  // Buttons go back before the new offers are made, so that the offers can reuse them instead of
  // copying the templates again.
  for (const engine::Handle<DialogButton>& b : buttons) ReturnToPool(b);
  buttons.clear();
  if (const Inventory* inventory = Inventory::instance()) {
    Offer(inventory->GetFirstItemWithId(u"potion"), true, Binding::Action::Potion);
  }
  if (Hero* hero = TheHero()) {
    Offer(hero->LeftHand(), false, Binding::Action::ItemLeft);
    Offer(hero->RightHand(), false, Binding::Action::ItemRight);
  }
  const auto& dynamic = DynamicActivatedAbilityProvider::Slots();
  // The action follows the position in Slots(), counting empty entries too: the entry at index 1
  // gets the action after Dynamic1 even when entry 0 is null. This needs the dynamic actions to
  // have consecutive values.
  for (size_t i = 0; i < dynamic.size(); ++i) {
    Offer(dynamic[i].get(), false,
          static_cast<Binding::Action>(static_cast<int32_t>(Binding::Action::Dynamic1) + static_cast<int32_t>(i)));
  }
}

// More than a query: while the hero walks to a way point, each call sets the countdown back to 3.
// UpdateTic lowers it before asking, so once the target is gone the next two tics are still
// blocked (2, 1) and the third is free (0).
bool AbilityActivationHUD::IsDisabledState() {
  if (activationFullDisable) return true;
  const Level* level = CurrentLevel();
  if (level && level->gameTime() < 2) return true;
  if (Hero* hero = TheHero()) {
    if (const HeroAI* ai = hero->AI(); ai && ai->enabled() && ai->targetWaypoint) {
      disabledCountdown = 3;
      return true;
    }
  }
  return disabledCountdown > 0;
}

// Within 34 columns of the section's centre, limits included, there is no forced direction. For
// section 0 the centre is 0: a hero at 34 gives none, at 35 Left, at -35 Right.
std::optional<int32_t> AbilityActivationHUD::SectionRecoveryDirection(int32_t heroX, int32_t sectionIndex) {
  const int32_t c = Level::X_PER_SECTION * sectionIndex;
  if (heroX < c - 34) return static_cast<int32_t>(LD::Right);
  if (heroX > c + 34) return static_cast<int32_t>(LD::Left);
  return std::nullopt;
}

std::optional<int32_t> AbilityActivationHUD::TryGetSectionRecoveryDirection() {
  const Level* level = CurrentLevel();
  const Data::Quest* quest = CurrentQuest();
  if (!level || !quest || !Level::HasSections(*quest)) return std::nullopt;
  return SectionRecoveryDirection(TheHero() ? TheHero()->PositionX : 0, level->sectionIndex());
}

// Outside the section a press can only turn the hero back toward it, so the toggle is blocked once
// he already faces that way.
bool AbilityActivationHUD::IsDirectionToggleDisabledBySectionTransition() {
  const std::optional<int32_t> direction = TryGetSectionRecoveryDirection();
  const Hero* hero = TheHero();
  return direction && hero && static_cast<int32_t>(hero->lookDirection) == *direction;
}

void AbilityActivationHUD::UpdateTic() {
  if (HidesHud()) return;
  // Lowered before the check below, and also on blocked tics, since otherwise the countdown would
  // never run out.
  --disabledCountdown;
  const bool blocked = IsDisabledState();
  if (DialogButton* toggle = directionToggle.get()) {
    toggle->SetDisabledState(blocked || IsDirectionToggleDisabledBySectionTransition());
  }
  // Leaving here opens no new key window, and the buttons and the toggle get no tic.
  if (blocked) return;
  for (size_t i = 0; i < buttons.size() && i < abilityProviders.size(); ++i) {
    IAbilityActivationProvider* p = AsProvider(abilityProviders[i].get());
    DialogButton* b = buttons[i].get();
    if (p && b && p->IsWaiting() && p->IsEnabled()) b->UpdateTic();
  }
  const float dt = engine::Time::unscaledDeltaTime();
  // Number of frames that fit in a thirtieth of a second, rounded up: 2 at 60 frames per second, 5
  // at 144, and 1 when a frame takes longer. The small subtraction keeps a quotient like 2.00001
  // from becoming 3. A zero frame time would divide by zero, hence the fallback of 1.
  isActive = dt > 0 ? static_cast<int32_t>(std::ceil((1.0f / 30.0f) / dt - 1e-4f)) : 1;
  if (TwoWay()) {
    if (DialogButton* toggle = directionToggle.get()) {
      if (HidesToggle()) toggle->badge.SetNumber(-1);
      toggle->UpdateTic();
    }
  }
}

void AbilityActivationHUD::Update() {
  messageTimeRemaining -= engine::Time::deltaTime();
  // Tests the value before the decrement, so a window of 2 reads keys in exactly two frames. After
  // that it runs below zero until the next unblocked tic sets it again.
  const int32_t v = isActive--;
  if (v < 1) return;
  const Binding& binding = Binding::singleton();
  // A copy: a press rebuilds nothing here, but a handler may rebind.
  const std::vector<engine::KeyCode> keys = binding.boundKeyCodes;
  for (engine::KeyCode key : keys) {
    if (engine::Input::GetKeyDown(key)) FireWithKeyCode(key, false);
  }
}

void AbilityActivationHUD::FireWithKeyCode(engine::KeyCode key, bool withRuneweave) {
  FireWithAction(Binding::singleton().GetActionForCode(key), withRuneweave);
}

void AbilityActivationHUD::FireWithAction(Binding::Action action, bool withRuneweave) {
  // By index: firing rebuilds the lists.
  for (size_t i = 0; i < actions.size() && i < abilityProviders.size(); ++i) {
    // Several slots may share an action; one that is not ready is passed over and the next match
    // gets its chance.
    if (actions[i] != action) continue;
    IAbilityActivationProvider* p = AsProvider(abilityProviders[i].get());
    if (p && p->IsWaiting() && p->IsEnabled()) {
      FireAbilityActivated(abilityProviders[i].get(), withRuneweave);
      // At most one slot fires per request.
      return;
    }
  }
}

void AbilityActivationHUD::FirePotionActivated(bool withRuneweave) {
  // The request is recorded before any check, so it is listed even when nothing fires.
  firedSlots.emplace_back(u"potion");
  if (buttons.empty()) return;
  const Inventory* inventory = Inventory::instance();
  Item* potion = inventory ? inventory->GetFirstItemWithId(u"potion") : nullptr;
  if (!potion) return;
  for (size_t i = 0; i < abilityProviders.size(); ++i) {
    engine::Component* c = abilityProviders[i].get();
    // Offer may have stored either the item or another component of its object, so both cases are
    // matched.
    if (c && (c == potion || &c->gameObject() == &potion->gameObject())) {
      FireAbilityActivated(c, withRuneweave);
      return;
    }
  }
}

void AbilityActivationHUD::FireRightItemActivated(bool withRuneweave) {
  firedSlots.emplace_back(u"right");
  FireWithKeyCode(engine::KeyCode::R, withRuneweave);
}

void AbilityActivationHUD::FireLeftItemActivated(bool withRuneweave) {
  firedSlots.emplace_back(u"left");
  FireWithKeyCode(engine::KeyCode::E, withRuneweave);
}

void AbilityActivationHUD::FireFaerieItemActivated(bool withRuneweave) {
  firedSlots.emplace_back(u"faerie");
  FireWithKeyCode(engine::KeyCode::W, withRuneweave);
}

// With a "potion_big" and b "potion" this is true; swapped it is false, because b is then longer
// than a.
bool AbilityActivationHUD::Compare(std::u16string_view a, std::u16string_view b) {
  if (b.size() > a.size()) return false;
  return Runeweave::ToUpperInvariant(a.substr(0, b.size())) == Runeweave::ToUpperInvariant(b);
}

// The requested id may be longer than the provider's own id, which only has to be its beginning.
// True means a ready provider was found and asked; FireAbilityActivated can still turn it down in
// a disabled state.
bool AbilityActivationHUD::FireAbilityWithId(std::u16string_view abilityId, bool withRuneweave) {
  for (size_t i = 0; i < abilityProviders.size(); ++i) {
    IAbilityActivationProvider* p = AsProvider(abilityProviders[i].get());
    if (p && Compare(abilityId, p->GetId()) && p->IsWaiting() && p->IsEnabled()) {
      FireAbilityActivated(abilityProviders[i].get(), withRuneweave);
      return true;
    }
  }
  return false;
}

// The first provider that has the id decides, even if a later one has it too. An id no slot has
// counts as not enabled.
bool AbilityActivationHUD::IsAbilityEnabled(std::u16string_view abilityId) const {
  for (const engine::Handle<engine::Component>& c : abilityProviders) {
    if (const IAbilityActivationProvider* p = AsProvider(c.get()); p && p->HasId(abilityId)) return p->IsEnabled();
  }
  return false;
}

void AbilityActivationHUD::SetMessage(std::u16string_view msg) {
  message.SetValue(msg);
  messageTimeRemaining = MESSAGE_DURATION;
}

// Key, script and button requests all end here, so the disabled state is enforced in one place. A
// provider that returns no state counts as activated; a state that cannot activate raises no event
// and shows its error message instead.
void AbilityActivationHUD::FireAbilityActivated(engine::Component* component, bool withRuneweave) {
  if (IsDisabledState()) return;
  IAbilityActivationProvider* provider = AsProvider(component);
  if (!provider) return;
  SuperAbilityActivationState* state = provider->ActivateAbility();
  if (!state || state->CanActivate()) {
    OnActivated.Raise(component, state, withRuneweave);
    ObjectiveNews::OnAbilityActivated.Raise(provider, state, withRuneweave);
  } else {
    SetMessage(state->errorMessage);
  }
  // Comes last and also runs after a refusal. Callers must leave their loops over the slots once
  // this method returns.
  UpdateContents();
}

void AbilityActivationHUD::HandleButtonPressed(DialogButton* button) {
  for (size_t i = 0; i < buttons.size() && i < abilityProviders.size(); ++i) {
    if (buttons[i].get() != button) continue;
    IAbilityActivationProvider* p = AsProvider(abilityProviders[i].get());
    // IsEnabled is not asked here, unlike for keys, so a press on a disabled ability still reaches
    // the provider, whose state can then supply a message.
    if (p && p->IsWaiting()) FireAbilityActivated(abilityProviders[i].get(), false);
    return;
  }
}

void AbilityActivationHUD::UpdateDirectionButtonSprite() {
  DialogButton* toggle = directionToggle.get();
  const Hero* hero = TheHero();
  if (!toggle || !toggle->mySprite) return;
  // Frame 0 is for facing right; frame 1 is for left and also for no hero.
  toggle->mySprite->SetFrameIndex(hero && hero->lookDirection == LD::Right ? 0 : 1);
}

void AbilityActivationHUD::HandleDirectionTogglePressed(DialogButton* button) {
  if (!button || button->isDisabledState()) return;
  if (button->badge.number() != 0) button->badge.SetNumber(0);
  Hero* hero = TheHero();
  if (hero) {
    // Outside the section the press does not flip but always faces the hero back toward it.
    if (const std::optional<int32_t> direction = TryGetSectionRecoveryDirection()) {
      hero->lookDirection = static_cast<LD>(*direction);
    } else {
      hero->lookDirection = hero->lookDirection == LD::Left ? LD::Right : LD::Left;
    }
  }
  UpdateDirectionButtonSprite();
}

bool AbilityActivationHUD::ShowsToggle() const { return TwoWay() && !HidesToggle(); }

void AbilityActivationHUD::Draw(AsciiRenderProcedural& r, int /*offsetX*/, int /*offsetY*/) {
  if (HidesHud() || !Hud::IsEnabled(Hud::Flag::ABILITIES)) return;
  const bool blocked = IsDisabledState();
  const float dt = engine::Time::deltaTime();
  for (size_t i = 0; i < buttons.size() && i < abilityProviders.size(); ++i) {
    DialogButton* b = buttons[i].get();
    IAbilityActivationProvider* p = AsProvider(abilityProviders[i].get());
    if (!b || !p) continue;
    // The button comes first, then the icon, then the sweep or flash, which recolour cells already
    // in the grid. Drawing the button also has to precede reading lastDrawnX and lastDrawnY.
    b->Draw(r, 0, 0);
    if (AsciiSprite* icon = p->GetIcon()) {
      const int x = b->PositionX + b->Width / 2;
      const int y = b->PositionY + b->Height / 2;
      if (blocked || !p->IsEnabled()) {
        icon->Draw(r, x, y, 1.0f, engine::Color{0.5f, 0.5f, 0.5f, 1.0f});
      } else {
        icon->Draw(r, x, y);
      }
    }
    const int x0 = b->lastDrawnX();
    const int y0 = b->lastDrawnY();
    const float remaining = p->GetCooldownRemaining();
    if (i >= flashWhite.size()) flashWhite.resize(i + 1, 0.0f);
    if (remaining > 0) {
      for (int ci = 0; ci < b->Width; ++ci) {
        for (int cj = 0; cj < b->Height; ++cj) {
          AsciiCellProcedural* cell = r.GetCell(x0 + ci, y0 + cj);
          if (!cell) continue;
          // Rows are stretched by 1.7 before the angle is taken.
          const float dy = (static_cast<float>(cj) - static_cast<float>(b->Height) / 2.0f) * 1.7f;
          const float dx = static_cast<float>(ci) - static_cast<float>(b->Width) / 2.0f;
          // Turns the angle into degrees clockwise from the top: right is 90, down 180, left 270.
          // Straight up lands on 0 and is skipped below, so those cells keep their colour.
          float angle = std::atan2(dy, dx) * 180.0f / std::numbers::pi_v<float> + 450.0f;
          angle = std::clamp(std::fmod(angle, 360.0f), 0.0f, 360.0f);
          if (angle == 0) continue;
          // The lit part grows clockwise as remaining falls from 1 to 0, with a soft edge 28
          // degrees wide. At 0.5, the cell at 90 degrees gives -76 and stays fully lit, the one at
          // 180 gives 14 and factor 0.6, and the one at 270 gives 104 and the darkest factor, 0.2.
          const float a = angle - (1.0f - remaining) * 360.0f + 14.0f;
          const float factor = a < 28 ? 1.0f - 0.8f * std::clamp(a / 28.0f, 0.0f, 1.0f) : 0.2f;
          cell->SetForeground(Scaled(cell->GetForeground(), factor));
        }
      }
      // Set on every frame of the cooldown, so the flash is ready to start in the first frame
      // after it. Since the blend is capped at 1, starting from 2 holds full white for a moment
      // before the fade.
      flashWhite[i] = 2;
    } else if (flashWhite[i] > 0.05f) {
      // A blocked HUD hides the flash, but the level below goes on falling, so a flash can pass
      // unseen.
      if (!blocked) {
        const float t = std::clamp(flashWhite[i], 0.0f, 1.0f);
        for (int ci = 0; ci < b->Width; ++ci) {
          for (int cj = 0; cj < b->Height; ++cj) {
            AsciiCellProcedural* cell = r.GetCell(x0 + ci, y0 + cj);
            if (!cell) continue;
            const engine::Color c = cell->GetForeground();
            const engine::Color& w = ColorConstants::white;
            cell->SetForeground(
                {c.r + (w.r - c.r) * t, c.g + (w.g - c.g) * t, c.b + (w.b - c.b) * t, c.a + (w.a - c.a) * t});
          }
        }
      }
      // Loses a share of dt * 20 per frame: at 60 frames per second a third, so 2, 1.33, 0.89. The
      // clamp stops a frame longer than 0.05 seconds from pushing the level below zero.
      flashWhite[i] += (0.0f - flashWhite[i]) * std::clamp(dt * 20.0f, 0.0f, 1.0f);
    }
  }
  if (messageTimeRemaining > 0) message.Draw(r, 0, 0);
  if (ShowsToggle()) {
    // The grid height is passed as the row offset, so the toggle's own row counts from the bottom
    // edge.
    if (DialogButton* toggle = directionToggle.get()) toggle->Draw(r, 0, r.height);
  }
}

}  // namespace glyphrun
