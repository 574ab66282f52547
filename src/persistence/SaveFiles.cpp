// The slot registry: reading, writing, loading, deleting and sorting the slots.
#include "persistence/SaveFiles.h"

#include <algorithm>
#include <array>
#include <variant>

#include "actors/Hero.h"
#include "actors/ItemAbilityPatch.h"
#include "actors/Weapon.h"
#include "content/QuestExceptions.h"
#include "engine/PreferenceStore.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "foundation/CrashReportController.h"
#include "foundation/DateWrapper.h"
#include "foundation/HeroSettings.h"
#include "foundation/SaveLoading.h"
#include "foundation/SlimJson.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "foundation/core/NumberParser.h"
#include "foundation/core/StringCipher.h"
#include "foundation/Features.h"
#include "game/GameStates.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "persistence/screens/CodeRedemptionScreen.h"
#include "persistence/CloudOneStorage.h"
#include "persistence/GameSave.h"
#include "persistence/GeneralPatches.h"
#include "persistence/ProgressSections.h"
#include "persistence/SavePassphrase.h"
#include "persistence/progress/XPController.h"

namespace glyphrun {

namespace {

// The slot number of a key "save_file_" + digits; nothing for any other key.
std::optional<int32_t> SlotNumber(std::u16string_view key) {
  constexpr std::u16string_view prefix = u"save_file_";
  if (!key.starts_with(prefix)) return std::nullopt;
  const std::u16string_view digits = key.substr(prefix.size());
  // "save_file_last_id" stops here because it has letters where the digits belong. Ten digits are
  // enough for INT32_MAX (2147483647) and keep the parsed value well inside 64 bits. The range
  // check further down then drops numbers such as 3000000000. Leading zeros pass, so
  // "save_file_007" yields 7.
  if (digits.empty() || digits.size() > 10 ||
      digits.find_first_not_of(u"0123456789") != std::u16string_view::npos)
    return std::nullopt;
  const auto n = NumberParser::TryParseLong(digits);
  if (!n || *n > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(*n);
}

// How far the registry walks a back end that cannot list its keys.
constexpr int32_t MAX_WALKED_ID = 100000;

// Every key a slot record may hold.
constexpr std::array<std::u16string_view, 20> RECORD_KEYS = {
    u"save_id",      u"uId",          u"cId",           u"timestamp",      u"display_name",
    u"version",      u"is_debug",     u"player_name",   u"player_xp",      u"player_level",
    u"total_stars",  u"gearPoints",   u"left_item_id",  u"left_item_data", u"right_item_id",
    u"right_item_data", u"big_head",  u"hqs",           u"progress_data",  u"encrypted"};

// A key as a message may show it: damaged text can be long.
std::u16string Shown(std::u16string_view key) {
  constexpr size_t MAX_SHOWN = 40;
  // A key of 43 characters shows its first 40 and then three dots; one of exactly 40 is shown
  // whole.
  return key.size() <= MAX_SHOWN ? std::u16string(key) : std::u16string(key.substr(0, MAX_SHOWN)) + u"...";
}

// Why a deciphered progress data is not one the game wrote: a character that was no UTF-8
// (a damaged block deciphers to noise, the block after it has one bit changed), or a text
// whose outer record does not read as the lookups read it, or holds an unknown key. The
// sections' insides are their owners' to judge.
std::optional<std::u16string> ProgressFault(std::u16string_view plain) {
  // This scan runs first because noise could fail the parse as well, and the message should say
  // that deciphering went wrong rather than that the record is badly formed.
  if (plain.find(u'\uFFFD') != std::u16string_view::npos) return u"its progress data deciphers to no text";
  const auto sections = SlimJson::ParseTopLevel(plain);
  if (!sections) return u"its progress data is not a well-formed record";
  // Only the section names are checked; the value of each pair is left unread here.
  for (const auto& [key, value] : *sections) {
    if (!ProgressSections::IsKey(key)) return u"its progress data holds an unknown key " + Shown(key);
  }
  return std::nullopt;
}

}  // namespace

// ---- The registry.

SaveFiles& SaveFiles::singleton() {
  static SaveFiles files;
  return files;
}

std::u16string_view SaveFiles::Passphrase() {
  // PrepareCurrentState enciphers with this phrase, and SlotFault and LoadSaveFile decipher with
  // it. All three must use the same one, or slots already stored stop reading.
  return build_settings::SAVE_PASSPHRASE;
}

// Takes one of two routes to the same ascending list: it filters the back end's own key list, or,
// when there is none, asks for each id from 0 upwards. A last id of -1, meaning no slots, gives an
// empty list.
std::vector<int32_t> SaveFiles::StoredIdsUpTo(int32_t last) {
  std::vector<int32_t> ids;
  if (!storage || last < 0) return ids;
  if (const std::optional<std::vector<std::u16string>> keys = storage->ListKeys()) {
    for (const std::u16string& key : *keys) {
      // The key list also holds keys that are not slots, and SlotNumber filters them out. Slots
      // above the last id are skipped, so both routes return the same range.
      if (const auto n = SlotNumber(key); n && *n <= last) ids.push_back(*n);
    }
    // Sorted as numbers, so 10 follows 9. Init registers the slots in this order, and Delete takes
    // the last element as the highest id left.
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  // The walk costs one lookup for each id, so a damaged last id near INT32_MAX would mean about
  // two billion of them. The cap applies to this route only; a listed store is bounded by its own
  // keys.
  if (last > MAX_WALKED_ID) {
    Utils::LogError(u"The last save id " + ToText(last) +
                    u" is beyond any slot the game makes; only ids up to " + ToText(MAX_WALKED_ID) +
                    u" are read.");
    last = MAX_WALKED_ID;
  }
  for (int32_t id = 0; id <= last; ++id) {
    if (storage->HasKey(KeyFor(ToText(id)))) ids.push_back(id);
  }
  return ids;
}

// Checks from the outside in: the record's shape, its key names, its values, its id against the
// key, and last the progress data. The first fault found is the one returned, and nothing in the
// registry or the store is changed.
std::optional<std::u16string> SaveFiles::SlotFault(std::u16string_view key, std::u16string_view record) {
  const auto properties = SlimJson::ParseTopLevel(record);
  if (!properties) return u"its record is not well formed";
  for (const auto& [name, value] : *properties) {
    if (std::find(RECORD_KEYS.begin(), RECORD_KEYS.end(), name) == RECORD_KEYS.end())
      return u"its record holds an unknown key " + Shown(name);
  }
  SaveFileMeta meta;
  // FromString raises on a value it cannot convert. Here that becomes a fault text, so one bad
  // slot does not stop the caller's loop over the others.
  try {
    meta.FromString(record);
  } catch (const std::exception&) {
    return u"a value of its record does not read";
  }
  const std::optional<int32_t> number = SlotNumber(key);
  // The record under "save_file_7" must hold exactly "7" as its id. Without this check a record
  // that landed under another key would be registered under an id that does not lead back to its
  // place in the store.
  if (!number || meta.saveId != ToText(*number)) return u"its record names another slot id";
  // A record not marked as encrypted may have empty progress data; any other plain text has to
  // pass the same checks as a deciphered one.
  if (!meta.encrypted) return meta.progressData.empty() ? std::nullopt : ProgressFault(meta.progressData);
  const std::optional<std::u16string> plain = StringCipher::TryDecrypt(meta.progressData, Passphrase());
  if (!plain) return u"its progress data does not decipher";
  return ProgressFault(*plain);
}

std::optional<std::u16string> SaveFiles::StoreFault(const StorageDictionary& store) {
  const StorageDictionary::Value* last = store.Find(LAST_ID_KEY);
  if (last && !std::holds_alternative<int32_t>(*last)) return u"its last save id is no number";
  // With no last id stored the limit is -1, so a store without slots passes, while any numbered
  // slot counts as lying above the last id.
  const int32_t lastId = last ? std::get<int32_t>(*last) : -1;
  // The registry hands ids out upwards and moves the last id down past deleted slots, so it
  // always names a stored slot: one it does not name lost its key.
  if (lastId >= 0 && !store.Has(KeyFor(ToText(lastId))))
    return u"the save slot " + KeyFor(ToText(lastId)) + u" that its last save id names is missing";
  for (const auto& [key, value] : store.entries()) {
    if (key == LAST_ID_KEY) continue;
    const std::optional<int32_t> number = SlotNumber(key);
    if (!number) {
      // Only a damaged slot key or last id looks like one and is neither.
      if (key.starts_with(u"save_file")) return u"it holds a key " + Shown(key) + u" that is no slot";
      continue;
    }
    const std::u16string slot = u"the save slot " + key + u" ";
    // The store holds both numbers and texts. A slot key with a number under it has no record to
    // parse, and reading it as a text would throw.
    if (!std::holds_alternative<std::u16string>(value)) return slot + u"holds no record";
    if (*number > lastId) return slot + u"lies above the last save id";
    if (auto fault = SlotFault(key, std::get<std::u16string>(value))) return slot + u"cannot be read: " + *fault;
  }
  return std::nullopt;
}

// Adds to what is already in memory and clears nothing, so a caller that replaces the store must
// empty the registry first, as ImportStore does. Without a back end the id list is empty and only
// the device id is settled.
void SaveFiles::Init() {
  std::optional<std::u16string> creator;
  for (int32_t id : StoredIdsUpTo(GetLastSaveId())) {
    const std::u16string saveId = ToText(id);
    const std::u16string key = KeyFor(saveId);
    // The key is rebuilt from the number, so it can differ from the listed one: "save_file_007"
    // yields id 7, but "save_file_7" may not exist.
    if (!storage->HasKey(key)) continue;
    const std::u16string text = storage->GetString(key, u"");
    SlotPtr record = std::make_shared<SaveFileMeta>();
    if (const std::optional<std::u16string> fault = SlotFault(key, text)) {
      Utils::LogError(u"The save slot " + key + u" cannot be read and is left as it is stored: " + *fault);
      // What of the summary still reads names the slot on the save files screen.
      try {
        // A failed read may leave the record half filled, which is why the handler below starts
        // again from a blank one.
        record->FromString(text);
      } catch (const std::exception&) {
        *record = SaveFileMeta();
        record->timestamp = engine::DateTime();
      }
      // The id comes from the key and not from the damaged record, so that Delete and
      // DiscardDamaged reach the entry that is really stored.
      record->saveId = saveId;
      record->damaged = true;
      AddSaveFile(record);
      continue;
    }
    record->FromString(text);
    AddSaveFile(record);
    // The first readable slot, in id order, that names its creator supplies the fallback device
    // id. Damaged slots never get this far, so a garbled id cannot be adopted.
    if (!creator && !record->createdId.empty()) creator = record->createdId;
  }
  InitDeviceId(creator);
}

bool SaveFiles::HasDamaged() const {
  return std::any_of(saveFiles.begin(), saveFiles.end(), [](const SlotPtr& record) { return record->damaged; });
}

void SaveFiles::DiscardDamaged() {
  // The ids are gathered first because Delete removes elements from saveFiles, which would
  // invalidate a loop still running over it.
  std::vector<std::u16string> ids;
  for (const SlotPtr& record : saveFiles) {
    if (record->damaged) ids.push_back(record->saveId);
  }
  for (const std::u16string& id : ids) {
    Utils::LogWarning(u"The damaged save slot " + KeyFor(id) + u" makes way for a new game.");
    Delete(id);
  }
}

int32_t SaveFiles::GetLastSaveId() {
  // -1 stands for "no slot yet", both without a back end and when the key is missing; GetNewSaveId
  // relies on it to start at 0.
  return storage ? storage->GetInt(LAST_ID_KEY, -1) : -1;
}

// Reads the back end afresh and returns a new record, separate from the one in memory. It does not
// run SlotFault, so a record that parses here may still have progress data that cannot be loaded.
SaveFiles::SlotPtr SaveFiles::ReadFile(std::u16string_view saveId) {
  const std::u16string key = KeyFor(saveId);
  if (!storage || !storage->HasKey(key)) return nullptr;
  auto record = std::make_shared<SaveFileMeta>();
  record->FromString(storage->GetString(key, u""));
  return record;
}

// The map serves lookups by id and the vector keeps the order; both hold the same record, so a
// change through one shows in the other. Every insertion has to fill both.
void SaveFiles::AddSaveFile(const SlotPtr& saveFile) {
  if (!saveFile) return;
  // Checked before either container is touched: emplace alone would leave the map as it is, but
  // the vector would gain a second entry.
  if (saveFilesDict.contains(saveFile->saveId)) {
    Utils::LogError(u"Cannot add save file with id " + saveFile->saveId +
                    u" because another save file with that id is already in memory. dump: " +
                    saveFile->ToString());
    return;
  }
  saveFilesDict.emplace(saveFile->saveId, saveFile);
  saveFiles.push_back(saveFile);
}

void SaveFiles::InitDeviceId(std::optional<std::u16string> idFromStorage) {
  // The first id settled stays for the run, so the Init after an import does not replace it.
  if (!deviceId.empty()) return;
  engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();
  if (prefs.HasKey(DEVICE_ID_KEY)) {
    deviceId = prefs.GetString(DEVICE_ID_KEY);
  } else if (idFromStorage && !idFromStorage->empty()) {
    // An id taken from a slot is kept in memory only; just a newly generated one is written to the
    // preferences.
    deviceId = *idFromStorage;
  } else {
    deviceId = CodeRedemptionScreen::GenerateNewUserCode();
    prefs.SetString(DEVICE_ID_KEY, deviceId);
    prefs.Save();
  }
}

void SaveFiles::WriteFile(SaveFileMeta& saveFile) {
  // Changes the caller's record, not only the stored text. A creator already present is kept, so
  // rewriting a slot from another device does not claim it.
  if (saveFile.createdId.empty()) saveFile.createdId = deviceId;
  if (storage) storage->SetString(KeyFor(saveFile.saveId), saveFile.ToString());
}

int32_t SaveFiles::GetNewSaveId() {
  if (!storage) return 0;
  // With nothing stored, -1 + 1 makes the first id 0. The sum is done unsigned because a signed
  // overflow at INT32_MAX would be undefined behaviour.
  const int32_t next = static_cast<int32_t>(static_cast<uint32_t>(storage->GetInt(LAST_ID_KEY, -1)) + 1u);
  // The new last id is stored before the slot itself exists, so the caller has to write the record
  // under it; StoreFault reports a last id that names no slot.
  storage->SetInt(LAST_ID_KEY, next);
  return next;
}

std::u16string SaveFiles::SerializeProgressData() {
  // No line breaks anywhere, the sections' own included. Every owner writes first, so one
  // that raises leaves no record of ours half open.
  SlimJson::CompactScope compact;
  const std::u16string version = Features::VERSION.ToString();
  // Draws a number from the running generator, and LoadSaveFileSJson later seeds a new generator
  // with it. Saving therefore moves the running random sequence on by one step.
  const int32_t rng = Utils::random().Next();
  const auto sections = ProgressSections::SerializeAll();
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"version", std::u16string_view(version));
  SlimJson::AddProperty(u"rng", rng);
  for (const auto& [key, text] : sections) SlimJson::AddProperty(key, std::u16string_view(text));
  return SlimJson::EndSerialization();
}

SaveFiles::SlotPtr SaveFiles::PrepareCurrentState(bool isDebugFile) {
  auto record = std::make_shared<SaveFileMeta>();
  // Serialised before the summary is filled in. An owner that raises ends the save here, when no
  // slot id has been taken and nothing has been stored.
  const std::u16string plain = SerializeProgressData();
  record->version = Features::VERSION.ToString();
  record->timestamp = DateWrapper::Now();
  record->isDebug = isDebugFile;
  record->playerName = HeroSettings::isNameSet() ? HeroSettings::name : std::u16string(u"New Story");
  if (const XPController* xp = XPController::singleton()) {
    record->playerXP = xp->currentXP;
    record->playerLevel = xp->currentLevel;
  }
  const QuestController* quests = QuestController::singleton();
  // The summary must also work when parts of the game are not running: without a quest controller
  // the stars are 0, and gear points follow the same pattern.
  record->totalStars = quests ? quests->GetTotalStars() : 0;
  Inventory* inventory = Inventory::singleton();
  record->gearPoints = inventory ? inventory->GetTotalGearPoints() : 0;
  const GameStates* states = GameStates::Singleton();
  if (const Hero* hero = states ? states->hero.get() : nullptr) {
    if (const Weapon* left = hero->LeftHand()) {
      record->leftItemId = left->id;
      record->leftItemData = left->SerializeData(false);
    }
    if (const Weapon* right = hero->RightHand()) {
      record->rightItemId = right->id;
      record->rightItemData = right->SerializeData(false);
    }
  }
  record->bigHead = HeroSettings::bigHeadEnabled;
  record->hasQuestStone = Inventory::HasItemById(u"quest_stone");
  record->progressData = StringCipher::Encrypt(plain, Passphrase());
  // Goes together with the Encrypt call above: SlotFault and LoadSaveFile look at this flag alone
  // to decide whether to decipher.
  record->encrypted = true;
  return record;
}

SaveFiles::SlotPtr SaveFiles::RegisterState(const SlotPtr& record, std::u16string_view name,
                                            std::u16string_view uniqueId) {
  // The id must come first, since the default name, the map entry and the storage key are all
  // built from it. A nameless slot with id 2 becomes "Untitled 2".
  record->saveId = ToText(GetNewSaveId());
  record->displayName = name.empty() ? u"Untitled " + record->saveId : std::u16string(name);
  record->uniqueId =
      uniqueId.empty() ? CodeRedemptionScreen::GenerateNewUserCode() : std::u16string(uniqueId);
  AddSaveFile(record);
  WriteFile(*record);
  return record;
}

SaveFiles::SlotPtr SaveFiles::SaveCurrentState(std::u16string_view name, std::u16string_view uniqueId,
                                               bool isDebugFile) {
  // The record is complete before RegisterState is entered, so a failure while preparing it uses
  // up no id.
  return RegisterState(PrepareCurrentState(isDebugFile), name, uniqueId);
}

void SaveFiles::LoadSaveFile(const SlotPtr& saveFile) {
  if (!saveFile) return;
  if (saveFile->damaged) throw CipherError("The save slot " + engine::Utf16ToUtf8(KeyFor(saveFile->saveId)) + " is damaged");
  SaveLoading::isLoading = true;
  try {
    // Deciphering sits inside the try block, so a failure there is reported in the same way as one
    // while parsing the sections.
    const std::u16string plain = saveFile->encrypted
                                     ? StringCipher::Decrypt(saveFile->progressData, Passphrase())
                                     : saveFile->progressData;
    LoadSaveFileSJson(plain);
  } catch (...) {
    // The report gets the progress data as stored, which is still enciphered when the record is
    // marked so.
    if (CrashReportController* reports = CrashReportController::singleton())
      reports->SetSaveData(saveFile->progressData);
    throw;
  }
  SaveLoading::isLoading = false;
}

bool SaveFiles::LoadSaveFile(std::u16string_view saveId) {
  // Searches the registry in memory, not the back end. False means only that the id is unknown; a
  // slot that is found but fails to load raises instead.
  const SlotPtr record = saveFilesDict.contains(saveId) ? saveFilesDict.find(saveId)->second : nullptr;
  if (!record) {
    Utils::LogError(u"There is no save file with id " + std::u16string(saveId));
    return false;
  }
  LoadSaveFile(record);
  return true;
}

void SaveFiles::LoadSaveFileSJson(std::u16string_view sjson) {
  const Version saved = Version::FromString(SlimJson::Parse(sjson, u"version", u""));
  // Set before the sections are parsed and the patches run, so that they can tell which version
  // wrote the save.
  Features::PREV_VERSION = saved;
  // A save from a newer version is logged as an error but still loaded; nothing here turns it
  // away.
  if (saved > Features::VERSION) {
    Utils::LogError(u"Loading save file with version " + saved.ToString() +
                    u", which is greater than current version " + Features::VERSION.ToString());
  } else if (Features::VERSION > saved) {
    Utils::Log(u"Upgrading save file from version " + saved.ToString() + u" to version " +
               Features::VERSION.ToString());
  }
  // The generator is replaced before the sections are parsed, so the saved seed is already in
  // force for whatever they draw. A save without the entry seeds with 0.
  Utils::SetRandom(std::make_unique<engine::SubtractiveRandom>(SlimJson::ParseInt(sjson, u"rng", 0)));
  ProgressSections::ParseAll(sjson);
  // These three steps work on progress that is already loaded, so they have to follow ParseAll.
  QuestExceptions::AfterProgressLoaded();
  GeneralPatches::AfterProgressLoaded();
  ItemAbilityPatch::AfterProgressLoaded();
  if (GameStates* states = GameStates::Singleton()) {
    // Comes last, so that the hitpoints are worked out from the state the sections and patches
    // have left behind.
    if (Hero* hero = states->hero.get()) hero->UpdateHitpoints();
  }
}

void SaveFiles::ClearActiveMemory() {
  // Clears the running game's progress. The slots in memory and in the store stay, unlike with
  // DeleteAllSaves.
  ProgressSections::ClearAll();
}

SaveFiles::SlotPtr SaveFiles::GetSaveFileWithId(std::u16string_view saveId) const {
  const auto it = saveFilesDict.find(saveId);
  if (it != saveFilesDict.end()) return it->second;
  Utils::LogWarning(u"GetSaveFileWithId() could not find a Save File with id " + std::u16string(saveId));
  return nullptr;
}

void SaveFiles::Delete(std::u16string_view saveId) {
  const auto it = saveFilesDict.find(saveId);
  if (it == saveFilesDict.end()) return;
  // Holds the record after the map entry is gone: the vector is searched for this same pointer,
  // and saveId may be a view into the record's own text.
  const SlotPtr record = it->second;
  saveFilesDict.erase(it);
  std::erase(saveFiles, record);
  const std::u16string id(saveId);
  if (!storage) return;
  storage->DeleteKey(KeyFor(id));
  const std::optional<int32_t> number = SlotNumber(KeyFor(id));
  // Only the highest slot affects the last id; deleting any other leaves it alone.
  if (!number || *number != GetLastSaveId()) return;
  // The number of a deleted highest slot is handed out again; a gap lower down stays.
  const std::vector<int32_t> below = *number > 0 ? StoredIdsUpTo(*number - 1) : std::vector<int32_t>{};
  // With slots 0, 1 and 4, deleting 4 sets the last id to 1 and the next new slot gets 2. Deleting
  // the only slot sets it back to -1. The last id thus goes on naming a stored slot, as StoreFault
  // demands.
  storage->SetInt(LAST_ID_KEY, below.empty() ? -1 : below.back());
}

void SaveFiles::DeleteAllSaves() {
  // Empties the registry in memory only; the back end keeps its slots, and Init can read them
  // again.
  saveFilesDict.clear();
  saveFiles.clear();
}

SaveFiles::SlotPtr SaveFiles::GetSaveFileWithName(std::u16string_view fileName) const {
  // Display names need not be unique; the first match in registry order wins here and in the other
  // lookups by name.
  for (const SlotPtr& record : saveFiles) {
    if (record->displayName == fileName) return record;
  }
  Utils::LogWarning(u"GetSaveFileWithName() could not find a Save File with name " +
                    std::u16string(fileName));
  return nullptr;
}

bool SaveFiles::HasSaveFileWithName(std::u16string_view fileName) const {
  return std::any_of(saveFiles.begin(), saveFiles.end(),
                     [&](const SlotPtr& record) { return record->displayName == fileName; });
}

bool SaveFiles::LoadSaveFileWithName(std::u16string_view fileName) {
  for (const SlotPtr& record : saveFiles) {
    if (record->displayName != fileName) continue;
    LoadSaveFile(record);
    return true;
  }
  Utils::LogWarning(u"LoadSaveFileWithName() could not load a Save File with name " +
                    std::u16string(fileName));
  return false;
}

void SaveFiles::DeleteSaveFileWithName(std::u16string_view fileName) {
  for (const SlotPtr& record : saveFiles) {
    if (record->displayName != fileName) continue;
    Delete(std::u16string(record->saveId));
    // Must return at once: Delete has removed an element from the vector this loop runs over.
    return;
  }
  Utils::LogWarning(u"DeleteSaveFileWithName() could not delete a Save File with name " +
                    std::u16string(fileName));
}

// Needs index + 1 to be a valid position; MoveUp and MoveDown see to that. The two records trade
// ids as well as places, so the new order survives a restart, when Init reads the slots by
// ascending id.
void SaveFiles::SwapWithNext(size_t index) {
  const SlotPtr a = saveFiles[index];
  const SlotPtr b = saveFiles[index + 1];
  std::swap(saveFiles[index], saveFiles[index + 1]);
  // Take a with id 3 before b with id 5. Afterwards b comes first with id 3 and a follows with id
  // 5, so the ids still ascend along the vector.
  std::swap(a->saveId, b->saveId);
  // Both ids are already in the map, so these assignments replace the records under them and add
  // no entries. Both slots are then written, because each key now belongs to the other record.
  saveFilesDict[a->saveId] = a;
  saveFilesDict[b->saveId] = b;
  WriteFile(*a);
  WriteFile(*b);
}

void SaveFiles::MoveUp(const SlotPtr& saveFile) {
  const auto it = std::find(saveFiles.begin(), saveFiles.end(), saveFile);
  // A record that is not registered, or is already first, stays where it is; this also keeps the
  // index below from falling under zero.
  if (it == saveFiles.end() || it == saveFiles.begin()) return;
  SwapWithNext(static_cast<size_t>(it - saveFiles.begin()) - 1);
}

void SaveFiles::MoveDown(const SlotPtr& saveFile) {
  const auto it = std::find(saveFiles.begin(), saveFiles.end(), saveFile);
  if (it == saveFiles.end() || it + 1 == saveFiles.end()) return;
  SwapWithNext(static_cast<size_t>(it - saveFiles.begin()));
}

std::vector<SaveFiles::SlotPtr> SaveFiles::GetSorted() const {
  std::vector<SlotPtr> sorted;
  for (const SlotPtr& record : saveFiles) {
    if (!record->isDebug) sorted.push_back(record);
  }
  // "Later than": a strict order, so equal times keep the registry's order.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const SlotPtr& a, const SlotPtr& b) { return a->timestamp > b->timestamp; });
  return sorted;
}

// ---- What the save menus ask.

void SaveFiles::DeleteAndStore(std::u16string_view saveId) {
  Delete(saveId);
  // Delete only changes the back end's entries; this Save is what asks it to keep them. It runs
  // even when the id was unknown.
  if (storage) storage->Save();
}

void SaveFiles::SelectTopSaveFile() {
  GameSave::SelectTopSaveFile();
}

void SaveFiles::ClearAllSaveFiles() {
  GameSave::ClearAllSaveFiles();
}

bool SaveFiles::HasDemoSessionInMemory() const {
  return GameSave::HasDemoSessionInMemory();
}

std::optional<std::u16string> SaveFiles::ExportStore() {
  return storage ? storage->ExportAsString() : std::nullopt;
}

bool SaveFiles::ImportStore(const std::u16string& text) {
  // The text is checked before anything is replaced, so a refused import leaves both the store and
  // the registry as they were.
  if (!storage || !StorageDictionary::IsCompleteStoreText(text, StorageDictionary::ReadOrder::IntsFirst)) return false;
  storage->ImportFromString(text);
  storage->Save();
  // The old slots must leave memory before Init, or AddSaveFile would refuse every imported slot
  // whose id is still registered. Imported slots that do not read come in marked as damaged.
  DeleteAllSaves();
  Init();
  return true;
}

bool SaveFiles::IsStorageBusySaving() const {
  return storage && storage->IsBusySaving();
}

bool SaveFiles::ConcludeStorageMerge() {
  if (!storage || storage->GetState() != AStorage::State::StorageMerge) return false;
  // The cast gives null for any other back end, so only a cloud store is told to conclude. The
  // result is true whenever a merge was pending.
  if (auto* cloud = dynamic_cast<CloudOneStorage*>(storage.get())) cloud->ConcludeMerge();
  return true;
}

void SaveFiles::RetryCloudSignIn() {
  // A dynamic_cast of a null pointer is null, so this does nothing both without a back end and
  // with one that is not the cloud store.
  if (auto* cloud = dynamic_cast<CloudOneStorage*>(storage.get())) cloud->RetrySignIn();
}

bool SaveFiles::IsCloudSignedIn() const {
  const auto* cloud = dynamic_cast<const CloudOneStorage*>(storage.get());
  return cloud && cloud->IsSignedIn();
}

void SaveFiles::ResetForTests() {
  SaveFiles& files = singleton();
  files.storage.reset();
  files.DeleteAllSaves();
  SaveLoading::isLoading = false;
  // The device id is static and would outlast the registry's reset; InitDeviceId keeps any id that
  // is not empty.
  deviceId.clear();
  ProgressSections::ResetForTests();
}

}  // namespace glyphrun
