// The gate shop screen: its states, activation with the bundles and the opening scene, the
// tic's hand-overs, the rows of the day's stock and its drawing.
#include "shop/screens/GateShopScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/PreferenceStore.h"
#include "engine/Random.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "foundation/CrashReportController.h"
#include "foundation/DateWrapper.h"
#include "foundation/HeroSettings.h"
#include "foundation/SlimJson.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "game/GameStates.h"
#include "game/quests/ProgressFlags.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "items/TreasureFactory.h"
#include "items/TreasureItem.h"
#include "persistence/progress/XPController.h"
#include "render/audio/MusicController.h"
#include "render/audio/SfxController.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "services/platform/AchievementController.h"
#include "shop/LimitedTimeBundlesController.h"
#include "shop/ShopController.h"
#include "shop/bundles/BundleOffers.h"
#include "shop/bundles/LimitedTimeBundleFactory.h"
#include "shop/screens/BundleSlotVariants.h"
#include "shop/screens/GateShopBuyConfirmationDialog.h"
#include "shop/screens/GateShopSlot.h"
#include "shop/screens/LimitedTimeBundleConfirmationDialog.h"
#include "shop/screens/ShopSlotPools.h"
#include "shop/screens/OfferShopSlot.h"
#include "ui/CountdownClockUI.h"
#include "ui/MultiSlotRow.h"
#include "ui/PlayItemNavigationBar.h"
#include "ui/ScrollContainer.h"
#include "ui/SequentialPopupManager.h"
#include "ui/TwoChoiceDialog.h"
#include "ui/UiFields.h"
#include "ui/screens/items/OpenTreasureDialog.h"

