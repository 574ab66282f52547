// User codes, the redeem flow, the instruction words and the hidden words.
#include "persistence/screens/CodeRedemptionScreen.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <vector>

#include "engine/Clipboard.h"
#include "engine/PreferenceStore.h"
#include "engine/TemplateFields.h"
#include "engine/Time.h"
#include "events/EventController.h"
#include "events/weekly/WeeklyQuestsController.h"
#include "foundation/ColorConstants.h"
#include "foundation/Features.h"
#include "foundation/HeroSettings.h"
#include "foundation/SlimJson.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/core/NumberParser.h"
#include "foundation/core/StringCipher.h"
#include "game/GameConfig.h"
#include "game/GameStates.h"
#include "game/quests/OfflineFarmController.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "items/InventoryResources.h"
#include "items/Item.h"
#include "items/ItemFactory.h"
#include "items/TreasureFactory.h"
#include "persistence/progress/XPController.h"
#include "persistence/screens/CheatUnlockRuneweave.h"
#include "persistence/screens/SaveSlots.h"
#include "script/InvariantCase.h"
#include "services/platform/AchievementController.h"
#include "services/CodeRedemptionServices.h"
#include "services/platform/LocalNotifications.h"
#include "ui/DialogButton.h"
#include "ui/DialogNineSlice.h"
#include "ui/UiFields.h"

