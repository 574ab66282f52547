// The cloud back end: the mirror rule, saving, and the merge of local slots at load.
#include "persistence/CloudOneStorage.h"

#include <utility>

#include "engine/Text.h"
#include "foundation/DateWrapper.h"
#include "foundation/SlimJson.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "persistence/SaveFiles.h"
#include "foundation/ColorConstants.h"
#include "ui/screens/GameplayActionMessages.h"

namespace glyphrun {

namespace {

// Holds the highest slot number, not a count, so loops over the slots include it. Its presence in
// the mirror is the sign that the device holds local slots.
constexpr std::u16string_view LAST_ID_KEY = u"save_file_last_id";

std::u16string SlotKey(int32_t id) {
  return u"save_file_" + ToText(id);
}

// The leading slash keeps text files apart from slots and other keys in the one store: "a/b.txt"
// is kept under "/a/b.txt".
std::u16string FileKey(std::u16string_view relFilename) {
  return u"/" + std::u16string(relFilename);
}

// A slot that cannot be read gets the default time, so one damaged text does not end the whole
// merge with an exception.
engine::DateTime SlotTime(std::u16string_view slotText) {
  try {
    return SlimJson::ParseDateTime(slotText, u"timestamp", engine::DateTime{});
  } catch (const std::exception&) {
    return {};
  }
}

// The code tells the two causes apart: 1 when there was neither a loaded cloud store nor a mirror
// to save to, 2 when the cloud reported a failed save.
void NotSavedMessage(int code) {
  GameplayActionMessages::SetMessage(Te::xt(u"tid_ui_storage_not_saved") + u"[" + ToText(code) + u"]",
                                     ColorConstants::red, 10.0f);
}

}  // namespace

// Initialize comes last, after the state is set and the handlers are in place, so a result
// reported during the call is neither missed nor overwritten. The handlers hold this object's
// address, so it must stay where it is while they are subscribed.
CloudOneStorage::CloudOneStorage(std::shared_ptr<ICloudSaveService> service) : service_(std::move(service)) {
  currentState = State::Initializing;
  subscriptions_.push_back(
      service_->OnSignInFailed.SubscribeScoped([this] { currentState = State::ConnectionError; }));
  subscriptions_.push_back(service_->OnSignedInChanged.SubscribeScoped([](bool) {}));
  subscriptions_.push_back(
      service_->OnCloudLoadComplete.SubscribeScoped([this](bool ok) { OnLoadComplete(ok); }));
  subscriptions_.push_back(
      service_->OnCloudSaveComplete.SubscribeScoped([this](bool ok) { OnSaveComplete(ok); }));
  service_->Initialize(true, true, true);
}

// Reads use the mirror only if it has a last id and no merge is pending. During a merge the mirror
// still holds the old local slots, while the dictionary has the merged ones.
bool CloudOneStorage::ReadsFromMirror() {
  return playerPrefsStorage_ && !IsMergePending() && playerPrefsStorage_->HasKey(LAST_ID_KEY);
}

void CloudOneStorage::Save() {
  // On the cloud path the flag stays set until OnSaveComplete; the other two paths end here and
  // clear it themselves.
  isBusySaving = true;
  GameplayActionMessages::SetMessage(Te::xt(u"tid_ui_storage_saving"), ColorConstants::grey, 3.0f);
  const std::u16string now = StorageDictionary::TimeToText(DateWrapper::Now());
  const size_t count = _dataDictionary.size();
  // An empty store gets no times, as they would make it non-empty; it is sent as an empty text
  // instead.
  if (count > 0) {
    if (!HasKey(CREATED_TIME_KEY)) SetString(CREATED_TIME_KEY, now);
    SetString(MODIFIED_TIME_KEY, now);
  }
  // Only a store that was loaded properly may replace the cloud's text. After a failed sign-in or
  // load, the dictionary may lack slots that the cloud still has.
  if (currentState == State::Success) {
    service_->SetCloudText(count == 0 ? std::u16string() : _dataDictionary.ToJson(true, true));
    service_->Save();
  } else if (playerPrefsStorage_) {
    playerPrefsStorage_->Save();
    GameplayActionMessages::SetMessage(Te::xt(u"tid_ui_storage_saved"), ColorConstants::white, 2.0f);
    isBusySaving = false;
  } else {
    NotSavedMessage(1);
    isBusySaving = false;
  }
}

void CloudOneStorage::OnSaveComplete(bool success) {
  isBusySaving = false;
  if (!success) {
    // A merge stays pending: its local slots stay in the mirror for the next load.
    NotSavedMessage(2);
    return;
  }
  GameplayActionMessages::SetMessage(Te::xt(u"tid_ui_storage_saved"), ColorConstants::white, 2.0f);
  if (!playerPrefsStorage_) return;
  // Only now, with the merged store in the cloud, may the local slots leave the device.
  for (const std::u16string& key : mergedLocalKeys_) playerPrefsStorage_->DeleteKey(key);
  mergedLocalKeys_.clear();
  // Makes the removal of the keys lasting on the device.
  playerPrefsStorage_->Save();
  // With the cloud working, the mirror is no longer needed. After a connection or loading error it
  // stays, because Save falls back on it.
  if (currentState == State::Success || currentState == State::StorageMerge) playerPrefsStorage_.reset();
}

void CloudOneStorage::OnLoadComplete(bool success) {
  if (!success) {
    // A failed sign-in remains the reported cause; the failed load after it does not hide it.
    if (currentState != State::ConnectionError) currentState = State::LoadingError;
    return;
  }
  currentState = State::Success;
  if (!playerPrefsStorage_) playerPrefsStorage_ = std::make_unique<PlayerPrefsStorage>();
  // The mirror was opened just to look for local slots. Without a last id there is nothing to
  // merge, and reads and writes use the dictionary alone.
  if (!playerPrefsStorage_->HasKey(LAST_ID_KEY)) playerPrefsStorage_.reset();
  try {
    // If the text cannot be read, the assignment does not happen and the dictionary keeps its
    // former entries.
    _dataDictionary =
        StorageDictionary::FromJson(service_->GetCloudText(), StorageDictionary::ReadOrder::IntsFirst);
  } catch (const std::exception& e) {
    Utils::LogError(u"The cloud's store text could not be read: " + engine::Utf8ToUtf16(e.what()));
    currentState = State::LoadingError;
    return;
  }
  if (playerPrefsStorage_) MergeLocalSlots();
}

// Joins the slots of cloud and device by unique id, keeping the newer copy, and numbers them from
// 0. Say the cloud has A and B, the device a newer A and C: the result is the device's A as 0,
// then B as 1 and C as 2, with last id 2.
void CloudOneStorage::MergeLocalSlots() {
  std::vector<std::pair<std::u16string, std::u16string>> merged;  // unique id, slot text
  // Returns true for a slot that was found, even if a newer copy of it wins, so the counts below
  // tell how many slots each side had, not how many were kept.
  const auto offer = [&](std::optional<std::u16string> text) {
    if (!text) return false;
    std::u16string uniqueId;
    try {
      uniqueId = SlimJson::Parse(*text, u"uId", u"");
    } catch (const std::exception&) {
    }
    // A slot without a readable unique id gets a fresh number, so two such slots are both kept
    // rather than taken for one.
    if (uniqueId.empty()) uniqueId = ToText(_workId++);
    for (auto& [id, kept] : merged) {
      if (id != uniqueId) continue;
      // On equal times the copy offered first stays, which is the cloud's when both sides have the
      // slot.
      if (SlotTime(*text) > SlotTime(kept)) kept = std::move(*text);
      return true;
    }
    merged.emplace_back(std::move(uniqueId), std::move(*text));
    return true;
  };
  int cloudCount = 0, localCount = 0;
  if (const StorageDictionary::Value* last = _dataDictionary.Find(LAST_ID_KEY)) {
    if (const auto* l = std::get_if<int32_t>(last)) {
      for (int32_t j = 0; j <= *l; ++j) {
        const StorageDictionary::Value* slot = _dataDictionary.Find(SlotKey(j));
        const auto* text = slot ? std::get_if<std::u16string>(slot) : nullptr;
        if (text && offer(*text)) ++cloudCount;
      }
    }
  }
  const int32_t localLast = playerPrefsStorage_->GetInt(LAST_ID_KEY, 0);
  std::vector<std::u16string> localKeys;
  for (int32_t i = 0; i <= localLast; ++i) {
    const std::u16string key = SlotKey(i);
    // Numbers may have gaps where slots were deleted; those are passed over and not added to the
    // keys to delete.
    if (!playerPrefsStorage_->HasKey(key)) continue;
    if (offer(playerPrefsStorage_->GetString(key, u""))) ++localCount;
    localKeys.push_back(key);
  }
  localKeys.emplace_back(LAST_ID_KEY);
  if (localCount == 0) {
    // No local slot to lose: the mirror's last id may go at once.
    playerPrefsStorage_->DeleteKey(LAST_ID_KEY);
    return;
  }
  // Only noted here: OnSaveComplete deletes these keys once the cloud has confirmed the merged
  // store. Until then a failed save or a closed game loses no local slot.
  mergedLocalKeys_ = std::move(localKeys);
  // The merge state is for slots found on both sides. With local slots alone they are simply taken
  // over and the state stays Success.
  if (cloudCount >= 1) currentState = State::StorageMerge;
  for (const std::u16string& key : _dataDictionary.Keys()) {
    if (key == LAST_ID_KEY) continue;
    // The prefix is 10 characters long and only digits may follow, so "save_file_12" is removed
    // while other keys survive. The old slots must go before the new numbering, or numbers above
    // the new last id would stay behind.
    if (key.starts_with(u"save_file_") && !key.substr(10).empty() &&
        key.substr(10).find_first_not_of(u"0123456789") == std::u16string::npos)
      _dataDictionary.Erase(key);
  }
  _dataDictionary.Erase(LAST_ID_KEY);
  for (size_t n = 0; n < merged.size(); ++n) {
    const auto id = static_cast<int32_t>(n);
    _dataDictionary.Set(SlotKey(id), Renumbered(std::move(merged[n].second), id));
  }
  // There is at least one slot here, as localCount is not 0, so the last id is never negative.
  _dataDictionary.Set(LAST_ID_KEY, static_cast<int32_t>(merged.size()) - 1);
  service_->SetCloudText(_dataDictionary.ToJson(true, true));
  service_->Save();
  isBusySaving = true;
}

std::u16string CloudOneStorage::Renumbered(std::u16string text, int32_t saveId) {
  // These are the two-character sequences of a backslash and a letter, not real line breaks or
  // tabs. Left in place between the brace and save_id, they would keep the marker below from
  // matching.
  for (std::u16string_view escape : {std::u16string_view(u"\\n"), std::u16string_view(u"\\t")}) {
    for (size_t at = text.find(escape); at != std::u16string::npos; at = text.find(escape, at))
      text.erase(at, escape.size());
  }
  constexpr std::u16string_view marker = u"{save_id:";
  const size_t start = text.find(marker);
  const size_t comma = start == std::u16string::npos ? start : text.find(u',', start + marker.size());
  if (comma != std::u16string::npos) {
    // Only the number is replaced and the rest of the record stays as it is: with saveId 2,
    // "{save_id:7," becomes "{save_id:2,".
    text.replace(start + marker.size(), comma - start - marker.size(), ToText(saveId));
    return text;
  }
  // A record whose id is not where the writer puts it is numbered through its fields.
  SaveFiles::SaveFileMeta record;
  record.FromString(text);
  record.saveId = ToText(saveId);
  return record.ToString();
}

void CloudOneStorage::Clear() {
  // While a merge is pending the mirror is left alone, since its slots may not have reached the
  // cloud yet. The setters and DeleteKey keep the same rule.
  if (playerPrefsStorage_ && !IsMergePending()) {
    for (const std::u16string& key : _dataDictionary.Keys()) playerPrefsStorage_->DeleteKey(key);
  }
  _dataDictionary.Clear();
}

bool CloudOneStorage::HasKey(std::u16string_view key) {
  return ReadsFromMirror() ? playerPrefsStorage_->HasKey(key) : _dataDictionary.Has(key);
}

void CloudOneStorage::DeleteKey(std::u16string_view key) {
  if (playerPrefsStorage_ && !IsMergePending()) playerPrefsStorage_->DeleteKey(key);
  _dataDictionary.Erase(key);
}

std::u16string CloudOneStorage::GetString(std::u16string_view key, std::u16string_view defaultValue) {
  return ReadsFromMirror() ? playerPrefsStorage_->GetString(key, defaultValue)
                           : _dataDictionary.GetString(key, defaultValue);
}

// Writes go to both stores while the mirror may be changed, so the values agree whichever one
// ReadsFromMirror picks.
void CloudOneStorage::SetString(std::u16string_view key, std::u16string_view value) {
  if (playerPrefsStorage_ && !IsMergePending()) playerPrefsStorage_->SetString(key, value);
  _dataDictionary.Set(key, std::u16string(value));
}

int32_t CloudOneStorage::GetInt(std::u16string_view key, int32_t defaultValue) {
  return ReadsFromMirror() ? playerPrefsStorage_->GetInt(key, defaultValue)
                           : _dataDictionary.GetInt(key, defaultValue);
}

void CloudOneStorage::SetInt(std::u16string_view key, int32_t value) {
  if (playerPrefsStorage_ && !IsMergePending()) playerPrefsStorage_->SetInt(key, value);
  _dataDictionary.Set(key, value);
}

bool CloudOneStorage::GetBool(std::u16string_view key, bool defaultValue) {
  return ReadsFromMirror() ? playerPrefsStorage_->GetBool(key, defaultValue)
                           : _dataDictionary.GetBool(key, defaultValue);
}

void CloudOneStorage::SetBool(std::u16string_view key, bool value) {
  if (playerPrefsStorage_ && !IsMergePending()) playerPrefsStorage_->SetBool(key, value);
  _dataDictionary.Set(key, value);
}

// Outside Success the mirror's text is given, if there is one; without it there is no text at all,
// which differs from the text of an empty store.
std::optional<std::u16string> CloudOneStorage::ExportAsString() {
  if (currentState == State::Success) return _dataDictionary.ToJson(true, true);
  if (playerPrefsStorage_) return playerPrefsStorage_->ExportAsString();
  return std::nullopt;
}

void CloudOneStorage::ImportFromString(std::u16string_view sjson) {
  try {
    // The text is parsed in full before the dictionary is replaced, so a bad text changes nothing.
    // The import itself sends nothing to the cloud; that takes a Save.
    _dataDictionary = StorageDictionary::FromJson(sjson, StorageDictionary::ReadOrder::IntsFirst);
  } catch (const std::exception& e) {
    Utils::LogError(u"The store text could not be read; nothing was imported: " +
                    engine::Utf8ToUtf16(e.what()));
  }
}

std::optional<std::vector<std::u16string>> CloudOneStorage::ListKeys() {
  if (ReadsFromMirror()) return std::nullopt;
  return _dataDictionary.Keys();
}

std::vector<std::u16string> CloudOneStorage::ListDir(std::u16string_view /*relDir*/) {
  throw NotImplementedError("ListDir is not implemented by the cloud back end");
}

// An invalid name counts as missing, and the check logs it. LoadTextFile and Delete rely on this
// for their own checks.
bool CloudOneStorage::Exists(std::u16string_view relFilename) {
  return IsValidFileName(relFilename) && HasKey(FileKey(relFilename));
}

std::optional<std::u16string> CloudOneStorage::LoadTextFile(std::u16string_view relFilename) {
  if (!Exists(relFilename)) return std::nullopt;
  return GetString(FileKey(relFilename), u"");
}

void CloudOneStorage::SaveTextFile(std::u16string_view relFilename, std::u16string_view text) {
  if (IsValidFileName(relFilename)) SetString(FileKey(relFilename), text);
}

void CloudOneStorage::Delete(std::u16string_view relFilename) {
  if (Exists(relFilename)) DeleteKey(FileKey(relFilename));
}

// Times are kept for the store as a whole, so the file name plays no part: every file gets the
// time of the last Save that had entries. GetCreatedTime works the same way.
engine::DateTime CloudOneStorage::GetModifiedTime(std::u16string_view /*relFilename*/) {
  return StorageDictionary::TimeFromText(GetString(MODIFIED_TIME_KEY, u""));
}

engine::DateTime CloudOneStorage::GetCreatedTime(std::u16string_view /*relFilename*/) {
  return StorageDictionary::TimeFromText(GetString(CREATED_TIME_KEY, u""));
}

void CloudOneStorage::RetrySignIn() {
  // Set before the call, so that a result reported during it is not overwritten. It also clears
  // ConnectionError, which OnLoadComplete would otherwise keep after a failed load.
  currentState = State::Initializing;
  service_->SignIn(true);
}

void CloudOneStorage::RetryLoad() {
  currentState = State::Initializing;
  service_->Load();
}

// Opens the mirror and leaves the state as it is, so outside Success a following Save goes to the
// device instead of ending in the not-saved message.
void CloudOneStorage::LoadFromPlayerPrefs() {
  if (!playerPrefsStorage_) playerPrefsStorage_ = std::make_unique<PlayerPrefsStorage>();
}

void CloudOneStorage::CopyToPlayerPrefs() {
  if (!playerPrefsStorage_) return;
  // Entries the mirror has and the dictionary lacks stay there. SetValue keeps the type of each
  // value, and nothing is lasting until the mirror is saved.
  for (const auto& [key, value] : _dataDictionary.entries()) playerPrefsStorage_->SetValue(key, value);
}

void CloudOneStorage::CopyFromPlayerPrefs() {
  // The dictionary is emptied even when there is no mirror to copy from.
  _dataDictionary.Clear();
  if (!playerPrefsStorage_) return;
  const int32_t last = playerPrefsStorage_->GetInt(LAST_ID_KEY, 0);
  for (int32_t i = 0; i <= last; ++i) {
    const std::u16string key = SlotKey(i);
    if (playerPrefsStorage_->HasKey(key)) _dataDictionary.Set(key, playerPrefsStorage_->GetString(key, u""));
  }
}

}  // namespace glyphrun