namespace glyphrun {

namespace {

using S = GateShopScreen::State;
using Bundle = std::shared_ptr<ShopData::LimitedTimeBundle>;

// The shared random source, lent to the treasure factory without giving it away.
class SharedRandom : public engine::IRandom {
 public:
  int Next() override { return Utils::random().Next(); }
  int Next(int maxExclusive) override { return Utils::random().Next(maxExclusive); }
  int Next(int minInclusive, int maxExclusive) override { return Utils::random().Next(minInclusive, maxExclusive); }
  double NextDouble() override { return Utils::random().NextDouble(); }
  void NextBytes(std::span<std::uint8_t> buffer) override { Utils::random().NextBytes(buffer); }
};

// A missing controller makes this silent; callers need no test of their own.
void PlaySfx(std::u16string_view id) {
  if (SfxController* sfx = SfxController::singleton()) (void)sfx->Play(id, true, 0);
}

void PlayMusic(std::u16string_view id) {
  if (MusicController* music = MusicController::singleton()) music->Play(id, 0, -1);
}

bool Holds(std::u16string_view itemId) {
  const Inventory* inventory = Inventory::singleton();
  return inventory && inventory->GetFirstItemWithId(itemId) != nullptr;
}

// A missing dialog counts as hidden. UpdateTic relies on this: a state whose dialog does not exist
// goes back to Normal on its next tic instead of holding the screen.
bool Hidden(const DialogNineSlice* d) {
  return !d || d->CurrentState() == DialogNineSlice::State::Disabled;
}

const PlayItemNavigationBar* NavBar() {
  const GameStates* states = GameStates::Singleton();
  return states ? states->playItemNavBar.get() : nullptr;
}

// The sound of a granted item, by its rarity.
std::u16string_view GrantSound(const Item& item) {
  const RarityType t = item.GetRarityType();
  // Tested before the switch, so a shiny item gets the red sound whatever its rarity: a shiny
  // Uncommon item does not play the cyan one. Rarities the switch does not name fall to the plain
  // pickup sound.
  if (static_cast<int32_t>(t) > static_cast<int32_t>(RarityType::Epic) || item.isShiny) return u"treasure_item_red";
  switch (t) {
    case RarityType::Uncommon:
      return u"treasure_item_cyan";
    case RarityType::Rare:
      return u"treasure_item_yellow";
    case RarityType::Heroic:
      return u"treasure_item_green";
    case RarityType::Epic:
      return u"treasure_item_blue";
    default:
      return u"pickup_success";
  }
}

// The fixed month-first form is stored by GiveWatchToEarnReward and parsed again by
// UpdateContents, so the writer and the reader must agree on it. Day 3 of month 7 begins 07/03/,
// and fractions of a second are dropped.
std::u16string InvariantText(const engine::DateTime& t) {
  return Format(u"{0:00}/{1:00}/{2:0000} {3:00}:{4:00}:{5:00}", t.Month(), t.Day(), t.Year(), t.Hour(), t.Minute(),
                t.Second());
}

}  // namespace

void GateShopScreen::ReadFields(const engine::TemplateFields& f) {
  ScrollContainerScreen::ReadFields(f);
  // The child paths are kept as text until Awake resolves them.
  clockPath_ = ReadPathField(f, "clock");
  specialOfferPath_ = ReadPathField(f, "specialOfferSlot");
  infoDialogPath_ = ReadPathField(f, "genericInfoDialog");
  buyDialogPath_ = ReadPathField(f, "buyConfirmationDialog");
  shopKeeperPath_ = ReadPathField(f, "shopKeeper");
  // The present member value is passed as the default, so a template that omits the field keeps
  // it.
  rowPrefab = engine::Utf16ToUtf8(f.String("rowPrefab", engine::Utf8ToUtf16(rowPrefab)));
  bigSlotPrefab = engine::Utf16ToUtf8(f.String("bigSlotPrefab", engine::Utf8ToUtf16(bigSlotPrefab)));
  smallSlotPrefab = engine::Utf16ToUtf8(f.String("smallSlotPrefab", engine::Utf8ToUtf16(smallSlotPrefab)));
  openTreasureDialogPrefab =
      engine::Utf16ToUtf8(f.String("openTreasureDialogPrefab", engine::Utf8ToUtf16(openTreasureDialogPrefab)));
  containerOffsetY = f.Int("containerOffsetY", containerOffsetY);
  width = f.Int("width", width);
}

void GateShopScreen::Awake() {
  ScrollContainerScreen::Awake();
  clock = ResolveChild<CountdownClockUI>(*this, "clock", clockPath_);
  specialOfferSlot = ResolveChild<SpecialOfferShopSlot>(*this, "specialOfferSlot", specialOfferPath_);
  genericInfoDialog = ResolveChild<TwoChoiceDialog>(*this, "genericInfoDialog", infoDialogPath_);
  buyConfirmationDialog = ResolveChild<GateShopBuyConfirmationDialog>(*this, "buyConfirmationDialog", buyDialogPath_);
  shopKeeper = ResolveChild<ShopKeeper>(*this, "shopKeeper", shopKeeperPath_);
  if (SpecialOfferShopSlot* offer = specialOfferSlot.get())
    offer->OnPressed.Subscribe(this, [this](DialogButton* b) { HandleSpecialOfferPressed(b); });
  if (GateShopBuyConfirmationDialog* d = buyConfirmationDialog.get()) {
    // The dialog reports what was bought and the screen decides what follows: treasures are queued
    // for opening, items are passed on to the shop controller.
    d->OnTreasuresPurchased.Subscribe(this, [this](const std::u16string& id) { HandleTreasurePurchased(id); });
    d->OnItemPurchased.Subscribe(this, [this](Item* item) { HandleItemPurchased(item); });
  }
  // The small template's width tells a returned slot's pool.
  smallSlotWidth_ = ShopSlotPools::ProbeSmallWidth(smallSlotPrefab, &transform(), smallSlotPool);
}

void GateShopScreen::Start() {
  ScrollContainerScreen::Start();
  engine::GameObject* made =
      openTreasureDialogPrefab.empty() ? nullptr : engine::Templates::Instantiate(openTreasureDialogPrefab, &transform());
  // The handle stays empty if the template is missing or lacks the component. UpdateNormal tests
  // it before opening a treasure.
  openTreasureDialog = engine::Handle<OpenTreasureDialog>(made ? made->GetComponent<OpenTreasureDialog>() : nullptr);
  if (!openTreasureDialog) Utils::LogError("GateShopScreen: no treasure dialog at " + openTreasureDialogPrefab);
}

void GateShopScreen::OnDestroy() {
  // Every handler this screen connected belongs to it and ends with it; the bundle slots and
  // dialogs it does not own are let go explicitly.
  DropSuperBundle();
  // Both drops run before the base class tears down, while the subscription tokens and handles are
  // still in place.
  DropBeginnerBundle();
  ScrollContainerScreen::OnDestroy();
}

// ---- Set-up and activation.

void GateShopScreen::Setup(std::u16string_view shopId) {
  shopState = ShopController::GetShopState(shopId);
}

std::u16string GateShopScreen::GetShopID() const {
  // Without a shop state the id is empty, and the lookups that take the shop's id get an empty
  // string.
  return shopState ? shopState->shopId : std::u16string();
}

// May be called repeatedly. The last id is remembered separately for each kind of bundle, so a run
// of A, A, B starts two preloads and not three.
void GateShopScreen::Preload(std::u16string_view shopId) {
  LimitedTimeBundlesController& bundles = LimitedTimeBundlesController::singleton();
  if (const Bundle b = bundles.GetPotentialActiveBundle(shopId); b && b->id != lastPreloadActiveBundleId) {
    lastPreloadActiveBundleId = b->id;
    LimitedTimeBundleFactory::Preload(b->id);
  }
  if (const Bundle g = bundles.GetPotentialBeginnerBundle(shopId); g && g->id != lastPreloadBeginnerBundleId) {
    lastPreloadBeginnerBundleId = g->id;
    LimitedTimeBundleFactory::Preload(g->id);
  }
}

bool GateShopScreen::IsRewardPending() {
  // Pending from the second counted purchase on, until the player holds the craft book. Buying all
  // copies of an entry counts as one purchase.
  return ShopController::totalPurchases > 1 && !Holds(u"craft_book");
}

// Without a shopkeeper the reward counts as done, so nothing waits for a scene that cannot play.
bool GateShopScreen::IsRewardDone() const {
  const ShopKeeper* keeper = shopKeeper.get();
  return !keeper || keeper->currentState == ShopKeeper::State::DoneReward;
}

void GateShopScreen::ResetWatchToEarn() {
  ShopController::ResetWatchToEarn();
}

bool GateShopScreen::DoesAllowSupplementaryCrystalCost() const {
  const engine::DateTime end = ShopController::GetEndDateTime(GetShopID());
  // True in the last 24 hours, and also once the end has passed, when the difference is negative:
  // 30 hours left gives false, 24 and -2 give true.
  return (end - DateWrapper::Now()).TotalHours() <= 24;
}

// Disconnects this screen's handlers with their stored tokens and then forgets the slot and dialog
// without destroying them. The tokens must be used before the handles are cleared, since
// afterwards there is nothing left to unsubscribe from.
void GateShopScreen::DropSuperBundle() {
  if (LimitedTimeBundleSlot* slot = limitedTimeBundleSlot.get()) slot->OnPressed.Unsubscribe(superSubs_.slot);
  if (LimitedTimeBundleConfirmationDialog* d = limitedTimeBundleConfirmationDialog.get()) {
    d->OnTreasuresPurchased.Unsubscribe(superSubs_.dialogTreasure);
    d->OnEventBundlePurchased.Unsubscribe(superSubs_.dialogBundle);
  }
  limitedTimeBundleSlot = {};
  limitedTimeBundleConfirmationDialog = {};
  superSubs_ = {};
}

// There is no bundle event to disconnect here because PrepareBeginnerBundle subscribes to just the
// slot's press and the dialog's treasures.
void GateShopScreen::DropBeginnerBundle() {
  if (LimitedTimeBundleSlot* slot = beginnerBundleSlot.get()) slot->OnPressed.Unsubscribe(beginnerSubs_.slot);
  if (LimitedTimeBundleConfirmationDialog* d = beginnerBundleConfirmationDialog.get())
    d->OnTreasuresPurchased.Unsubscribe(beginnerSubs_.dialogTreasure);
  beginnerBundleSlot = {};
  beginnerBundleConfirmationDialog = {};
  beginnerSubs_ = {};
}

// Slot and dialog arrive through separate callbacks, so this runs after each arrival and at the
// end of PrepareSuperBundle. Whatever is absent or not seasonal fails its cast and is passed over.
void GateShopScreen::ApplySeasonalCosts() {
  const bool allow = DoesAllowSupplementaryCrystalCost();
  if (auto* slot = dynamic_cast<HalloweenBundleSlot*>(limitedTimeBundleSlot.get())) {
    // The flag is set before UpdateCosts so that the refreshed price can take it into account.
    slot->AllowSupplementaryCrystalCost = allow;
    slot->UpdateCosts();
  }
  if (auto* d = dynamic_cast<HalloweenBundleConfirmationDialog*>(limitedTimeBundleConfirmationDialog.get()))
    d->AllowSupplementaryCrystalCost = allow;
}

// Brings the held slot and dialog in line with the active bundle. A null bundle drops what is held
// and asks for nothing new; the same bundle keeps the present pair.
void GateShopScreen::PrepareSuperBundle(const Bundle& super) {
  const LimitedTimeBundleSlot* held = limitedTimeBundleSlot.get();
  if (held && held->bundleData != super) DropSuperBundle();
  // A slot asked for earlier may still be on its way: the id is asked once per bundle.
  if (!limitedTimeBundleSlot && super) {
    // The callbacks hold a handle and not a bare pointer, because they may run after this screen
    // is gone; get() then gives null and they return.
    engine::Handle<GateShopScreen> self(this);
    const Bundle b = super;
    LimitedTimeBundleFactory::InstantiateSlot(b->id, &transform(), [self, b](engine::GameObject* o, bool small, bool above) {
      GateShopScreen* screen = self.get();
      auto* slot = o ? o->GetComponent<LimitedTimeBundleSlot>() : nullptr;
      if (!screen || !slot) return;
      // If two requests were under way, the first slot to arrive is kept and the later object is
      // destroyed, so the press is connected once.
      if (screen->limitedTimeBundleSlot) {
        engine::World::Get().Destroy(o);
        return;
      }
      screen->limitedTimeBundleSlot = engine::Handle<LimitedTimeBundleSlot>(slot);
      // The slot carries its bundle from here on. Later activations compare it with the active
      // one, and a press hands it to the dialog.
      slot->bundleData = b;
      screen->superSubs_.slot = slot->OnPressed.Subscribe(screen, [screen](DialogButton* p) { screen->HandleLimitedTimeBundlePressed(p); });
      // These two flags choose among the three placements in Draw: under the back button, above
      // the stock, or beside it.
      screen->isLimitedTimeSlotSmall = small;
      screen->isLimitedTimeSlotAbove = above;
      screen->ApplySeasonalCosts();
    });
    LimitedTimeBundleFactory::InstantiateConfirmationDialog(b->id, &transform(), [self](engine::GameObject* o) {
      GateShopScreen* screen = self.get();
      auto* d = o ? o->GetComponent<LimitedTimeBundleConfirmationDialog>() : nullptr;
      if (!screen || !d) return;
      // The same rule as for the slot: one dialog is kept and a late duplicate is destroyed.
      if (screen->limitedTimeBundleConfirmationDialog) {
        engine::World::Get().Destroy(o);
        return;
      }
      screen->limitedTimeBundleConfirmationDialog = engine::Handle<LimitedTimeBundleConfirmationDialog>(d);
      screen->superSubs_.dialogTreasure =
          d->OnTreasuresPurchased.Subscribe(screen, [screen](const std::u16string& id) { screen->HandleTreasurePurchased(id); });
      screen->superSubs_.dialogBundle = d->OnEventBundlePurchased.Subscribe(
          screen, [screen](const Bundle& bundle) { screen->HandleEventBundlePurchased(bundle); });
      screen->ApplySeasonalCosts();
    });
  }
  ApplySeasonalCosts();
}

// The counterpart of PrepareSuperBundle for the beginner offer. It needs no seasonal prices, and
// the small and above flags are ignored because Draw places this slot over one of the stock's
// slots.
void GateShopScreen::PrepareBeginnerBundle(const Bundle& beginner) {
  const LimitedTimeBundleSlot* held = beginnerBundleSlot.get();
  if (held && held->bundleData != beginner) DropBeginnerBundle();
  if (beginnerBundleSlot || !beginner) return;
  engine::Handle<GateShopScreen> self(this);
  const Bundle g = beginner;
  LimitedTimeBundleFactory::InstantiateSlot(g->id, &transform(), [self, g](engine::GameObject* o, bool, bool) {
    GateShopScreen* screen = self.get();
    auto* slot = o ? o->GetComponent<LimitedTimeBundleSlot>() : nullptr;
    if (!screen || !slot) return;
    if (screen->beginnerBundleSlot) {
      engine::World::Get().Destroy(o);
      return;
    }
    screen->beginnerBundleSlot = engine::Handle<LimitedTimeBundleSlot>(slot);
    slot->bundleData = g;
    screen->beginnerSubs_.slot = slot->OnPressed.Subscribe(screen, [screen](DialogButton* p) { screen->HandleBeginnerBundlePressed(p); });
    // Columns count from 0, so 1 is the second slot of the last row; Draw puts the offer over it.
    screen->beginnerBundleSlotReplacementColumn = 1;
  });
  LimitedTimeBundleFactory::InstantiateConfirmationDialog(g->id, &transform(), [self](engine::GameObject* o) {
    GateShopScreen* screen = self.get();
    auto* d = o ? o->GetComponent<LimitedTimeBundleConfirmationDialog>() : nullptr;
    if (!screen || !d) return;
    if (screen->beginnerBundleConfirmationDialog) {
      engine::World::Get().Destroy(o);
      return;
    }
    screen->beginnerBundleConfirmationDialog = engine::Handle<LimitedTimeBundleConfirmationDialog>(d);
    screen->beginnerSubs_.dialogTreasure =
        d->OnTreasuresPurchased.Subscribe(screen, [screen](const std::u16string& id) { screen->HandleTreasurePurchased(id); });
  });
}

void GateShopScreen::Activate() {
  ScrollContainerScreen::Activate();
  const std::u16string id = GetShopID();
  LimitedTimeBundlesController& bundles = LimitedTimeBundlesController::singleton();
  // The active bundle is fetched once and used for both the slot and the opening scene, so the two
  // cannot speak of different bundles.
  const Bundle super = bundles.GetActiveSuperBundle(id);
  PrepareSuperBundle(super);
  PrepareBeginnerBundle(bundles.GetActiveBeginnerBundle(id));
  ChooseOpeningScene(super);
}

// Picks at most one scene per activation, in a fixed order: first meeting, ghost slayer, titanic,
// big head, lollipop, and otherwise Normal. Scenes past the first meeting set their seen flag
// before they start, so the next activation moves on to the next candidate.
void GateShopScreen::ChooseOpeningScene(const Bundle& super) {
  // The flag is set in UpdateTic when a shopkeeper scene ends, not here, so an intro that was cut
  // short plays again on the next activation.
  if (!ShopController::hasSeenShopkeeper) {
    if (MusicController* music = MusicController::singleton()) music->FadeToSilence(-1);
    PlayMusic(u"fire_loop");
    SetState(S::ShopKeeperIntro);
    return;
  }
  PlayMusic(u"shop");
  const QuestController* quests = QuestController::singleton();
  // Without a quest controller every quest counts as unavailable.
  const auto available = [quests](std::u16string_view q) { return quests && quests->IsAvailable(q); };
  if (auto* ghost = dynamic_cast<GhostSlayerBundleEntryData*>(super.get())) {
    if (!ghost->hasSeenGhostSlayer) {
      // Marked as seen even if icy_ridge is available and no scene plays; the code then falls
      // through to the later candidates.
      ghost->hasSeenGhostSlayer = true;
      if (!available(u"icy_ridge")) {
        if (available(u"undead_crypt")) {
          // This scene stands in for both the introduction and the reminder, so the reminder is
          // marked as seen too and does not follow on a later visit.
          ghost->HasSeenReminder = true;
          SetState(S::ShopKeeperGhostSlayer3);
        } else {
          SetState(S::ShopKeeperGhostSlayer1);
        }
        return;
      }
    } else if (!ghost->HasSeenReminder &&
               (available(u"undead_crypt") || ghost->GetRemainingSeconds() <= LimitedTimeBundlesController::TIME_48_HOURS_IN_SECONDS)) {
      // The reminder plays once per bundle entry, on a later visit, as soon as undead_crypt is
      // available or the remaining time has dropped to the 48-hour limit.
      ghost->HasSeenReminder = true;
      SetState(S::ShopKeeperGhostSlayer2);
      return;
    }
  }
  // The cast gives null for a missing bundle or one of another kind, so no separate test is
  // needed.
  if (auto* titanic = dynamic_cast<TitanicBundleEntryData*>(super.get()); titanic && !titanic->hasSeenTitanicBundle) {
    titanic->hasSeenTitanicBundle = true;
    SetState(S::ShopKeeperTitanicBundle);
    return;
  }
  if (HeroSettings::bigHeadEnabled && !ProgressFlags::GetFlag(u"shop_keeper_big_head") && IsMushroomShop()) {
    // Stored as a progress flag, unlike the lollipop scene below, which relies on a variable and
    // on the wand not being held.
    ProgressFlags::SetFlag(u"shop_keeper_big_head", true);
    SetState(S::ShopKeeperBigHead);
    return;
  }
  if (IsHalloweenShop() && !Holds(u"lollipop_wand") && !hasTriggeredLollipopIntro) {
    hasTriggeredLollipopIntro = true;
    SetState(S::ShopKeeperLollipopIntro);
    return;
  }
  SetState(S::Normal);
}

// The names are found by the state's number, so their order must match the enumeration. A state
// added in one place and not the other shifts the names in the breadcrumbs; a number past the end
// gives a question mark.
std::u16string GateShopScreen::StateName(State s) {
  static const char16_t* const NAMES[] = {
      u"Normal",
      u"ShopKeeperIntro",
      u"ShopKeeperReward",
      u"ShopKeeperBigHead",
      u"ShopKeeperLoyalCustomer",
      u"ShopKeeperGhostSlayer1",
      u"ShopKeeperGhostSlayer2",
      u"ShopKeeperGhostSlayer3",
      u"ShopKeeperLollipopIntro",
      u"ShopKeeperLollipopReward",
      u"ShopKeeperTitanicBundle",
      u"LimitedTimeBuyConfirmation",
      u"BuyConfirmation",
      u"OpeningTreasures",
      u"FailedToShowAd"};
  const auto i = static_cast<size_t>(s);
  return i < std::size(NAMES) ? NAMES[i] : u"?";
}

bool GateShopScreen::IsShopKeeperState() const {
  const auto n = static_cast<int32_t>(currentState);
  // The scenes take the numbers 1, ShopKeeperIntro, to 10, ShopKeeperTitanicBundle. A new scene
  // has to stay inside this run, and other states outside it, or Draw will choose the wrong
  // overlay.
  return n >= 1 && n <= 10;
}

// Starts whatever belongs to the new state and records it last. Without a shopkeeper a scene state
// is still entered, but UpdateTic ends it on the next tic, with the exception of the reward.
void GateShopScreen::SetState(State s) {
  ShopKeeper* keeper = shopKeeper.get();
  switch (s) {
    case S::ShopKeeperIntro:
      if (keeper) keeper->ActivateIntro();
      break;
    case S::ShopKeeperReward:
      PlayMusic(u"shop");
      if (keeper) keeper->ActivateReward();
      break;
    case S::ShopKeeperBigHead:
      if (keeper) keeper->ActivateBigHead();
      break;
    case S::ShopKeeperLoyalCustomer:
      if (keeper) keeper->ActivateLoyalCustomer();
      break;
    case S::ShopKeeperGhostSlayer1:
      // The scene is given at least 24: 7 kills are passed as 24, 30 as 30.
      if (keeper) keeper->ActivateGhostSlayer_Case1_Intro(std::max(LimitedTimeBundlesController::singleton().antsKilled, 24));
      break;
    case S::ShopKeeperGhostSlayer2:
      if (keeper) keeper->ActivateGhostSlayer_Case2_Reminder();
      break;
    case S::ShopKeeperGhostSlayer3:
      if (keeper) keeper->ActivateGhostSlayer_Case3_SkippedCases1n2();
      break;
    case S::ShopKeeperLollipopIntro:
      if (keeper) keeper->ActivateLollipop_Intro();
      break;
    case S::ShopKeeperLollipopReward:
      if (keeper) keeper->ActivateLollipop_Reward();
      break;
    case S::ShopKeeperTitanicBundle:
      if (keeper) keeper->ActivateTitanicBundle_Intro();
      break;
    case S::FailedToShowAd:
      if (TwoChoiceDialog* d = genericInfoDialog.get()) {
        d->SetMessage(Te::xt(u"tid_shop_7_video_failed"));
        d->Show();
      }
      break;
    default:
      break;
  }
  currentState = s;
}

// The money display is off during shopkeeper scenes. For a bundle dialog it is off just while the
// dialog is idle, so it stays visible as the dialog opens and closes.
bool GateShopScreen::ShouldShowMoneyHUD() const {
  switch (currentState) {
    case S::Normal:
    case S::BuyConfirmation:
    case S::OpeningTreasures:
    case S::FailedToShowAd:
      return true;
    case S::LimitedTimeBuyConfirmation: {
      const LimitedTimeBundleConfirmationDialog* d = activeBundleConfirmationDialog.get();
      return !d || d->CurrentState() != DialogNineSlice::State::Idle;
    }
    default:
      return false;
  }
}

// ---- Tics.

void GateShopScreen::UpdateTic() {
  // The state's name goes into the crash breadcrumbs on every tic, before any state code runs.
  CrashReportController::AddBreadcrumb(u"shop:" + StateName(currentState));
  // The countdown goes on in all states, also behind an open dialog.
  if (CountdownClockUI* c = clock.get(); c && c->enabled()) c->UpdateTic();
  switch (currentState) {
    case S::Normal:
      UpdateNormal();
      break;
    case S::LimitedTimeBuyConfirmation: {
      LimitedTimeBundleConfirmationDialog* d = activeBundleConfirmationDialog.get();
      // Every dialog state follows this pattern: the dialog gets its tic first and is tested
      // afterwards, so its closing is noticed in the same tic.
      if (d) d->UpdateTic();
      if (Hidden(d)) {
        SetState(S::Normal);
        // Set once the bundle dialog has closed, whether or not anything was bought. The mushroom
        // shop does not set it.
        if (!IsMushroomShop()) LimitedTimeBundlesController::singleton().canUnlockNextSuperBundle = true;
      }
      break;
    }
    case S::BuyConfirmation: {
      GateShopBuyConfirmationDialog* d = buyConfirmationDialog.get();
      if (d) d->UpdateTic();
      if (!Hidden(d)) break;
      // The rows are rebuilt when the dialog has closed, because a purchase may have sold out an
      // entry or brought up its replacement.
      UpdateContents();
      // The loyal-customer scene plays once, guarded by a progress flag, after an entry without
      // treasures was bought out in the mushroom shop. Treasure purchases go to Normal, where
      // their queue is opened.
      if (d && d->soldOut && !d->IsTreasure() && !ProgressFlags::GetFlag(u"shop_keeper_loyal") && IsMushroomShop()) {
        ProgressFlags::SetFlag(u"shop_keeper_loyal", true);
        SetState(S::ShopKeeperLoyalCustomer);
      } else {
        SetState(S::Normal);
      }
      break;
    }
    case S::OpeningTreasures: {
      OpenTreasureDialog* d = openTreasureDialog.get();
      if (d) d->UpdateTic();
      if (Hidden(d)) {
        // Back in Normal, the next queued treasure is opened on a following tic, so several
        // purchased treasures open one after another.
        UpdateContents();
        SetState(S::Normal);
      }
      break;
    }
    case S::FailedToShowAd: {
      TwoChoiceDialog* d = genericInfoDialog.get();
      if (d) d->UpdateTic();
      if (Hidden(d)) SetState(S::Normal);
      break;
    }
    default: {
      // The shopkeeper's scenes.
      ShopKeeper* keeper = shopKeeper.get();
      if (keeper) keeper->UpdateTic();
      // The scenes wait for DoneIntro. A reward scene finishes as DoneReward instead, so it stays
      // here and its end is read through IsRewardDone.
      if (keeper && keeper->currentState != ShopKeeper::State::DoneIntro) break;
      ShopController::hasSeenShopkeeper = true;
      const auto n = static_cast<int32_t>(currentState);
      LimitedTimeBundleConfirmationDialog* d = limitedTimeBundleConfirmationDialog.get();
      const LimitedTimeBundleSlot* slot = limitedTimeBundleSlot.get();
      // States 5 to 10 are the scenes about a bundle, from the first ghost slayer scene to the
      // titanic one. They lead straight into the bundle's dialog if both slot and dialog have
      // arrived, and to Normal otherwise.
      if (n >= 5 && n <= 10 && d && slot) {
        OpenBundleDialog(d, slot->bundleData);
      } else if (currentState != S::ShopKeeperReward) {
        SetState(S::Normal);
      }
      break;
    }
  }
}

// First passes the tic to whatever can be pressed, then hands over what was bought: one treasure,
// or one granted item, or all waiting pickups. A later queue is reached when the earlier ones have
// nothing to hand over.
void GateShopScreen::UpdateNormal() {
  ScrollContainerScreen::UpdateTic();
  if (shopState && shopState->specialOffer) {
    if (SpecialOfferShopSlot* offer = specialOfferSlot.get()) offer->UpdateTic();
  }
  // A bundle slot reacts once its dialog has arrived too, since a press needs the dialog to open.
  if (limitedTimeBundleSlot && limitedTimeBundleConfirmationDialog) limitedTimeBundleSlot->UpdateTic();
  if (beginnerBundleSlot && beginnerBundleConfirmationDialog) beginnerBundleSlot->UpdateTic();
  // A press handled just above may have opened a dialog. The queues then wait until the screen is
  // back in Normal.
  if (currentState != S::Normal) return;

  // A "lost" chest is opened by the crystal merchant: it is passed over and the other queues go on.
  std::vector<std::u16string>& treasures = ShopController::treasuresToOpen;
  const auto next = std::find_if(treasures.begin(), treasures.end(), [](const std::u16string& id) { return id != u"lost"; });
  if (next != treasures.end()) {
    // The id is copied because the erase below invalidates the iterator. The entry leaves the
    // queue before the treasure is made, so one that cannot be opened is logged once and does not
    // block the rest.
    const std::u16string treasureId = *next;
    treasures.erase(next);
    // The factory takes ownership of the random source it is given, so it gets a small forwarding
    // object and the shared source stays where it is.
    TreasureFactory::SetRandom(std::make_unique<SharedRandom>());
    TreasureFactory* factory = TreasureFactory::singleton();
    TreasureItem* treasure =
        factory ? factory->MakeTreasureItem(GetShopID(), treasureId, factory->MakeListOfPossibleElements(), std::nullopt) : nullptr;
    if (OpenTreasureDialog* d = openTreasureDialog.get(); d && treasure) {
      d->Setup(treasure, false);
      d->Show();
      ShopController::FireItemPurchased(treasure);
      SetState(S::OpeningTreasures);
    } else {
      Utils::LogError(u"GateShopScreen: the treasure " + treasureId + u" could not be opened");
    }
    // One treasure per tic, because its dialog now owns the screen.
    return;
  }
  if (!ShopController::itemsToGrant.empty()) {
    const engine::Handle<Item> held = ShopController::itemsToGrant.front();
    // Removed before it is examined, so an item that no longer exists is dropped instead of
    // stopping the queue.
    ShopController::itemsToGrant.erase(ShopController::itemsToGrant.begin());
    Item* item = held.get();
    Inventory* inventory = Inventory::singleton();
    if (!item || !inventory) return;
    // The amount is read before AddItem, and the popup reports this number, not the count of the
    // item that AddItem returns.
    const int32_t count = item->count;
    Item* kept = inventory->AddItem(item, count, true);
    if (!kept) return;
    if (SequentialPopupManager* popups = SequentialPopupManager::singleton()) popups->ScheduleItemFound(kept, count, false);
    PlaySfx(GrantSound(*kept));
    return;
  }
  Inventory* inventory = Inventory::singleton();
  for (size_t i = 0; i < itemsToPickup.size() && inventory; ++i) {
    Item* item = itemsToPickup[i].get();
    if (!item) continue;
    // The two lists run side by side by index; an item without a matching count is taken as one.
    const int32_t count = i < itemCountToPickup.size() ? itemCountToPickup[i] : 1;
    Item* kept = inventory->GainItem(item, count, true);
    if (SequentialPopupManager* popups = SequentialPopupManager::singleton(); popups && kept)
      popups->ScheduleItemFound(kept, count, false);
  }
  // Both lists are cleared together to keep their indexes in step.
  itemsToPickup.clear();
  itemCountToPickup.clear();
}

// ---- Contents.

GateShopSlot* GateShopScreen::TakeSlot(bool small) {
  return ShopSlotPools::Take(small ? smallSlotPool : bigSlotPool, small ? smallSlotPrefab : bigSlotPrefab, &transform(),
                             "GateShopScreen");
}

// Searches from the end and passes over rows of other kinds, so the result is the lowest row that
// holds slots, or null.
MultiSlotRow* GateShopScreen::LastRow() const {
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    if (auto* row = dynamic_cast<MultiSlotRow*>(it->get())) return row;
  }
  return nullptr;
}

