/*
 * Keeps typed key-value preferences in one SQLite table and gives the engine a single installed
 * store to read them from. Opening follows a fixed order: the file gets owner-only access, SQLite
 * opens it, journaling is configured, the table is created, and last the four statements that
 * later calls share are prepared. A setter writes the value next to a type name; a getter returns
 * it only when that name and SQLite's own storage type both fit, and otherwise falls back to the
 * caller's default. Prefs() opens an in-memory store when none has been installed.
 */
#include "platform/prefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>

#include "platform/log.h"

namespace el {

namespace {

// The value column has no declared type, so SQLite keeps each value in the storage class it was
// bound with. With a NUMERIC column 1.0 would be stored as the integer 1, and the SQLITE_FLOAT
// check in GetFloat would then reject it.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL,\n"
    "                    type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')),\n"
    "                    value NOT NULL)";

struct Connection {
    sqlite3* db = nullptr;
    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    // SQLite can hand back a handle even when opening fails, so a failed connection is closed here
    // too; a null handle is ignored.
    ~Connection() { sqlite3_close_v2(db); }
};

// One prepared statement, kept for the life of the store.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(stmt); }
};

// Resets the statement and clears its bindings when a call is done with it.
struct StatementUse {
    sqlite3_stmt* stmt;
    ~StatementUse() {
        // The statements are shared between calls, and SQLite refuses new bindings on one that was
        // stepped and not reset. Resetting also ends the read that a SELECT left standing on a row
        // would keep open.
        sqlite3_reset(stmt);
        // Bindings survive a reset, so without this the statement would hold on to its copy of the
        // last key and value.
        sqlite3_clear_bindings(stmt);
    }
};

// The length is passed along, so the text needs no terminating NUL and may contain one.
// SQLITE_TRANSIENT makes SQLite copy the bytes, so the view only has to outlive this call.
void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// Creates the database file with owner-only access before SQLite opens it; SQLite gives its WAL
// and shared-memory files the same permissions as the database file.
bool PrepareFile(const std::filesystem::path& file, std::string& error) {
    // O_NOFOLLOW makes the open fail when the last part of the path is a symbolic link.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    // The mode given to open() counts only when the file is created; this also narrows a file that
    // already existed, for instance from 0644 to 0600.
    bool ok = ::fchmod(fd, 0600) == 0;
    // The error text is taken before close(), which may overwrite errno.
    if (!ok)
        error = std::strerror(errno);
    ::close(fd);
    return ok;
}

}  // namespace

struct PreferenceStore::Impl {
    std::string name;       // the file, or ":memory:", for messages
    Connection connection;  // declared before the statements: closed after they are finalized
    Statement get, set, has, remove;

    sqlite3* db() const { return connection.db; }
    // The handle is null only when SQLite could not allocate a connection, and then there is
    // nothing to ask for a message.
    std::string LastError() const { return db() ? sqlite3_errmsg(db()) : "out of memory"; }

