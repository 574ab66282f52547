// The game model's life cycle and its output side: applying a run's results, the command
// operations (messages, sounds, equipment, abilities, game elements, brewing).
#include "script/bindings/ZidaRaderGameModel.h"

#include <algorithm>
#include <cmath>

#include "abilities/Potion.h"
#include "actors/BigHead.h"
#include "actors/Character.h"
#include "actors/Hero.h"
#include "actors/HeroAI.h"
#include "actors/Weapon.h"
#include "content/screens/NPCDialogBubble.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "game/GameStates.h"
#include "game/level/Level.h"
#include "items/Inventory.h"
#include "render/audio/Sfx.h"
#include "render/audio/SfxController.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "foundation/ColorConstants.h"
#include "script/InvariantCase.h"
#include "script/bindings/PlayAccess.h"
#include "script/bindings/ZidaRaderController.h"
#include "script/bindings/editor/ZidaraderInputProvider.h"
#include "script/commands/RuneweaveCommands.h"
#include "services/screens/DiagnosticsUI.h"
#include "ui/screens/AbilityActivationHUD.h"
#include "ui/screens/workstations/CauldronScreen.h"
#include "ui/screens/GameplayActionMessages.h"
#include "ui/screens/Hud.h"
#include "ui/screens/UtilityBeltKeyShortcuts.h"