// Rebuilds the whole stock from the shop's entries. It runs after purchases and closed dialogs, so
// slots and rows are reused through pools.
void GateShopScreen::UpdateContents() {
  const std::u16string id = GetShopID();
  if (CountdownClockUI* c = clock.get()) {
    const std::shared_ptr<ShopData> shop = ShopController::GetShopById(id);
    // A negative duration means the shop has no end; its clock is switched off and gets neither
    // tics nor drawing.
    const bool timed = shop && shop->durationDays >= 0;
    if (timed) c->Setup(ShopController::GetEndDateTime(id));
    c->SetEnabled(timed);
  }
  // The slots go back to their pools before the rows are recycled, while they can still be reached
  // through those rows.
  ShopSlotPools::ReturnRowSlots(rows, smallSlotWidth_, bigSlotPool, smallSlotPool);
  RecycleAllRows();
  // h and row carry the running layout from one PlaceSlot call to the next; at the end h becomes
  // the container's height.
  int h = 1;
  MultiSlotRow* row = nullptr;
  bool allCleared = true;
  bool oneCleared = false;
  if (shopState) {
    for (const auto& entryPtr : shopState->fullEntries) {
      // A local copy of the pointer: the replacement below changes this copy and leaves the shop's
      // own list as it is.
      std::shared_ptr<ShopData::Entry> entry = entryPtr;
      if (!entry) continue;
      if (entry->id == u"watch_to_earn") {
        engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();
        const engine::DateTime now = DateWrapper::Now();
        engine::DateTime nextTime = now;
        if (prefs.HasKey(LAST_WATCH_TO_EARN_KEY)) {
          nextTime = SlimJson::ParseDateTime(prefs.GetString(LAST_WATCH_TO_EARN_KEY)).AddMinutes(WATCH_TO_EARN_INTERVAL);
          // Available again from the exact moment the interval is over, because an equal time
          // counts as reached. Without a stored time the reward is available at once.
          if (!(nextTime > now)) entry->amountPurchased = 0;
        } else {
          entry->amountPurchased = 0;
        }
        Utils::Log(u"watch_to_earn will next be available at: " + InvariantText(nextTime));
      }
      GateShopSlot* slot = TakeSlot(entry->isSmallSlot);
      if (!slot) continue;
      slot->SetContent(entry);
      if (slot->mode == GateShopSlot::Mode::Sold && entry->replacementEntry) {
        // From here on the replacement is the entry, so the cleared tests below judge it and not
        // the sold original.
        entry = entry->replacementEntry;
        slot->SetContent(entry);
      }
      if (!ShopSlotPools::PlaceSlot(*this, *slot, [this](DialogButton* b) { HandleOnSlotPressed(b); }, rowPrefab, row, h))
        continue;
      // An entry without a limit counts as cleared so that it cannot hold back the whole shop: -1
      // copies pass, 5 of 5 pass, 4 of 5 do not.
      const bool cleared = entry->copies < 0 || entry->amountPurchased >= entry->copies;
      allCleared = allCleared && cleared;
      // The single-item achievement needs an entry of at least 4 copies; unlimited entries are
      // ruled out by the same comparison.
      if (cleared && entry->copies > 3) oneCleared = true;
    }
  }
  if (oneCleared) AchievementController::singleton().ReportOneShopItemCleared();
  // allCleared starts as true, so an empty shop has to be excluded here. The report is repeated on
  // every rebuild for which the condition holds.
  if (shopState && !shopState->fullEntries.empty() && allCleared) AchievementController::singleton().ReportShopCleared();
  if (SpecialOfferShopSlot* offer = specialOfferSlot.get(); offer && shopState && shopState->specialOffer) {
    offer->SetContent(shopState->specialOffer);
    // The offer shares one border row with the stock, so a height of 6 adds 5 rows.
    h += offer->Height - 1;
  }
  if (ScrollContainer* c = scrollContainer.get()) c->Height = h;
}

