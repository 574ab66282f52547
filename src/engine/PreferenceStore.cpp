// Preferences on SQLite. Keys and values only ever travel as bound parameters.
#include "engine/PreferenceStore.h"

#include <sqlite3.h>

#include <cstdio>
#include <system_error>

#include "engine/Clock.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/Text.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Stores typed preferences in one SQLite table and replaces a damaged file with a fresh one. Open
// drives Init, which opens the connection, creates the table and checks the file; a Corrupt result
// leads to MoveAside and a second Init, and a lasting failure to a store in memory. Reads and
// writes fetch their statement from Prepared, which compiles it once and hands it back reset. The
// typed getters and HasKey share select_, so they reset it once they have their answer.
std::unique_ptr<PreferenceStore>& InstanceSlot() {
  // Never freed, so static destruction at exit does not close a store that other code may still
  // use.
  static auto* slot = new std::unique_ptr<PreferenceStore>;
  return *slot;
}

// "preferences.db.corrupt-20240131-235959", with a counter if that name is taken.
fs::path AsideName(const fs::path& file) {
  const DateTime now = Clock::Get().LocalNow();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.Year(), now.Month(), now.Day(),
                now.Hour(), now.Minute(), now.Second());
  fs::path aside = file;
  aside += std::string(".corrupt-") + stamp;
  std::error_code ec;
  // Each try starts again from file, so a second clash ends in "-2" and not in "-1-2". The bound
  // ends the search after 999 suffixes.
  for (int n = 1; fs::exists(aside, ec) && n < 1000; ++n) {
    aside = file;
    aside += std::string(".corrupt-") + stamp + "-" + std::to_string(n);
  }
  return aside;
}

// Needs the connection closed first. If the main rename fails, the journal files stay with the
// database and Open's second Init meets the same file again.
void MoveAside(const fs::path& file) {
  const fs::path aside = AsideName(file);
  std::error_code ec;
  fs::rename(file, aside, ec);
  if (ec) {
    Log::Write(LogSeverity::Error,
               "Could not move the corrupt preferences " + file.string() + " aside: " + ec.message());
    return;
  }
  // The journal files belong to the broken database; keep them beside it.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    // SQLite finds these files by appending the suffix to the whole database name, so
    // "preferences.db-wal" must not stay beside the new "preferences.db". The moved copy gets the
    // same suffix and still matches its database.
    fs::path extra = file;
    extra += suffix;
    if (fs::exists(extra, ec)) {
      fs::path extraAside = aside;
      extraAside += suffix;
      fs::rename(extra, extraAside, ec);
    }
  }
  Log::Write(LogSeverity::Error, "The preferences file " + file.string() + " was corrupt; it was kept as " +
                                     aside.string() + " and a fresh one started");
}

}  // namespace

void PreferenceStore::StatementDeleter::operator()(sqlite3_stmt* s) const {
  sqlite3_finalize(s);
}
void PreferenceStore::DbDeleter::operator()(sqlite3* db) const {
  // With a statement still open, close_v2 postpones the close until that statement is finalized,
  // where sqlite3_close would refuse.
  sqlite3_close_v2(db);
}

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const fs::path& folder) {
  const fs::path file = folder / FILE_NAME;
  std::unique_ptr<PreferenceStore> store(new PreferenceStore);
  InitResult result = store->Init(file);
  if (result == InitResult::Corrupt) {
    store.reset(new PreferenceStore);  // closes the broken file before it moves
    MoveAside(file);
    // One retry only: a second Corrupt falls through to the in-memory store, as Failed does.
    result = store->Init(file);
  }
  if (result == InitResult::Ok) return store;
  Log::Write(LogSeverity::Error,
             "Preferences cannot be stored in " + folder.string() + "; they are kept in memory");
  store.reset(new PreferenceStore);
  // An empty path makes Init open ":memory:" and leaves file_ empty, which is how Save knows there
  // is nothing to checkpoint.
  if (store->Init({}) != InitResult::Ok)
    Log::Write(LogSeverity::Error, "Even an in-memory preference store failed");
  return store;
}