namespace glyphrun {

using Runeweave::RuneweaveResult;
using Type = RuneweaveResult::Type;
using namespace PlayAccess;

namespace {

// The word begins the text, ignoring case by invariant rules.
bool StartsWithWord(std::u16string_view text, std::u16string_view word) {
  // The length test makes a shorter text fail: "pot" doesn't begin with "potion". What follows the
  // word isn't looked at, so "players" counts as "player".
  return text.size() >= word.size() &&
         Runeweave::ToLowerInvariant(text.substr(0, word.size())) == Runeweave::ToLowerInvariant(word);
}

// A description is cut before a "//" at index 1 or later.
std::u16string TrimComment(const std::u16string& description) {
  // The search starts at index 1, so a description that opens with "//" is kept whole. Blanks
  // before the mark stay: "sword //x" is cut at index 6 and becomes "sword ".
  const size_t at = description.find(u"//", 1);
  return at == std::u16string::npos ? description : description.substr(0, at);
}

}  // namespace

ZidaRaderGameModel::AdvancedPrintCommand::AdvancedPrintCommand(Character* c, int32_t x, int32_t y)
    : offsetX(x), offsetY(y), character(c) {}

// Both subscriptions call back through a bare this and come from events shared by the whole game,
// so they must end before the model's memory goes; Dispose sees to that.
ZidaRaderGameModel::ZidaRaderGameModel() {
  stringBuilder_.reserve(1024);
  cleanupSubscription_ =
      Character::OnCharacterCleanedUp.SubscribeScoped([this](Character* c) { HandleCharacterCleanup(c); });
  bigHeadSubscription_ = BigHead::OnPostDraw.SubscribeScoped(
      [this](AsciiRenderProcedural& r, int x, int y) { HandleBigHeadPostDraw(r, x, y); });
}

ZidaRaderGameModel::~ZidaRaderGameModel() {
  Dispose();
}

// Cuts the model off from everything that could call it back, then drops what it has queued. The
// flag goes up first, so a nested or second call returns, and the events end before the containers
// they work on are emptied. Clearing the map also destroys the subscriptions its entries hold on
// single characters.
void ZidaRaderGameModel::Dispose() {
  if (isDisposed_) return;
  isDisposed_ = true;
  CleanupInputProvider();
  cleanupSubscription_.Unsubscribe();
  bigHeadSubscription_.Unsubscribe();
  advancedPrintCharacterCommands_.clear();
  advancedPrintCharacters_.clear();
  advancedPrintBigHeadQueue_.clear();
  queuedPrintCommands_.clear();
  drawBackgroundQueue_.clear();
  if (rendererRegistered_) {
    // The renderer knows the effect by its address, so it must be taken off before the model dies.
    // If the renderer went first, the handle is null and nothing is left to undo.
    if (AsciiRenderProcedural* r = rendererRef_.get()) r->RemovePostEffect(this);
  }
  rendererRegistered_ = false;
  rendererRef_.reset();
}

// --- life cycle -----------------------------------------------------------------------------

void ZidaRaderGameModel::PrepareToRun() {
  ClearCache();
  ResetGameElements();
}

void ZidaRaderGameModel::ResetGameElements() {
  // Only these five come back; "banner", "abilities", "loadout input", "npcDialog" and the like
  // keep their last setting. "pause" is needed beside "hud", because a bare "hud" puts the pause
  // flag back to what it was.
  for (const char16_t* element : {u"player", u"hud", u"pause", u"loadout print", u"level"})
    EnableGameElement(element);
}

void ZidaRaderGameModel::HandleSimulationTic() {
  ClearCache();
}

void ZidaRaderGameModel::ClearCache() {
  // These markers must match the initialisers in the class. A new cache needs its line here, or
  // its first answer would be served on every later tic.
  cachedLocation_.reset();
  cachedFoe_.reset();
  cachedFoeDamage_ = -1;
  cachedFoeDistance_ = -9999;
  cachedFoeZ_ = -9999;
  cachedFoeCount_ = -1;
  cachedFoeHitpoints_ = -1;
  cachedFoeMaxHitpoints_ = -1;
  cachedFoeArmor_ = -1;
  cachedPickup_.reset();
  cachedPickupDistance_ = -9999;
  cachedPickupZ_ = -9999;
  cachedHarvest_.reset();
  cachedHarvestDistance_ = -9999;
  cachedHarvestZ_ = -9999;
  cachedPlayerBuffCount_ = -1;
  cachedPlayerDebuffCount_ = -1;
  cachedPlayerBuffString_.reset();
  cachedPlayerDebuffString_.reset();
  cachedFoeBuffCount_ = -1;
  cachedFoeDebuffCount_ = -1;
  cachedFoeBuffString_.reset();
  cachedFoeDebuffString_.reset();
  cachedFoeState_ = -2;
  cachedFoeStateTime_ = -1;
  cachedFoeLevel_ = -1;
  cachedFacialExpression_.reset();
  cachedHeroAi_.reset();
  heroAiLookedUp_ = false;
  ClearAdvancedPrint();
}

void ZidaRaderGameModel::ClearAdvancedPrint() {
  // Only the command lists are emptied. The entries keep their draw subscriptions, so these need
  // no renewing for the next tic.
  for (auto& [character, tracked] : advancedPrintCharacterCommands_) tracked.commands.clear();
  advancedPrintBigHeadQueue_.clear();
  queuedPrintCommands_.clear();
  drawBackgroundQueue_.clear();
}

// --- results --------------------------------------------------------------------------------

void ZidaRaderGameModel::Trace(const RuneweaveResult& result) {
  if (onResultApplied) onResultApplied(result);
}

// Prints and sounds act at once inside the first loop, so they come before the other commands even
// if issued after them. The others are gathered and compared with the list applied last. A run of
// equip, print, sound followed by an equal run prints and sounds twice but equips once.
void ZidaRaderGameModel::ExecuteResults(Runeweave::RuneweaveResults& results) {
  nonPrintResults_.clear();
  for (const RuneweaveResult::Ptr& result : results) {
    if (!result) continue;
    if (result->type == Type::PlaySound) {
      Trace(*result);
      PlaySound(result->param.value_or(std::u16string()));
    } else if (result->type == Type::Print) {
      Trace(*result);
      Print(result->param.value_or(std::u16string()));
    } else {
      nonPrintResults_.push_back(result.get());
    }
  }
  // Order counts too: the same commands in another order make a different list, and then the whole
  // list is applied again, not just the part that changed. Comparing sizes first keeps the loop
  // from reading past the end of lastResults_.
  bool same = nonPrintResults_.size() == lastResults_.size();
  for (size_t i = 0; same && i < nonPrintResults_.size(); ++i)
    same = nonPrintResults_[i]->Compare(*lastResults_[i]);
  // A program that issues the same commands every tic applies them once.
  if (!same) {
    lastResults_.clear();
    for (RuneweaveResult* result : nonPrintResults_) {
      // A clone is kept because the original goes away with results at the end of this call.
      lastResults_.push_back(result->Clone());
      Trace(*result);
      ApplyResult(*result);
    }
  }
  nonPrintResults_.clear();
  results.clear();
}

void ZidaRaderGameModel::ApplyResult(const RuneweaveResult& result) {
  const std::u16string text = result.param.value_or(std::u16string());
  switch (result.type) {
    case Type::Error:
      Error(text);
      break;
    case Type::Warning:
      Warn(text);
      break;
    case Type::Equip:
      Equip(text);
      break;
    case Type::EquipLeft:
      EquipLeft(text);
      break;
    case Type::EquipRight:
      EquipRight(text);
      break;
    case Type::EquipFaerie:
      EquipFaerie(text);
      break;
    case Type::EquipLoadout:
      EquipLoadout(result.paramInt);
      break;
    case Type::ActivateAbility:
      ActivateAbility(text);
      break;
    case Type::EnableGameElement:
      EnableGameElement(text);
      break;
    case Type::DisableGameElement:
      DisableGameElement(text);
      break;
    case Type::Brew:
      Brew(text);
      break;
    default:
      break;
  }
}

void ZidaRaderGameModel::ClearResults() {
  // With lastResults_ empty, the next run's commands are applied even if they equal the earlier
  // ones. A run that issues none still changes nothing.
  lastResults_.clear();
  nonPrintResults_.clear();
}

// --- messages and sounds --------------------------------------------------------------------

void ZidaRaderGameModel::Error(const std::u16string& str) {
  Utils::LogError(str);
  GameplayActionMessages::SetMessage(u" " + str + u" ", ColorConstants::red, -1);
  if (DiagnosticsUI* diagnostics = DiagnosticsUI::singleton()) diagnostics->AddRuneweaveError(str);
}

void ZidaRaderGameModel::Warn(const std::u16string& str) {
  Utils::LogWarning(str);
  GameplayActionMessages::SetMessage(u" " + str + u" ", ColorConstants::yellow, -1);
  if (DiagnosticsUI* diagnostics = DiagnosticsUI::singleton()) diagnostics->AddRuneweaveWarning(str);
}

// A debt of real time: sounds at one instant play five at most, a steady stream one per 0.2 s.
void ZidaRaderGameModel::PlaySound(const std::u16string& sfxId) {
  if (!SfxController::singleton()) return;
  const float now = engine::Time::realtimeSinceStartup();
  // The debt shrinks by the time since the last request. The stamp moves on for refused sounds
  // too, so no stretch of time is counted twice.
  secondsPerSound_ -= now - lastSfxRealTime_;
  lastSfxRealTime_ = now;
  if (secondsPerSound_ < 0) {
    // Silence earns no credit: a debt below zero would let more than five sounds through at once
    // after a long quiet spell.
    secondsPerSound_ = 0;
  } else if (secondsPerSound_ >= 1) {
    // Refused sounds are dropped, not queued. Five at one instant bring the debt from 0 to 1.0 and
    // the sixth ends here; 0.1 s later the debt is 0.9, so one more plays and takes it to 1.1.
    return;
  }
  PlaySoundParseOptions(sfxId);
  secondsPerSound_ += 0.2f;
}

void ZidaRaderGameModel::PlaySoundParseOptions(const std::u16string& text) {
  SfxController* sfx = SfxController::singleton();
  if (!sfx) return;
  std::u16string id = text;
  std::optional<float> pitch;
  const size_t space = text.find(u' ');
  if (space != std::u16string::npos && space >= 1) {
    id = text.substr(0, space);
    try {
      pitch = static_cast<float>(Utils::ParseInt(std::u16string_view(text).substr(space + 1))) / 100.0f;
    } catch (const std::exception&) {
      // A number that can't be read costs only the pitch: the sound still plays, without SetPitch
      // being called.
      pitch.reset();
    }
  }
  (void)sfx->Play(id, true, 0, [pitch](Sfx& sound) {
    // Looping is turned off on the source, as nothing here keeps hold of the sound to stop it
    // later.
    if (engine::AudioSource* source = sound.currentSfx.get()) source->SetLoop(false);
    if (pitch) sound.SetPitch(*pitch);
  });
}

// --- equipment and abilities ----------------------------------------------------------------

bool ZidaRaderGameModel::IsPlaying() {
  const GameStates* states = States();
  return states && states->CurrentState() == GameStates::State::Playing;
}

// Shared by the three equip commands. hand is 0 for no particular hand, 1 for left and 2 for
// right. It picks the message and is also cast to Inventory::TargetHand, so these numbers and that
// enum must stay in step.
void ZidaRaderGameModel::EquipWith(const std::u16string& itemDescription, int hand) {
  if (!IsPlaying()) return;
  static constexpr std::u16string_view NOT_FOUND[] = {
      u" Zida Rader: Equipment '{0}' not found. ", u" Zida Rader: Equipment '{0}' not found for left hand. ",
      u" Zida Rader: Equipment '{0}' not found for right hand. "};
  const std::u16string description = TrimComment(itemDescription);
  const Inventory* inventory = Inventory::singleton();
  Weapon* weapon =
      inventory ? inventory->FindBestWeapon(description, static_cast<Inventory::TargetHand>(hand)) : nullptr;
  Hero* hero = TheHero();
  if (!weapon || !hero) {
    GameplayActionMessages::SetMessage(Format(Te::xt(NOT_FOUND[hand]), description),
                                       engine::Color{1.0f, 0.92156863f, 0.015686275f, 1.0f}, -1);
    return;
  }
  if (hand == 1) {
    hero->EquipLeft(weapon);
  } else if (hand == 2) {
    hero->EquipRight(weapon);
  } else {
    hero->Equip(weapon);
  }
  if (GameStates* states = States(); states && states->abilityActivationHUD) {
    states->abilityActivationHUD->UpdateContents();
  }
  const Level* level = TheLevel();
  // Equipping refills hit points only during the start event of the first loop, while loops is
  // still 0; a later swap leaves them alone.
  if (isStart_ && level && level->loops == 0) hero->ReplenishHitpoints();
}

void ZidaRaderGameModel::Equip(const std::u16string& itemDescription) {
  EquipWith(itemDescription, 0);
}
void ZidaRaderGameModel::EquipLeft(const std::u16string& itemDescription) {
  EquipWith(itemDescription, 1);
}
void ZidaRaderGameModel::EquipRight(const std::u16string& itemDescription) {
  EquipWith(itemDescription, 2);
}

void ZidaRaderGameModel::EquipFaerie(const std::u16string& itemDescription) {
  if (!IsPlaying()) return;
  Utils::Log(u"EquipF \"" + TrimComment(itemDescription) + u"\"");
}

void ZidaRaderGameModel::EquipLoadout(int32_t loadoutNumber) {
  if (!IsPlaying()) return;
  if (UtilityBeltKeyShortcuts* belt = UtilityBeltKeyShortcuts::singleton())
    belt->RecallLoadout(loadoutNumber);
}

// Ids the HUD can fire win. Only when FireAbilityWithId returns false is the text read as a slot,
// where one letter is enough: "l", "left" and "LEFT" fire the left item, and so does any other
// unclaimed id that begins with l.
void ZidaRaderGameModel::ActivateAbility(const std::u16string& abilityId) {
  if (!IsPlaying()) return;
  GameStates* states = States();
  AbilityActivationHUD* hud = states ? states->abilityActivationHUD.get() : nullptr;
  if (!hud || hud->FireAbilityWithId(abilityId, true)) return;
  if (StartsWithWord(abilityId, u"potion") || StartsWithWord(abilityId, u"P")) {
    hud->FirePotionActivated(true);
  } else if (StartsWithWord(abilityId, u"left") || StartsWithWord(abilityId, u"L")) {
    hud->FireLeftItemActivated(true);
  } else if (StartsWithWord(abilityId, u"right") || StartsWithWord(abilityId, u"R")) {
    hud->FireRightItemActivated(true);
  } else if (StartsWithWord(abilityId, u"faerie") || StartsWithWord(abilityId, u"F")) {
    hud->FireFaerieItemActivated(true);
  }
}

// --- game elements --------------------------------------------------------------------------

void ZidaRaderGameModel::EnableGameElement(const std::u16string& elementId) {
  SwitchGameElement(elementId, true);
}

void ZidaRaderGameModel::DisableGameElement(const std::u16string& elementId) {
  SwitchGameElement(elementId, false);
}

// The first word that begins the id decides; these switches persist until switched back.
void ZidaRaderGameModel::SwitchGameElement(const std::u16string& id, bool on) {
  auto flag = [on](Hud::Flag f) { on ? Hud::Enable(f) : Hud::Disable(f); };
  GameStates* states = States();
  if (StartsWithWord(id, u"player")) {
    if (Hero* hero = TheHero()) hero->renderingEnabled = on;
  } else if (StartsWithWord(id, u"hud")) {
    // The bare word sets every flag, then restores PAUSE, which is switched by its own id further
    // down.
    if (id.size() == 3) {
      const bool pause = Hud::IsEnabled(Hud::Flag::PAUSE);
      on ? Hud::EnableAll() : Hud::DisableAll();
      pause ? Hud::Enable(Hud::Flag::PAUSE) : Hud::Disable(Hud::Flag::PAUSE);
      return;
    }
    // Each letter after the word switches one part: "hudfa" switches the foe and the abilities and
    // leaves the rest. The letters match in lower case only, although the word itself may be in
    // any case; blanks and unknown characters are skipped.
    for (size_t i = 3; i < id.size(); ++i) {
      switch (id[i]) {
        case u'p':
          flag(Hud::Flag::PLAYER);
          break;
        case u'f':
          flag(Hud::Flag::FOE);
          break;
        case u'a':
          flag(Hud::Flag::ABILITIES);
          break;
        case u'r':
          flag(Hud::Flag::RESOURCES);
          break;
        case u'b':
          flag(Hud::Flag::BANNER);
          break;
        case u'u':
          flag(Hud::Flag::UTIL_BELT);
          break;
        case u't':
          flag(Hud::Flag::TOASTS);
          break;
        default:
          break;
      }
    }
  } else if (StartsWithWord(id, u"pause")) {
    flag(Hud::Flag::PAUSE);
  } else if (StartsWithWord(id, u"banner")) {
    if (states) states->bannerEnabled = on;
  } else if (StartsWithWord(id, u"abilities")) {
    AbilityActivationHUD::activationFullDisable = !on;
  } else if (StartsWithWord(id, u"loadout input")) {
    if (UtilityBeltKeyShortcuts* belt = UtilityBeltKeyShortcuts::singleton()) belt->inputEnabled = on;
  } else if (StartsWithWord(id, u"loadout print")) {
    if (UtilityBeltKeyShortcuts* belt = UtilityBeltKeyShortcuts::singleton()) belt->printEnabled = on;
  } else if (StartsWithWord(id, u"level")) {
    if (Level* level = TheLevel()) level->EnableRendering = on;
  } else if (StartsWithWord(id, u"zidarader")) {
    if (ZidaRaderController* host = ZidaRaderController::singleton())
      host->SetZidaraderEnabledMasterSwitch(on);
  } else if (StartsWithWord(id, u"moveSpeedBuffs")) {
    // A static flag, like those for the abilities and the NPC dialog: one value for the whole
    // game, whichever model set it.
    HeroAI::moveSpeedBuffsEnabled = on;
  } else if (StartsWithWord(id, u"npcDialog")) {
    NPCDialogBubble::dialogEnabled = on;
  }
}

// --- brewing --------------------------------------------------------------------------------

void ZidaRaderGameModel::Brew(const std::u16string& ingredients) {
  const std::shared_ptr<Potion> potion = Potion::GetItem();
  if (!potion) return;
  // These two words must match exactly, case included. They carry no costs and work at any moment,
  // while a brew from ingredients must pass the start test below.
  if (ingredients == u"fire_elemental" || ingredients == u"empty") {
    potion->costs.clear();
    potion->Refill(ingredients == u"empty" ? Potion::Type::Empty : Potion::Type::FireElemental);
    return;
  }
  const Level* level = TheLevel();
  if (!isStart_ || !level || level->loops != 0) return;
  using R = Data::Resource;
  static constexpr std::pair<std::u16string_view, R> NAMES[] = {
      {u"Stone", R::Stone}, {u"Wood", R::Wood}, {u"Tar", R::Tar}, {u"Bronze", R::Bronze}};
  std::vector<R> resources;
  size_t begin = 0;
  // begin may equal the length, when the text is empty or ends in "+"; substr accepts that index,
  // and the empty part matches no name.
  while (begin <= ingredients.size()) {
    size_t end = ingredients.find(u'+', begin);
    if (end == std::u16string::npos) end = ingredients.size();
    const std::u16string part =
        Runeweave::RuneweaveCommands::Trim(std::u16string_view(ingredients).substr(begin, end - begin));
    for (const auto& [name, resource] : NAMES) {
      if (StartsWithWord(part, Te::ToEnglish(name))) {
        // Repeats are kept, so "tar+tar" gives two entries and counts as two when the cost is
        // split. A word that matches no name is passed over silently.
        resources.push_back(resource);
        break;
      }
    }
    begin = end + 1;
  }
  const Potion::Type kind = Potion::GetPotionForResources(resources);
  if (kind == Potion::Type::Empty || resources.empty()) {
    Error(u" Invalid brew ingredients: " + ingredients + u" ");
    return;
  }
  if (kind == potion->type) return;
  if (CauldronScreen* cauldron = CauldronScreen::singleton();
      cauldron && cauldron->CheckInterruption(kind)) {
    Error(Te::xt(u"tid_craft_interrupted"));
    return;
  }
  const auto n = static_cast<int32_t>(resources.size());
  potion->costs.clear();
  for (const R resource : resources) {
    Data::Cost cost;
    cost.resource = resource;
    // Divides 20 rounding up, so the shares never fall short: one ingredient costs 20, two cost 10
    // each, three cost 22 / 3 = 7 each, 21 in all, and four cost 5 each.
    cost.amount = (20 + n - 1) / n;
    potion->costs.push_back(cost);
  }
  potion->Refill(kind);
}

// --- key input ------------------------------------------------------------------------------

void ZidaRaderGameModel::CleanupInputProvider() {
  inputSubscription_.Unsubscribe();
  inputProvider_.reset();
}

void ZidaRaderGameModel::SetInputProvider(ZidaraderInputProvider* newProvider) {
  // The old provider is let go in every case, so passing null just detaches it. A disposed model
  // takes no new one, because the callback would hold its address.
  CleanupInputProvider();
  if (isDisposed_ || !newProvider) return;
  inputProvider_ = engine::Handle<ZidaraderInputProvider>(newProvider);
  inputSubscription_ = newProvider->OnPostUpdate.SubscribeScoped([this] { HandleInputPostUpdate(); });
}

// Gathers key names frame by frame between two reads by GetKeyInput, handing over through
// inputIsUpdatePhase_. The first frame after a read finds it false and starts a new list; later
// frames add to that list, so a key tapped between two reads isn't lost.
void ZidaRaderGameModel::HandleInputPostUpdate() {
  ZidaraderInputProvider* provider = inputProvider_.get();
  if (!provider) return;
  if (!IsPlaying()) {
    // Keys pressed outside play are thrown away, so they don't reach the program once play
    // resumes.
    provider->Clear();
    return;
  }
  if (!inputIsUpdatePhase_) {
    inputIsUpdatePhase_ = true;
    inputList_.clear();
    inputCached_ = false;
  }
  // The index is the Counter value, so the order must follow that enum, with the plain, begin and
  // end name of each of the ten keys. COUNTER_COUNT must not exceed these 30 names.
  static constexpr std::u16string_view NAMES[] = {
      u"left",     u"leftBegin",     u"leftEnd",     u"right",    u"rightBegin",    u"rightEnd",
      u"up",       u"upBegin",       u"upEnd",       u"down",     u"downBegin",     u"downEnd",
      u"primary",  u"primaryBegin",  u"primaryEnd",  u"back",     u"backBegin",     u"backEnd",
      u"ability1", u"ability1Begin", u"ability1End", u"ability2", u"ability2Begin", u"ability2End",
      u"bumpL",    u"bumpLBegin",    u"bumpLEnd",    u"bumpR",    u"bumpRBegin",    u"bumpREnd"};
  // A begin or end counter stays at 1 over later frames; each name is listed once per read.
  for (int32_t i = 0; i < ZidaraderInputProvider::COUNTER_COUNT; ++i) {
    if (provider->Is(static_cast<ZidaraderInputProvider::Counter>(i)) &&
        std::find(inputList_.begin(), inputList_.end(), NAMES[i]) == inputList_.end()) {
      inputList_.push_back(NAMES[i]);
    }
  }
}

// The first read after new frames joins the gathered names with blanks, as in "left leftBegin",
// and closes the phase. Further reads return the same text until the next frame is gathered, so
// reads within one run agree.
std::u16string ZidaRaderGameModel::GetKeyInput() {
  if (inputIsUpdatePhase_) {
    inputIsUpdatePhase_ = false;
    // The counters are cleared once their names are taken, so a begin or end isn't reported again
    // in the next list.
    if (ZidaraderInputProvider* provider = inputProvider_.get()) provider->Clear();
    inputCache_.clear();
    for (size_t i = 0; i < inputList_.size(); ++i) {
      if (i > 0) inputCache_ += u' ';
      inputCache_ += inputList_[i];
    }
    // With no key the program gets a single blank, not an empty text.
    if (inputCache_.empty()) inputCache_ = u" ";
    inputCached_ = true;
  }
  return inputCached_ ? inputCache_ : std::u16string();
}

}  // namespace glyphrun