// ---- Presses and purchases.

void GateShopScreen::HandleOnSlotPressed(DialogButton* button) {
  // The cast filters out buttons that are not shop slots; a slot without an entry is ignored too.
  auto* slot = dynamic_cast<GateShopSlot*>(button);
  if (!slot || !slot->entry) return;
  if (slot->isWatchToEarn) {
    // No ads run on this desktop: the press pays at once, so FailedToShowAd is never entered.
    GiveWatchToEarnReward(*slot->entry);
    return;
  }
  GateShopBuyConfirmationDialog* d = buyConfirmationDialog.get();
  if (!d) return;
  SetState(S::BuyConfirmation);
  d->ShowForEntry(slot->entry);
}

void GateShopScreen::HandleSpecialOfferPressed(DialogButton* button) {
  // The special offer takes the same path as an ordinary slot, including its entry and dialog
  // tests.
  HandleOnSlotPressed(button);
}

// Shared by both bundle slots and by the shopkeeper's bundle scenes. The dialog stored here is the
// one UpdateTic and Draw use in this state, so it must be set on every opening.
void GateShopScreen::OpenBundleDialog(LimitedTimeBundleConfirmationDialog* dialog, const Bundle& bundle) {
  if (!dialog || !bundle) return;
  activeBundleConfirmationDialog = engine::Handle<LimitedTimeBundleConfirmationDialog>(dialog);
  // Clears the item of an earlier showing before the bundle's own is set up.
  dialog->SetItem(nullptr);
  dialog->Setup(bundle, bundle->MakeInventoryItem());
  dialog->Show();
  SetState(S::LimitedTimeBuyConfirmation);
}