PreferenceStore::InitResult PreferenceStore::Init(const fs::path& file) {
  // Only these two codes let Open move the file. A locked or unwritable one gives Failed and stays
  // where it is, since its contents may be sound.
  const auto classify = [](int rc) {
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT ? InitResult::Corrupt : InitResult::Failed;
  };
  sqlite3* raw = nullptr;
  const std::string name = file.empty() ? std::string(":memory:") : file.string();
  // NOMUTEX leaves out SQLite's own locking of the connection, which relies on the main-thread
  // rule in the header.
  int rc = sqlite3_open_v2(name.c_str(), &raw,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  db_.reset(raw);  // closed even when opening failed
  if (rc != SQLITE_OK) return classify(rc);
  file_ = file;
  // Waits up to 2000 ms for another connection's lock before a call gives SQLITE_BUSY.
  sqlite3_busy_timeout(db_.get(), 2000);
  // With FULL, the write-ahead log is synced at each commit. The value column has no declared
  // type, so integers, reals and text are stored as they were bound.
  const char* setup =
      "PRAGMA journal_mode=WAL;"
      "PRAGMA synchronous=FULL;"
      "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
      "WITHOUT ROWID;";
  // Opening reads little of the file, so one that is no database usually shows itself here, as
  // SQLITE_NOTADB.
  rc = sqlite3_exec(db_.get(), setup, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return classify(rc);
  // A file that opens but is damaged inside fails the check.
  sqlite3_stmt* check = nullptr;
  rc = sqlite3_prepare_v2(db_.get(), "PRAGMA quick_check", -1, &check, nullptr);
  if (rc != SQLITE_OK) return classify(rc);
  // Finalizes the check on each return below.
  Statement guard(check);
  rc = sqlite3_step(check);
  if (rc != SQLITE_ROW) return classify(rc);
  const auto* result = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
  // A sound file gives the single row "ok"; otherwise the rows describe problems, so the first row
  // decides.
  return result && std::string_view(result) == "ok" ? InitResult::Ok : InitResult::Corrupt;
}

PreferenceStore::~PreferenceStore() {
  // Statements go before the connection they belong to.
  select_.reset();
  upsert_.reset();
  delete_.reset();
  deleteAll_.reset();
  // Runs in the destructor's body because db_ is still open here; the members go only afterwards.
  Save();
}

PreferenceStore& PreferenceStore::Instance() {
  auto& slot = InstanceSlot();
  // Also opens the store again after ResetInstance has emptied the slot.
  if (!slot) slot = Open(DataFolder::Path());
  return *slot;
}

void PreferenceStore::SetInstance(std::unique_ptr<PreferenceStore> store) {
  // The previous store is destroyed here, which ends the references Instance() gave out for it.
  InstanceSlot() = std::move(store);
}

// sqlite3_errmsg describes the latest call on the connection, so this must run straight after the
// failing one.
void PreferenceStore::ReportError(const char* what) {
  Log::Write(LogSeverity::Error,
             std::string("Preferences: ") + what + ": " + (db_ ? sqlite3_errmsg(db_.get()) : "closed"));
}

// The SQL is compiled only while the slot is empty and ignored later, so one slot must always go
// with one text. Null means no connection or a failed compile.
sqlite3_stmt* PreferenceStore::Prepared(Statement& slot, const char* sql) {
  if (!db_) return nullptr;
  if (!slot) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_.get(), sql, -1, &s, nullptr) != SQLITE_OK) {
      ReportError("prepare");
      return nullptr;
    }
    slot.reset(s);
  }
  sqlite3_reset(slot.get());
  // A reset keeps the old bindings, so they are cleared separately.
  sqlite3_clear_bindings(slot.get());
  return slot.get();
}

bool PreferenceStore::ReadRow(std::string_view key, Kind kind) {
  sqlite3_stmt* s = Prepared(select_, "SELECT kind, value FROM prefs WHERE key = ?1");
  if (!s) return false;
  // The length is passed because a string_view need not end in a null; TRANSIENT makes SQLite copy
  // the bytes.
  sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  const int rc = sqlite3_step(s);
  // A row of another kind counts as absent: after SetInt, GetFloat on that key gives its fallback.
  if (rc == SQLITE_ROW) return sqlite3_column_int(s, 0) == static_cast<int>(kind);
  if (rc != SQLITE_DONE) ReportError("read");
  return false;
}