    bool Exec(const char* sql) {
        return sqlite3_exec(db(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    bool Prepare(Statement& statement, const char* sql) {
        // The -1 lets SQLite read up to the terminating NUL; the persistent flag tells it that the
        // statement will be kept and reused.
        return sqlite3_prepare_v3(db(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement.stmt,
                                  nullptr) == SQLITE_OK;
    }

    // Runs a statement that returns no rows; logs and answers false on failure.
    bool Run(sqlite3_stmt* stmt, std::string_view what, std::string_view key) {
        int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE)
            return true;
        log::Error("Preference store {}: could not {} key \"{}\": {}", name, what, key,
                   LastError());
        return false;
    }

    // Steps the lookup of `key`; answers true with the row current when the key holds `type`.
    bool Find(const StatementUse& use, std::string_view key, std::string_view type) const {
        BindText(use.stmt, 1, key);
        int rc = sqlite3_step(use.stmt);
        // A missing key ends in SQLITE_DONE and is not logged, since it is an ordinary case. Other
        // codes are real read errors, yet they also answer false, so the getters return their
        // default for both.
        if (rc != SQLITE_ROW) {
            if (rc != SQLITE_DONE) {
                log::Error("Preference store {}: could not read key \"{}\": {}", name, key,
                           LastError());
            }
            return false;
        }
        // The row stays current after the return because the StatementUse belongs to the caller,
        // which can go on to read column 1.
        auto stored = reinterpret_cast<const char*>(sqlite3_column_text(use.stmt, 0));
        return stored && type == stored;
    }

    static std::unique_ptr<Impl> Open(const std::string& name, const char* uri, bool inMemory,
                                      std::string& error);

    // Overwrites the value and type of an existing key, so a key can change type: after
    // SetInt("volume", 3), a SetString on "volume" makes GetInt return its default. bindValue must
    // bind parameter 3.
    bool Store(std::string_view key, std::string_view type, auto bindValue) {
        StatementUse use{set.stmt};
        BindText(use.stmt, 1, key);
        BindText(use.stmt, 2, type);
        bindValue(use.stmt, 3);
        return Run(use.stmt, "store", key);
    }
};

PreferenceStore::PreferenceStore(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
// Defined here because destroying the unique_ptr needs the complete Impl type.
PreferenceStore::~PreferenceStore() = default;

namespace {

// The first statement on a file is also where SQLite notices a file that is not a database.
bool SwitchToWal(sqlite3* db, std::string& error) {
    sqlite3_stmt* stmt = nullptr;
    std::string mode;
    if (sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        mode = text ? text : "";
    }
    sqlite3_finalize(stmt);
    if (mode == "wal")
        return true;
    error = mode.empty() ? sqlite3_errmsg(db) : "could not switch to WAL mode";
    return false;
}

}  // namespace

std::unique_ptr<PreferenceStore::Impl> PreferenceStore::Impl::Open(const std::string& name,
                                                                   const char* uri, bool inMemory,
                                                                   std::string& error) {
    auto impl = std::make_unique<Impl>();
    impl->name = name;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW;
    // On failure the returned null drops impl, whose members release whatever was opened so far.
    if (sqlite3_open_v2(uri, &impl->connection.db, flags, nullptr) != SQLITE_OK) {
        error = impl->LastError();
        return nullptr;
    }
    sqlite3_extended_result_codes(impl->db(), 1);
    // A call that meets another connection's lock retries for up to 5000 ms before it fails, so a
    // setter can block that long.
    sqlite3_busy_timeout(impl->db(), 5000);
    // WAL with full sync: each commit is on disk when the set returns.
    if (!inMemory && !SwitchToWal(impl->db(), error))
        return nullptr;
    // The order matters: preparing a statement checks that its table exists, so the schema has to
    // run first. An in-memory database cannot use WAL, which is why the switch above is skipped
    // for it.
    if (!impl->Exec("PRAGMA synchronous=FULL") || !impl->Exec(kSchema) ||
        !impl->Prepare(impl->get, "SELECT type, value FROM prefs WHERE key = ?1") ||
        !impl->Prepare(
            impl->set,
            "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
            "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value") ||
        !impl->Prepare(impl->has, "SELECT 1 FROM prefs WHERE key = ?1") ||
        !impl->Prepare(impl->remove, "DELETE FROM prefs WHERE key = ?1")) {
        error = impl->LastError();
        return nullptr;
    }
    return impl;
}

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::filesystem::path& file) {
    std::string error;
    std::unique_ptr<Impl> impl;
    if (PrepareFile(file, error))
        impl = Impl::Open(file.string(), file.c_str(), false, error);
    if (!impl) {
        log::Error("Preference store {} could not be opened: {}", file.string(), error);
        return nullptr;
    }
    return std::unique_ptr<PreferenceStore>(new PreferenceStore(std::move(impl)));
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenInMemory() {
    std::string error;
    auto impl = Impl::Open(":memory:", ":memory:", true, error);
    if (!impl) {
        log::Error("Preference store in memory could not be opened: {}", error);
        return nullptr;
    }
    return std::unique_ptr<PreferenceStore>(new PreferenceStore(std::move(impl)));
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    StatementUse use{_impl->get.stmt};
    if (!_impl->Find(use, key, "string") || sqlite3_column_type(use.stmt, 1) != SQLITE_TEXT) {
        return std::string(defaultValue);
    }
    // The text is fetched before its byte count, and the string is built before StatementUse
    // resets the row that owns the bytes. Using the count keeps any embedded NUL.
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(use.stmt, 1));
    return std::string(text, sqlite3_column_bytes(use.stmt, 1));
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    StatementUse use{_impl->get.stmt};
    if (!_impl->Find(use, key, "int") || sqlite3_column_type(use.stmt, 1) != SQLITE_INTEGER) {
        return defaultValue;
    }
    sqlite3_int64 value = sqlite3_column_int64(use.stmt, 1);
    // SQLite integers have 64 bits, so a row written by something other than SetInt may not fit:
    // 3000000000 is above 2147483647 and gives the default instead of a wrapped number.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return defaultValue;
    }
    return static_cast<int>(value);
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    StatementUse use{_impl->get.stmt};
    if (!_impl->Find(use, key, "float") || sqlite3_column_type(use.stmt, 1) != SQLITE_FLOAT) {
        return defaultValue;
    }
    // SetFloat widened the float to a double, which is exact, so narrowing it again gives back the
    // same float.
    return static_cast<float>(sqlite3_column_double(use.stmt, 1));
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
    return _impl->Store(key, "string",
                        [value](sqlite3_stmt* stmt, int index) { BindText(stmt, index, value); });
}

bool PreferenceStore::SetInt(std::string_view key, int value) {
    return _impl->Store(key, "int", [value](sqlite3_stmt* stmt, int index) {
        sqlite3_bind_int64(stmt, index, value);
    });
}

bool PreferenceStore::SetFloat(std::string_view key, float value) {
    return _impl->Store(key, "float", [value](sqlite3_stmt* stmt, int index) {
        // SQLite turns a NaN into NULL, which the NOT NULL column rejects, so storing NaN logs an
        // error and returns false.
        sqlite3_bind_double(stmt, index, value);
    });
}

// Ignores the type name, unlike the typed getters: a key set with SetInt to 42 comes back as the
// two bytes "42". An empty optional means that the key is missing or could not be read.
std::optional<std::string> PreferenceStore::GetStoredBytes(std::string_view key) const {
    StatementUse use{_impl->get.stmt};
    BindText(use.stmt, 1, key);
    int rc = sqlite3_step(use.stmt);
    if (rc != SQLITE_ROW) {
        if (rc != SQLITE_DONE)
            log::Error("Preference store {}: could not read key \"{}\": {}", _impl->name, key,
                       _impl->LastError());
        return std::nullopt;
    }
    // Asked for as a blob, SQLite hands over a text's or a blob's bytes unchanged and a number in
    // its decimal form.
    auto bytes = static_cast<const char*>(sqlite3_column_blob(use.stmt, 1));
    // An empty blob comes back as a null pointer, which std::string must not be given; its byte
    // count is then 0.
    return std::string(bytes ? bytes : "", static_cast<size_t>(sqlite3_column_bytes(use.stmt, 1)));
}

bool PreferenceStore::HasKey(std::string_view key) const {
    StatementUse use{_impl->has.stmt};
    BindText(use.stmt, 1, key);
    // A key of any type counts as present. A failed read answers false, the same as a missing key.
    return sqlite3_step(use.stmt) == SQLITE_ROW;
}

bool PreferenceStore::DeleteKey(std::string_view key) {
    StatementUse use{_impl->remove.stmt};
    BindText(use.stmt, 1, key);
    // Deleting a key that does not exist also ends in SQLITE_DONE, so it returns true.
    return _impl->Run(use.stmt, "delete", key);
}

namespace {
std::unique_ptr<PreferenceStore>& InstalledStore() {
    static std::unique_ptr<PreferenceStore> store;
    return store;
}
}  // namespace

PreferenceStore& Prefs() {
    auto& store = InstalledStore();
    if (!store)
        store = PreferenceStore::OpenInMemory();
    return *store;
}

void InstallPrefs(std::unique_ptr<PreferenceStore> store) {
    // The previous store is destroyed here, so a reference obtained earlier from Prefs() must not
    // be used afterwards.
    InstalledStore() = std::move(store);
}

bool OpenPreferenceStore(const std::filesystem::path& dataFolder) {
    auto store = PreferenceStore::Open(dataFolder / kPreferenceFileName);
    // On failure the installed store is left as it was, and Prefs() goes on serving it or its
    // in-memory fallback.
    if (!store)
        return false;
    InstallPrefs(std::move(store));
    return true;
}

}  // namespace el