void GateShopScreen::HandleLimitedTimeBundlePressed(DialogButton* /*button*/) {
  const LimitedTimeBundleSlot* slot = limitedTimeBundleSlot.get();
  if (slot) OpenBundleDialog(limitedTimeBundleConfirmationDialog.get(), slot->bundleData);
}

void GateShopScreen::HandleBeginnerBundlePressed(DialogButton* /*button*/) {
  const LimitedTimeBundleSlot* slot = beginnerBundleSlot.get();
  if (slot) OpenBundleDialog(beginnerBundleConfirmationDialog.get(), slot->bundleData);
}

// The rewards are just listed here; UpdateNormal adds them to the inventory and schedules their
// popups.
void GateShopScreen::GiveWatchToEarnReward(ShopData::Entry& e) {
  TreasureFactory* factory = TreasureFactory::singleton();
  for (const std::u16string& treasureId : e.TreasureIds()) {
    Item* treasure = factory ? factory->MakeTreasureItem(u"mushroom_shop", treasureId, factory->MakeListOfPossibleElements(), std::nullopt)
                             : nullptr;
    if (!treasure) continue;
    itemsToPickup.emplace_back(treasure);
    itemCountToPickup.push_back(1);
  }
  const XPController* xp = XPController::singleton();
  // Worked out in 64 bits so that large level bonuses cannot overflow: 100 ki plus 20 per level at
  // level 7 gives 240. Without an experience controller the level counts as 0.
  const int64_t k = static_cast<int64_t>(e.kiReward) + static_cast<int64_t>(e.kiPerLevel) * (xp ? xp->currentLevel : 0);
  if (const Inventory* inventory = Inventory::singleton(); k > 0 && inventory) {
    if (Item* ki = inventory->MakeReward(u"ki", 1, false)) {
      itemsToPickup.emplace_back(ki);
      // The item itself is made with a count of 1 and the real amount travels in the second list,
      // capped to what 32 bits hold.
      itemCountToPickup.push_back(static_cast<int32_t>(std::min<int64_t>(k, INT32_MAX)));
    }
  }
  e.amountPurchased += 1;
  PlaySfx(u"pickup_success");
  // The time must be stored before UpdateContents, which reads it. With no time stored, or an old
  // one, the count raised above would be reset at once and the reward offered again.
  engine::PreferenceStore::Instance().SetString(LAST_WATCH_TO_EARN_KEY, InvariantText(DateWrapper::Now()));
  UpdateContents();
}