namespace glyphrun {

namespace {

// Turns text from the clipboard or the redemption service into changes to the player's progress. A
// redeem press tries the configured hidden words first, then asks the service for a reply under
// the stored user code, with the clipboard standing in for an empty reply. Import decrypts the
// text with a pass phrase that includes the user code, makes sure a selected save is loaded, and
// hands the words to Apply, which runs them in order. Success deletes the user code, so the next
// redemption works with a new one.
int32_t ParseNumber(const std::u16string& text) {
  return NumberParser::ParseInt(text);
}

// An item that takes the waiting signature clears it.
void Sign(Item& item) {
  std::u16string& waiting = CodeRedemptionScreen::nextItemSignature;
  // Nothing waiting leaves an item text's own signature alone.
  if (waiting.empty()) return;
  item.signature = SlimJson::SanitizeOutsideText(waiting);
  // The reference points at the shared static, so clearing it here makes one signature mark one
  // item only.
  waiting.clear();
}

void Add(Item* item, int32_t count, bool updateAchievements) {
  Inventory* inventory = Inventory::singleton();
  // Makers can return null, so the check sits here and callers may pass their result straight on.
  if (!item || !inventory) return;
  inventory->AddItem(item, count, updateAchievements);
}

void ResetClocks() {
  HeroSettings::ResetClock();
  if (OfflineFarmController* farm = OfflineFarmController::singleton()) farm->ResetClock();
  if (WeeklyQuestsController* weekly = WeeklyQuestsController::singleton()) weekly->ResetClock();
  EventController::ResetActiveEventClock();
}

void GrantStarterSet(int32_t n) {
  // The wands get n / 2, so 2 is the smallest number that gives some of everything: n = 5 adds
  // five of each weapon and two of each wand.
  if (n <= 1) return;
  for (const char16_t* id : {u"sword", u"shield", u"crossbow", u"quarterstaff"}) {
    Item* item = ItemFactory::MakeItemWithLevel(id, 1);
    if (!item) continue;
    item->LoadAbilities();
    Add(item, n, true);
  }
  using E = ItemData::Element;
  for (const E element : {E::Poison, E::Vigor, E::AEther, E::Fire, E::Ice}) {
    Item* wand = ItemFactory::MakeItemWithLevelAndAbilities(u"wand", 1, element, -1, std::nullopt,
                                                            std::nullopt, std::nullopt, true);
    Add(wand, n / 2, true);
  }
}

// An id ending in "?" takes the first number from 1 to 32 that no held item of that id has.
std::u16string NumberedId(std::u16string id) {
  if (id.empty() || id.back() != u'?') return id;
  id.pop_back();
  for (int k = 1; k <= 32; ++k) {
    const std::u16string candidate = id + ToText(k);
    // With "ring1" and "ring2" held, "ring?" becomes "ring3". When 1 to 31 are all taken, 32 is
    // returned whether it is held or not.
    if (!Inventory::HasItemById(candidate) || k == 32) return candidate;
  }
  return id + u"32";
}

void GrantTreasures() {
  TreasureFactory* factory = TreasureFactory::singleton();
  if (!factory) return;
  const std::vector<ItemData::Element> elements = factory->MakeListOfPossibleElements();
  for (const char16_t* id : {u"treasure_2", u"treasure_3", u"treasure_4"}) {
    Add(factory->MakeTreasureItem(u"mushroom_shop", id, elements, std::nullopt), 1, true);
  }
}

// Reads the words from left to right; throws on a fault so that the caller stops there.
void Apply(const std::vector<std::u16string>& words) {
  const size_t n = words.size();
  for (size_t i = 0; i < n; ++i) {
    const std::u16string& w = words[i];
    // A word that needs an argument and has none ends the whole run; what the earlier words did
    // stays.
    const bool hasArg = i + 1 < n;
    if (w == CodeRedemptionScreen::CODE_RESET_CLOCKS) {
      ResetClocks();
    } else if (w == CodeRedemptionScreen::CODE_GRANT_KI) {
      if (!hasArg) return;
      // Advancing i consumes the argument, so it is not read as an instruction on the next pass.
      // An amount outside the range below is skipped and the run goes on.
      const int32_t amount = ParseNumber(words[++i]);
      if (amount >= 1 && amount <= 100000)
        InventoryResources::singleton().AddResourceOfType(Data::Resource::Xi, amount);
    } else if (w == CodeRedemptionScreen::CODE_RENAME_PLAYER) {
      if (!hasArg) return;
      HeroSettings::name = SlimJson::SanitizeOutsideText(words[++i]);
    } else if (w == CodeRedemptionScreen::CODE_GRANT_ENCHANT) {
      if (!hasArg) return;
      const int32_t bonus = ParseNumber(words[++i]);
      if (Item* enchantment = ItemFactory::MakeEnchantmentWithBonus(bonus)) {
        Sign(*enchantment);
        Add(enchantment, 1, true);
      }
    } else if (w == CodeRedemptionScreen::CODE_ITEMS) {
      if (!hasArg) return;
      GrantStarterSet(ParseNumber(words[++i]));
    } else if (w == CodeRedemptionScreen::CODE_SPECIFIC_ITEM) {
      if (!hasArg) return;
      // A leading brace marks a complete item text that carries its own count; otherwise an id and
      // a count must follow as two words.
      if (!words[i + 1].empty() && words[i + 1].front() == u'{') {
        if (Item* item = ItemFactory::ItemFromString(words[++i])) {
          Sign(*item);
          Add(item, item->count, false);
        }
        continue;
      }
      if (i + 2 >= n) return;
      const std::u16string id = words[i + 1];
      const int32_t count = ParseNumber(words[i + 2]);
      // Both arguments are consumed before the count is tested, so a count of 0 skips the item
      // without its id being taken for an instruction.
      i += 2;
      if (count <= 0) continue;
      if (Item* item = ItemFactory::MakeItemWithLevel(NumberedId(id), 1)) {
        item->element = ItemData::Element::Stone;
        item->LoadAbilities();
        Sign(*item);
        Add(item, count, false);
      }
    } else if (w == CodeRedemptionScreen::CODE_TREASURES) {
      GrantTreasures();
    } else if (w == CodeRedemptionScreen::CODE_RANDOM_SHINY) {
      if (TreasureFactory* factory = TreasureFactory::singleton()) {
        if (Item* shiny = factory->MakeShinyTreasure(13, 11, u"treasure_event")) {
          Sign(*shiny);
          Add(shiny, 1, true);
        }
      }
    } else if (w == CodeRedemptionScreen::CODE_SIGNATURE) {
      if (!hasArg) return;
      // Kept as typed; Sign sanitizes it when an item takes it. A second signature word before any
      // item replaces the first.
      CodeRedemptionScreen::nextItemSignature = words[++i];
    } else if (w == CodeRedemptionScreen::CODE_LEVEL) {
      if (!hasArg) return;
      const int32_t amount = ParseNumber(words[++i]);
      // ChangeLevelNumber adds to the level and clamps the result: at level 50, an amount of 20
      // ends at 60.
      if (XPController* xp = XPController::singleton()) xp->ChangeLevelNumber(amount);
    }
  }
}

const GameConfig::AccessCodes* Codes() {
  const GameConfig* config = GameConfig::singleton();
  return config ? &config->accessCodes : nullptr;
}

}  // namespace

std::u16string CodeRedemptionScreen::GenerateNewUserCode() {
  const StringCipher::Entropy bytes = StringCipher::Generate256BitsOfRandomEntropy();
  std::u16string code;
  for (size_t i = 0; i < TOKEN_LENGTH; ++i) {
    // The remainder picks one of 36 characters, digits first: a byte of 200 leaves 20, which is
    // the letter at 'A' + 10, 'K'.
    const int v = bytes[i] % 36;
    code.push_back(static_cast<char16_t>(v < 10 ? u'0' + v : u'A' + (v - 10)));
  }
  return code;
}

bool CodeRedemptionScreen::Import(const std::u16string& userCode, const std::u16string& instructions) {
  try {
    // Built here, used once and never kept: the edition's salt, the user code, the version.
    const GameConfig* config = GameConfig::singleton();
    // The parts and their order must be the ones the text was encrypted with, so a text made for
    // another user code or version does not fit this phrase.
    const std::u16string passPhrase =
        (config ? config->GetSalt() : std::u16string()) + userCode + Features::VERSION.ToString();
    const std::u16string plain = StringCipher::Decrypt(instructions, passPhrase);
    // The decrypted text is a bare list, so it is wrapped as the field "arr" for the array parser.
    const std::optional<std::vector<std::u16string>> words =
        SlimJson::ParseArray(u"{arr:[" + plain + u"]}", u"arr");
    if (!words) return false;
    // An empty list counts as a success and returns before a save is loaded.
    if (words->empty()) return true;
    // This comes before Apply so that the words change the loaded progress, not a state that the
    // load would then follow.
    EnsureSaveFileIsLoaded();
    Apply(*words);
    return true;
  } catch (const std::exception& e) {
    // Faults from decrypting, parsing and applying all end here. Words applied before the fault
    // are not undone.
    Utils::LogError("[CodeRedemptionScreen] The instruction text could not be applied: " +
                    std::string(e.what()));
    return false;
  }
}

void CodeRedemptionScreen::EnsureSaveFileIsLoaded() {
  SaveSlots* saves = SaveSlots::Get();
  // An active save is left alone, since loading again would put the stored progress in place of
  // the running one.
  if (SaveSlots::activeSaveFile || !SaveSlots::selectedSaveFile || !saves) return;
  saves->LoadSaveFile(SaveSlots::selectedSaveFile);
  SaveSlots::activeSaveFile = SaveSlots::selectedSaveFile;
}

void CodeRedemptionScreen::ReadFields(const engine::TemplateFields& f) {
  PopUpModalScreen::ReadFields(f);
  // Only the paths are read here; Awake resolves them to children, so the fields must be read
  // before it runs.
  bgPath_ = ReadPathField(f, "bg");
  generatePath_ = ReadPathField(f, "generateCodeButton");
  redeemPath_ = ReadPathField(f, "redeemCodeButton");
  ReadStringField(f, "title", title);
  ReadStringField(f, "generatedCodeLabel", generatedCodeLabel);
  ReadStringField(f, "redeemStatusLabel", redeemStatusLabel);
}

void CodeRedemptionScreen::Awake() {
  PopUpModalScreen::Awake();
  bg = ResolveChild<DialogNineSlice>(*this, "bg", bgPath_);
  generateCodeButton = ResolveChild<DialogButton>(*this, "generateCodeButton", generatePath_);
  redeemCodeButton = ResolveChild<DialogButton>(*this, "redeemCodeButton", redeemPath_);
  if (DialogButton* b = generateCodeButton.get())
    b->OnPressed.Subscribe(this, [this](DialogButton*) { HandleGenerateCodePressed(); });
  if (DialogButton* b = redeemCodeButton.get())
    b->OnPressed.Subscribe(this, [this](DialogButton*) { HandleRedeemCodePressed(); });
  cheatUnlockRuneweave = engine::Handle<CheatUnlockRuneweave>(GetComponent<CheatUnlockRuneweave>());
  if (CheatUnlockRuneweave* cheat = cheatUnlockRuneweave.get()) {
    cheat->OnCheat.Subscribe(this, [this] { HandleCheatUnlockRuneweave(); });
    // The watcher stays off until Show enables it, and Hide turns it off again, so typing
    // elsewhere does not advance the sequence.
    cheat->SetEnabled(false);
  }
  if (DialogNineSlice* panel = bg.get()) panel->SetCurrentState(DialogNineSlice::State::Idle);
}

void CodeRedemptionScreen::Start() {
  PopUpModalScreen::Start();
}

void CodeRedemptionScreen::Show() {
  SetState(State::In);
  redeemStatusLabel.Clear();
  // Ends the countdown of an earlier message, so LateUpdate does not go on fading a label that is
  // already empty.
  statusMessageTime = 0;
  if (CheatUnlockRuneweave* cheat = cheatUnlockRuneweave.get()) cheat->SetEnabled(true);
}

void CodeRedemptionScreen::Hide() {
  SetState(State::Out);
  // The repeat check in HandleRedeemCodePressed therefore works only until the screen is hidden.
  lastSuccessfulInstruction.clear();
  if (CheatUnlockRuneweave* cheat = cheatUnlockRuneweave.get()) cheat->SetEnabled(false);
}

std::u16string CodeRedemptionScreen::GetUserCode() {
  engine::PreferenceStore& store = engine::PreferenceStore::Instance();
  // The same code is returned until ClearUserCode deletes it. A fresh code on each call would no
  // longer fit a text encrypted for the one the player passed on.
  if (store.HasKey(TOKEN_PREFS_KEY)) return store.GetString(TOKEN_PREFS_KEY, u"");
  const std::u16string code = GenerateNewUserCode();
  store.SetString(TOKEN_PREFS_KEY, code);
  store.Save();
  return code;
}

void CodeRedemptionScreen::ClearUserCode() {
  engine::PreferenceStore::Instance().DeleteKey(TOKEN_PREFS_KEY);
  generatedCodeLabel.Clear();
}

void CodeRedemptionScreen::ShowStatus(std::u16string_view message) {
  redeemStatusLabel.SetValue(message);
  redeemStatusLabel.color = ColorConstants::white;
  // Starts the countdown that LateUpdate runs down; a new message during a fade begins again at
  // full colour and full time.
  statusMessageTime = STATUS_SECONDS;
}

void CodeRedemptionScreen::HandleGenerateCodePressed() {
  const std::u16string code = GetUserCode();
  generatedCodeLabel.SetValue(code);
  ShowStatus(Te::xt(LABEL_COPIED));
  (void)engine::Clipboard::Set(code);
  if (CodeRedemptionServices* services = CodeRedemptionServices::singleton()) services->SetCode(code);
}

void CodeRedemptionScreen::HandleRedeemCodePressed() {
  const std::u16string clipboard = engine::Clipboard::Get();
  // Only the hidden words are compared in lower case. The clipboard itself goes on unchanged,
  // because changing the case of an encrypted text would alter it.
  const std::u16string lower = Runeweave::ToLowerInvariant(clipboard);
  if (const GameConfig::AccessCodes* codes = Codes()) {
    // An empty configured word matches nothing, not even an empty clipboard. The configured words
    // must be in lower case themselves to match.
    const auto is = [&lower](const std::u16string& word) { return !word.empty() && lower == word; };
    if (is(codes->clearAllSaveData)) {
      ClearAllSaveData();
      return;
    }
    if (is(codes->testNotifications)) {
      LocalNotifications::TEST_NOTIFICATIONS = !LocalNotifications::TEST_NOTIFICATIONS;
      return;
    }
    if (is(codes->unlockRuneweave)) {
      HandleCheatUnlockRuneweave();
      return;
    }
    if (is(codes->unlockShops)) {
      UnlockShops();
      return;
    }
  }
  // A success has already deleted the user code, so the same text would fail against the next one.
  // A second press just repeats the success message and applies nothing again.
  if (!lastSuccessfulInstruction.empty() && clipboard == lastSuccessfulInstruction) {
    ShowStatus(Te::xt(LABEL_SUCCESS));
    return;
  }
  const std::u16string userCode = GetUserCode();
  if (userCode.empty()) {
    ShowStatus(Te::xt(LABEL_INVALID));
    return;
  }
  CodeRedemptionServices* services = CodeRedemptionServices::singleton();
  if (!services) {
    // Without the service, the empty reply makes HandleRedeemReply use the clipboard text.
    HandleRedeemReply(userCode, u"", clipboard);
    return;
  }
  // The reply may come after the screen is gone, so the callback holds a handle and does nothing
  // once it is empty. The user code and clipboard are captured by value, which ties the reply to
  // what they were at the press.
  engine::Handle<CodeRedemptionScreen> self(this);
  services->GetRedemptionToken(userCode, [self, userCode, clipboard](const std::u16string& reply) {
    if (CodeRedemptionScreen* screen = self.get()) screen->HandleRedeemReply(userCode, reply, clipboard);
  });
}

void CodeRedemptionScreen::HandleRedeemReply(const std::u16string& userCode, std::u16string reply,
                                             const std::u16string& clipboard) {
  if (reply.empty()) reply = clipboard;
  // The clipboard still holds the bare user code if redeem is pressed right after generate; that
  // is turned down without trying to decrypt it.
  if (reply == userCode || !Import(userCode, reply)) {
    ShowStatus(Te::xt(LABEL_INVALID));
    return;
  }
  // Done only after a successful import; after a failure the player keeps the code and can try
  // another text for it.
  ClearUserCode();
  ShowStatus(Te::xt(LABEL_SUCCESS));
  lastSuccessfulInstruction = reply;
}

void CodeRedemptionScreen::HandleCheatUnlockRuneweave() {
  ShowStatus(Te::xt(u"Automate"));
  // Reached from the typed word, the key sequence and the five-finger gesture. The save is loaded
  // first so that the quest is unlocked in it.
  EnsureSaveFileIsLoaded();
  if (QuestController* quests = QuestController::singleton()) quests->MakeAvailable(u"automate");
  AchievementController::singleton().ReportImportTyped();
}

void CodeRedemptionScreen::ClearAllSaveData() {
  ShowStatus(Te::xt(u"All save data cleared"));
  engine::PreferenceStore& store = engine::PreferenceStore::Instance();
  // The user code lives in this store too, so it goes with the rest and GetUserCode makes a new
  // one next time.
  store.DeleteAll();
  store.Save();
  if (SaveSlots* saves = SaveSlots::Get()) saves->ClearAllSaveFiles();
}

void CodeRedemptionScreen::UnlockShops() {
  ShowStatus(u"Shops unlocked");
  EnsureSaveFileIsLoaded();
  if (QuestController* quests = QuestController::singleton()) {
    quests->MakeAvailable(u"mushroom_shop");
    quests->MakeAvailable(u"zorid_shop");
  }
  const Data::Resource currency = GameStates::GetResourceByGameScene();
  InventoryResources& resources = InventoryResources::singleton();
  // Tops up only an empty balance, so repeating the word does not add another 100 while some
  // currency is left.
  if (resources.GetResourceOfType(currency) <= 0) resources.AddResourceOfType(currency, 100);
}

void CodeRedemptionScreen::LateUpdate() {
  PopUpModalScreen::LateUpdate();
  // Zero or less means that no timed message is showing.
  if (statusMessageTime <= 0) return;
  statusMessageTime -= Utils::deltaTime();
  if (statusMessageTime <= 0) {
    redeemStatusLabel.Clear();
    return;
  }
  if (statusMessageTime < 2) {
    const float t = std::clamp(statusMessageTime / 2, 0.0f, 1.0f);
    const engine::Color& w = ColorConstants::white;
    // One second before the end t is 0.5 and each colour channel is halved. Alpha moves towards 1
    // as t falls, so the text darkens to opaque black instead of turning transparent.
    redeemStatusLabel.color = engine::Color(t * w.r, t * w.g, t * w.b, 1 + (w.a - 1) * t);
  }
}

void CodeRedemptionScreen::UpdateTic() {
  PopUpModalScreen::UpdateTic();
  // The buttons get their tic only in Idle, so they do not react during In or Out, although Draw
  // still shows them then.
  if (currentState != State::Idle) return;
  if (DialogButton* b = generateCodeButton.get()) b->UpdateTic();
  if (DialogButton* b = redeemCodeButton.get()) b->UpdateTic();
}

void CodeRedemptionScreen::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  PopUpModalScreen::Draw(r, offsetX, offsetY);
  if (currentState == State::Disabled) return;
  // All parts share this origin, halfway across the screen's width but not halfway down: PositionX
  // 10 and Width 40 give x = 30 at offset 0. DrawOffsetY shifts them together.
  const int x = offsetX + PositionX + Width / 2;
  const int y = offsetY + PositionY + DrawOffsetY();
  if (DialogNineSlice* panel = bg.get()) panel->Draw(r, x, y);
  title.Draw(r, x, y);
  if (DialogButton* b = generateCodeButton.get()) b->Draw(r, x, y);
  generatedCodeLabel.Draw(r, x, y);
  if (DialogButton* b = redeemCodeButton.get()) b->Draw(r, x, y);
  redeemStatusLabel.Draw(r, x, y);
}

}  // namespace glyphrun