// The kind tells what value points to: an int, a float or a UTF-8 std::string. A mismatch would
// read the wrong type. The upsert replaces kind and value together, so a key can change its kind.
void PreferenceStore::Write(std::string_view key, Kind kind, const void* value) {
  sqlite3_stmt* s = Prepared(upsert_,
                             "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
                             "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
  if (!s) return;
  sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int(s, 2, static_cast<int>(kind));
  switch (kind) {
    case Kind::Int:
      sqlite3_bind_int(s, 3, *static_cast<const int*>(value));
      break;
    case Kind::Float:
      // Widening a float to double is exact, so GetFloat gets the same number back.
      sqlite3_bind_double(s, 3, static_cast<double>(*static_cast<const float*>(value)));
      break;
    case Kind::String: {
      const auto& text = *static_cast<const std::string*>(value);
      sqlite3_bind_text(s, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      break;
    }
  }
  if (sqlite3_step(s) != SQLITE_DONE) ReportError("write");
  sqlite3_reset(s);
}

int PreferenceStore::GetInt(std::string_view key, int fallback) {
  const int v = ReadRow(key, Kind::Int) ? sqlite3_column_int(select_.get(), 1) : fallback;
  // The column must be read before this reset. Without it the SELECT would stay on its row and
  // keep a read transaction open. select_ is empty when preparing failed.
  if (select_) sqlite3_reset(select_.get());
  return v;
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) {
  const float v =
      ReadRow(key, Kind::Float) ? static_cast<float>(sqlite3_column_double(select_.get(), 1)) : fallback;
  if (select_) sqlite3_reset(select_.get());
  return v;
}

std::u16string PreferenceStore::GetString(std::string_view key, std::u16string_view fallback) {
  std::u16string v(fallback);
  if (ReadRow(key, Kind::String)) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select_.get(), 1));
    // Asked for after sqlite3_column_text, so it counts the UTF-8 bytes, and text with embedded
    // nulls keeps its full length.
    const int size = sqlite3_column_bytes(select_.get(), 1);
    v = text ? Utf8ToUtf16(std::string_view(text, static_cast<std::size_t>(size))) : std::u16string();
  }
  if (select_) sqlite3_reset(select_.get());
  return v;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
  Write(key, Kind::Int, &value);
}
void PreferenceStore::SetFloat(std::string_view key, float value) {
  Write(key, Kind::Float, &value);
}

void PreferenceStore::SetString(std::string_view key, std::u16string_view value) {
  const std::string utf8 = Utf16ToUtf8(value);
  Write(key, Kind::String, &utf8);
}

// Ignores the kind, so this can be true for a key whose GetInt gives the fallback.
bool PreferenceStore::HasKey(std::string_view key) {
  sqlite3_stmt* s = Prepared(select_, "SELECT kind, value FROM prefs WHERE key = ?1");
  if (!s) return false;
  sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  const bool found = sqlite3_step(s) == SQLITE_ROW;
  sqlite3_reset(s);
  return found;
}

void PreferenceStore::DeleteKey(std::string_view key) {
  sqlite3_stmt* s = Prepared(delete_, "DELETE FROM prefs WHERE key = ?1");
  if (!s) return;
  sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  // A key that does not exist also ends in SQLITE_DONE, so deleting it is no error.
  if (sqlite3_step(s) != SQLITE_DONE) ReportError("delete");
  sqlite3_reset(s);
}

void PreferenceStore::DeleteAll() {
  sqlite3_stmt* s = Prepared(deleteAll_, "DELETE FROM prefs");
  if (!s) return;
  if (sqlite3_step(s) != SQLITE_DONE) ReportError("delete all");
  sqlite3_reset(s);
}

void PreferenceStore::Save() {
  // PASSIVE copies what it can without waiting for other connections. The result is not needed:
  // commits left in the log are still part of the database.
  if (db_ && !file_.empty())
    sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

}  // namespace engine