void GateShopScreen::HandleTreasurePurchased(const std::u16string& treasureId) {
  // Just queued, because the buy dialog is still open at this point. UpdateNormal opens the
  // treasure after the dialog has closed.
  ShopController::treasuresToOpen.push_back(treasureId);
}

void GateShopScreen::HandleItemPurchased(Item* item) {
  ShopController::FireItemPurchased(item);
}

void GateShopScreen::HandleEventBundlePurchased(const Bundle& bundle) {
  if (!bundle) return;
  if (auto items = bundle->GetItems()) {
    for (Item* item : *items) ShopController::itemsToGrant.emplace_back(item);
  }
  LimitedTimeBundlesController::singleton().Complete(GetShopID(), bundle->id);
  // The items were queued above and not yet added, so Holds still tells whether the player had a
  // wand before this purchase. The flag keeps the scene from starting twice.
  if (dynamic_cast<HalloweenLollipopBundleEntryData*>(bundle.get()) && !hasTriggeredLollipopReward && !Holds(u"lollipop_wand")) {
    hasTriggeredLollipopReward = true;
    SetState(S::ShopKeeperLollipopReward);
  }
}

// ---- Drawing.

void GateShopScreen::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  TryRefresh();
  const PlayItemNavigationBar* nav = NavBar();
  const DialogButton* back = nav ? nav->backButton.get() : nullptr;
  // a is the first column to the right of the back button; the stock is centred between it and the
  // screen's right edge.
  const int a = back ? back->lastDrawnX() + back->Width : offsetX;
  ScrollContainer* container = scrollContainer.get();
  LimitedTimeBundleSlot* side = limitedTimeBundleSlot.get();
  const bool sideHeld = side && limitedTimeBundleConfirmationDialog;
  drewLimitedTimeSlot = sideHeld;
  if (container) {
    if (!isLimitedTimeSlotSmall && !isLimitedTimeSlotAbove) {
      // Stock and side slot are centred as one block that shares a border column. With a screen of
      // 120, a at 10, a container of 60 and a slot of 31, the block is 90 wide and starts at
      // column 20.
      int w = container->Width + (sideHeld ? side->Width - 1 : 0);
      int target = a + (r.width - a - w) / 2;
      // If the block would run under the back button, the side slot is left out for this frame and
      // the stock is centred alone. On a screen of 90 the start would be 5, left of 10, so the
      // container moves to 20 without the slot.
      if (target < a) {
        drewLimitedTimeSlot = false;
        target = a + (r.width - a - container->Width) / 2;
      }
      f_containerTargetX = static_cast<float>(target - offsetX);
    }
    // The container glides towards its target by a share of the remaining distance: at 60 frames a
    // second, a fifth per frame. The clamp makes a frame of a twelfth of a second or longer land
    // on the target and not beyond it.
    const float step = std::clamp(Utils::deltaTime() * 12.0f, 0.0f, 1.0f);
    f_containerX += (f_containerTargetX - f_containerX) * step;
    container->PositionX = static_cast<int>(std::nearbyint(f_containerX));
  }
  moneyHudOffsetX = (a + 1) / 2;
  SpecialOfferShopSlot* offer = specialOfferSlot.get();
  const bool hasOffer = offer && shopState && shopState->specialOffer;
  if (container) {
    // A screen shorter than the stock scrolls it.
    const int top = 1 + (hasOffer ? offer->Height - 1 : 0);
    // With 40 rows and an offer of 6, top is 6 and the container gets at most 33 rows. The inner
    // maximum keeps a tiny screen from giving a height below 1.
    container->Height = std::min(container->Height, std::max(1, r.height - top - 1));
    container->PositionY = containerOffsetY + std::max(1, (r.height - container->Height) / 2) + (hasOffer ? offer->Height - 1 : 0);
  }
  if (CountdownClockUI* c = clock.get(); c && c->enabled() && back && nav) {
    c->Draw(r, back->lastDrawnX(), nav->questNameBox.positionY - 1);
  }
  // Drawn before the offer and the bundle slots, which take their places from the positions
  // recorded here and lie over the stock.
  ScrollContainerScreen::Draw(r, offsetX, offsetY);
  if (hasOffer && container) {
    // The offer sits on top of the first row, overlapping it by one border row, and moves with the
    // stock as it scrolls.
    offer->Draw(r, container->lastContainerDrawX(),
                container->lastContainerDrawY() - offer->Height - container->DisplayScrollY() + 1);
  }
  if (side && drewLimitedTimeSlot && container) {
    if (isLimitedTimeSlotSmall) {
      // A small slot hangs two rows below the back button and is left out when there is none.
      if (back) side->Draw(r, back->lastDrawnX(), back->lastDrawnY() + back->Height + 2);
    } else if (isLimitedTimeSlotAbove) {
      side->Draw(r, container->PositionX + offsetX, container->PositionY + offsetY - side->Height);
    } else {
      // A wide slot stands to the right of the stock with its lower edge at the end of the
      // content.
      side->Draw(r, container->PositionX + offsetX + container->Width,
                 container->PositionY + offsetY + container->totalContentLength() - side->Height);
    }
  }
  if (LimitedTimeBundleSlot* beginner = beginnerBundleSlot.get(); beginner && beginnerBundleConfirmationDialog) {
    const MultiSlotRow* last = LastRow();
    const auto column = static_cast<size_t>(beginnerBundleSlotReplacementColumn);
    // A last row with fewer than two slots has nothing to cover, so the beginner offer is not
    // drawn then.
    if (last && column < last->slots.size()) {
      if (const auto* covered = dynamic_cast<const DialogButton*>(last->slots[column].get()))
        beginner->Draw(r, covered->lastDrawX(), covered->lastDrawY());
    }
  }
  // The overlay of the present state comes last so that it covers the shop. Shopkeeper and bundle
  // dialogs are drawn from the screen's corner, the other dialogs from its middle.
  if (IsShopKeeperState()) {
    if (ShopKeeper* keeper = shopKeeper.get()) keeper->Draw(r, 0, 0);
  } else if (currentState == S::LimitedTimeBuyConfirmation) {
    if (LimitedTimeBundleConfirmationDialog* d = activeBundleConfirmationDialog.get()) d->Draw(r, 0, 0);
  } else if (currentState == S::BuyConfirmation) {
    if (GateShopBuyConfirmationDialog* d = buyConfirmationDialog.get()) d->Draw(r, r.width / 2, r.height / 2);
  } else if (currentState == S::OpeningTreasures) {
    if (OpenTreasureDialog* d = openTreasureDialog.get()) d->Draw(r, r.width / 2, r.height / 2);
  } else if (currentState == S::FailedToShowAd) {
    if (TwoChoiceDialog* d = genericInfoDialog.get()) d->Draw(r, r.width / 2, r.height / 2);
  }
}

}  // namespace glyphrun
