#include "platform/prefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <expected>
#include <limits>
#include <map>
#include <variant>

#include <fmt/format.h>

#include "platform/log.h"
#include "platform/service_slot.h"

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

// SQLite refuses a file whose path, with "-journal" after it, is over 512 bytes.
constexpr size_t kLongestPath = 504;

// How long a set waits for a store that another program holds before it leaves the value to be
// retried off the frame, and how long retrying goes on before the failure is said.
constexpr int kBusyWaitMs = 10;
constexpr auto kRetryEvery = std::chrono::milliseconds(50);
constexpr auto kRetryBeforeFailing = std::chrono::seconds(2);

// SQLite does not always keep the system's cause of a failed write or open: a full disk or a file
// system out of inodes is found out here.
std::string DiskShortage(const std::string& file) {
    struct statvfs disk {};
    if (::statvfs(std::filesystem::path(file).parent_path().c_str(), &disk) != 0)
        return {};
    if (disk.f_files > 0 && disk.f_favail == 0)
        return "no inode is left on its file system";
    if (disk.f_bavail == 0)
        return "its disk is full";
    return {};
}

// Creates the database file with owner-only access before SQLite opens it; SQLite gives its WAL
// and shared-memory files the same permissions as the database file. `created` tells whether the
// file is new, so that a store that then cannot be opened leaves nothing behind.
std::expected<void, std::string> PrepareFile(const std::filesystem::path& file, bool& created) {
    if (file.native().size() > kLongestPath)
        return std::unexpected("its path is " + std::to_string(file.native().size()) +
                               " bytes long, and SQLite takes at most " +
                               std::to_string(kLongestPath));
    // SQLite opens its WAL and shared-memory files whatever they are; a FIFO or a folder there
    // would fail only the first save.
    for (const char* suffix : {"-wal", "-shm"}) {
        struct stat st {};
        std::string companion = file.string() + suffix;
        if (::lstat(companion.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
            return std::unexpected(companion + " is not a plain file");
    }
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    created = fd >= 0;
    if (fd < 0 && errno == EEXIST)
        fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return std::unexpected(std::string(std::strerror(errno)));
    std::expected<void, std::string> done;
    if (::fchmod(fd, 0600) != 0)
        done = std::unexpected(std::string(std::strerror(errno)));
    ::close(fd);
    return done;
}

}  // namespace

struct PreferenceStore::Impl {
    std::string name;       // the file, or ":memory:", for messages
    Connection connection;  // declared before the statements: closed after they are finalized
    Statement get, set, has, remove;

    // Values that found the store busy, the newest of each key, with when the first of them
    // was tried; nothing means the key is to be deleted.
    using Value = std::variant<std::monostate, std::string, sqlite3_int64, double>;
    struct Pending {
        std::string type;
        Value value;
    };
    std::map<std::string, Pending, std::less<>> pending;
    std::chrono::steady_clock::time_point pendingSince, lastTry;
    std::string writeFailure, busyError;
    bool lostWrites = false;

    sqlite3* db() const { return connection.db; }
    // SQLite's message, with the system's own when there is one ("disk I/O error" alone does not
    // say that the disk is full).
    std::string LastError() const {
        if (!db())
            return "out of memory";
        std::string error = sqlite3_errmsg(db());
        if (std::string disk = DiskShortage(name); !disk.empty())
            error += " (" + disk + ")";
        else if (int code = sqlite3_system_errno(db()); code != 0)
            error += fmt::format(" ({})", std::strerror(code));
        return error;
    }

    bool Exec(const char* sql) {
        return sqlite3_exec(db(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    bool Prepare(Statement& statement, const char* sql) {
        // The -1 lets SQLite read up to the terminating NUL; the persistent flag tells it that the
        // statement will be kept and reused.
        return sqlite3_prepare_v3(db(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement.stmt,
                                  nullptr) == SQLITE_OK;
    }

    enum class Outcome { kStored, kBusy, kFailed };

    // Stores `value` under `key` (no value: deletes the key); the cause in `error` on failure.
    Outcome Write(std::string_view key, const Pending& value, std::string& error) {
        bool remove = std::holds_alternative<std::monostate>(value.value);
        StatementUse use{remove ? this->remove.stmt : set.stmt};
        BindText(use.stmt, 1, key);
        if (!remove) {
            BindText(use.stmt, 2, value.type);
            std::visit(
                [&](const auto& v) {
                    using T = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<T, std::string>)
                        BindText(use.stmt, 3, v);
                    else if constexpr (std::is_same_v<T, sqlite3_int64>)
                        sqlite3_bind_int64(use.stmt, 3, v);
                    else if constexpr (std::is_same_v<T, double>)
                        sqlite3_bind_double(use.stmt, 3, v);
                },
                value.value);
        }
        int rc = sqlite3_step(use.stmt);
        if (rc == SQLITE_DONE)
            return Outcome::kStored;
        error = LastError();
        int primary = rc & 0xff;
        return primary == SQLITE_BUSY || primary == SQLITE_LOCKED ? Outcome::kBusy
                                                                  : Outcome::kFailed;
    }

    void Fail(std::string_view key, const Pending& value, const std::string& error) {
        bool remove = std::holds_alternative<std::monostate>(value.value);
        log::Error("Preference store {}: could not {} key \"{}\": {}", name,
                   remove ? "delete" : "store", key, error);
        writeFailure = error;
        lostWrites = true;
    }

    // Writes at once, or keeps the value to be retried while another program holds the store.
    // Once one value waits, the next ones queue behind it without waiting for the store again,
    // so that a frame that saves many keys waits once.
    bool Set(std::string_view key, Pending value) {
        if (!pending.empty()) {
            pending.insert_or_assign(std::string(key), std::move(value));
            return false;
        }
        std::string error;
        switch (Write(key, value, error)) {
            case Outcome::kStored:
                writeFailure.clear();
                return true;
            case Outcome::kBusy:
                pendingSince = std::chrono::steady_clock::now();
                log::Warning(
                    "Preference store {} is busy with another program ({}); key \"{}\" is "
                    "stored as soon as it is free",
                    name, error, key);
                lastTry = std::chrono::steady_clock::now();
                busyError = error;
                pending.insert_or_assign(std::string(key), std::move(value));
                return false;
            case Outcome::kFailed:
                Fail(key, value, error);
                return false;
        }
        return false;
    }

    void Retry() {
        if (pending.empty())  // the usual frame's case: no clock read for it
            return;
        auto now = std::chrono::steady_clock::now();
        if (now - lastTry < kRetryEvery)
            return;
        lastTry = now;
        std::string error;
        bool failed = false;
        while (!pending.empty()) {
            auto it = pending.begin();
            Outcome outcome = Write(it->first, it->second, error);
            if (outcome == Outcome::kBusy) {
                busyError = error;
                break;
            }
            if (outcome == Outcome::kFailed) {
                Fail(it->first, it->second, error);
                failed = true;
            }
            pending.erase(it);
        }
        if (pending.empty()) {
            if (!failed)
                writeFailure.clear();
            return;
        }
        if (writeFailure.empty() && now - pendingSince >= kRetryBeforeFailing) {
            writeFailure = "it is locked by another program (" + busyError + ")";
            log::Error("Preference store {}: {} values still wait to be stored: {}", name,
                       pending.size(), writeFailure);
        }
    }

    // The value that waits to be stored under `key`, or nothing: reads answer it before the
    // store's own.
    const Pending* Waiting(std::string_view key) const {
        auto it = pending.find(key);
        return it == pending.end() ? nullptr : &it->second;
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

    static std::expected<std::unique_ptr<Impl>, std::string> Open(const std::string& name,
                                                                  const char* uri, bool inMemory);

    // A store that opens may still refuse every write (a full disk, a table of another shape, a
    // trigger): one write, rolled back, proves that it takes them. A store that another program
    // holds just now is not at fault; its writes are retried.
    std::expected<void, std::string> ProveWritable() {
        if (sqlite3_exec(db(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
            int primary = sqlite3_errcode(db()) & 0xff;
            if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
                return {};
            return std::unexpected("it cannot be written: " + LastError());
        }
        std::string error;
        Outcome outcome = Write("exitlane.write-check", {"int", sqlite3_int64{0}}, error);
        Exec("ROLLBACK");
        if (outcome == Outcome::kFailed)
            return std::unexpected("it cannot be written: " + error);
        return {};
    }
};

PreferenceStore::PreferenceStore(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
// Defined here because destroying the unique_ptr needs the complete Impl type.
PreferenceStore::~PreferenceStore() = default;

namespace {

// The first statement on a file is also where SQLite notices a file that is not a database.
std::expected<void, std::string> SwitchToWal(sqlite3* db, const auto& lastError) {
    sqlite3_stmt* stmt = nullptr;
    std::string mode;
    if (sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        mode = text ? text : "";
    }
    sqlite3_finalize(stmt);
    if (mode == "wal")
        return {};
    return std::unexpected(mode.empty() ? lastError() : "could not switch to WAL mode");
}

}  // namespace

std::expected<std::unique_ptr<PreferenceStore::Impl>, std::string> PreferenceStore::Impl::Open(
    const std::string& name, const char* uri, bool inMemory) {
    auto impl = std::make_unique<Impl>();
    impl->name = name;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW;
    if (sqlite3_open_v2(uri, &impl->connection.db, flags, nullptr) != SQLITE_OK)
        return std::unexpected(impl->LastError());
    sqlite3_extended_result_codes(impl->db(), 1);
    sqlite3_busy_timeout(impl->db(), kBusyWaitMs);
    // WAL with full sync: each commit is on disk when the set returns.
    if (!inMemory) {
        if (auto wal = SwitchToWal(impl->db(), [&] { return impl->LastError(); }); !wal)
            return std::unexpected(wal.error());
    }
    if (!impl->Exec("PRAGMA synchronous=FULL") || !impl->Exec(kSchema) ||
        !impl->Prepare(impl->get, "SELECT type, value FROM prefs WHERE key = ?1") ||
        !impl->Prepare(
            impl->set,
            "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
            "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value") ||
        !impl->Prepare(impl->has, "SELECT 1 FROM prefs WHERE key = ?1") ||
        !impl->Prepare(impl->remove, "DELETE FROM prefs WHERE key = ?1"))
        return std::unexpected(impl->LastError());
    if (!inMemory) {
        if (auto writable = impl->ProveWritable(); !writable)
            return std::unexpected(writable.error());
    }
    return impl;
}

std::expected<std::unique_ptr<PreferenceStore>, std::string> PreferenceStore::Open(
    const std::filesystem::path& file) {
    bool created = false;
    auto prepared = PrepareFile(file, created);
    auto impl = prepared ? Impl::Open(file.string(), file.c_str(), false)
                         : std::unexpected(prepared.error());
    if (!impl) {
        if (created) {
            ::unlink(file.c_str());
            ::unlink((file.string() + "-wal").c_str());
            ::unlink((file.string() + "-shm").c_str());
        }
        return std::unexpected(fmt::format("Preference store {} could not be opened: {}",
                                           file.string(), impl.error()));
    }
    return std::unique_ptr<PreferenceStore>(new PreferenceStore(std::move(*impl)));
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenInMemory() {
    auto impl = Impl::Open(":memory:", ":memory:", true);
    if (!impl) {
        log::Error("Preference store in memory could not be opened: {}", impl.error());
        return nullptr;
    }
    return std::unique_ptr<PreferenceStore>(new PreferenceStore(std::move(*impl)));
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    if (const Impl::Pending* waiting = _impl->Waiting(key)) {
        const auto* text = std::get_if<std::string>(&waiting->value);
        return text && waiting->type == "string" ? *text : std::string(defaultValue);
    }
    StatementUse use{_impl->get.stmt};
    if (!_impl->Find(use, key, "string") || sqlite3_column_type(use.stmt, 1) != SQLITE_TEXT) {
        return std::string(defaultValue);
    }
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(use.stmt, 1));
    return std::string(text, sqlite3_column_bytes(use.stmt, 1));
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    if (const Impl::Pending* waiting = _impl->Waiting(key)) {
        const auto* number = std::get_if<sqlite3_int64>(&waiting->value);
        return number && waiting->type == "int" ? static_cast<int>(*number) : defaultValue;
    }
    StatementUse use{_impl->get.stmt};
    if (!_impl->Find(use, key, "int") || sqlite3_column_type(use.stmt, 1) != SQLITE_INTEGER) {
        return defaultValue;
    }
    sqlite3_int64 value = sqlite3_column_int64(use.stmt, 1);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return defaultValue;
    }
    return static_cast<int>(value);
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    if (const Impl::Pending* waiting = _impl->Waiting(key)) {
        const auto* number = std::get_if<double>(&waiting->value);
        return number && waiting->type == "float" ? static_cast<float>(*number) : defaultValue;
    }
    StatementUse use{_impl->get.stmt};
    if (!_impl->Find(use, key, "float") || sqlite3_column_type(use.stmt, 1) != SQLITE_FLOAT) {
        return defaultValue;
    }
    return static_cast<float>(sqlite3_column_double(use.stmt, 1));
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
    return _impl->Set(key, {"string", std::string(value)});
}

bool PreferenceStore::SetInt(std::string_view key, int value) {
    return _impl->Set(key, {"int", sqlite3_int64{value}});
}

bool PreferenceStore::SetFloat(std::string_view key, float value) {
    return _impl->Set(key, {"float", double{value}});
}

void PreferenceStore::RetryWrites() {
    _impl->Retry();
}

double PreferenceStore::SecondsUntilRetry() const {
    if (_impl->pending.empty())
        return std::numeric_limits<double>::infinity();
    std::chrono::duration<double> left =
        _impl->lastTry + kRetryEvery - std::chrono::steady_clock::now();
    return std::max(left.count(), 0.0);
}

bool PreferenceStore::FinishWrites(int waitMs) {
    if (!_impl->pending.empty()) {
        sqlite3_busy_timeout(_impl->db(), waitMs);
        _impl->lastTry = {};
        _impl->Retry();
        sqlite3_busy_timeout(_impl->db(), kBusyWaitMs);
    }
    if (!_impl->pending.empty()) {
        _impl->writeFailure = "it is locked by another program (" + _impl->busyError + ")";
        log::Error("Preference store {}: {} values were never stored: {}", _impl->name,
                   _impl->pending.size(), _impl->writeFailure);
        _impl->pending.clear();
        _impl->lostWrites = true;
    }
    return !_impl->lostWrites;
}

const std::string& PreferenceStore::WriteFailure() const {
    return _impl->writeFailure;
}

std::optional<std::string> PreferenceStore::GetStoredBytes(std::string_view key) const {
    if (const Impl::Pending* waiting = _impl->Waiting(key)) {
        if (const auto* text = std::get_if<std::string>(&waiting->value))
            return *text;
        if (const auto* number = std::get_if<sqlite3_int64>(&waiting->value))
            return std::to_string(*number);
        if (const auto* number = std::get_if<double>(&waiting->value))
            return fmt::format("{}", *number);
        return std::nullopt;  // waits to be deleted
    }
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
    return std::string(bytes ? bytes : "", static_cast<size_t>(sqlite3_column_bytes(use.stmt, 1)));
}

bool PreferenceStore::HasKey(std::string_view key) const {
    if (const Impl::Pending* waiting = _impl->Waiting(key))
        return !std::holds_alternative<std::monostate>(waiting->value);
    StatementUse use{_impl->has.stmt};
    BindText(use.stmt, 1, key);
    return sqlite3_step(use.stmt) == SQLITE_ROW;
}

bool PreferenceStore::DeleteKey(std::string_view key) {
    return _impl->Set(key, {});
}

PreferenceStore& Prefs() {
    return ServiceSlot<PreferenceStore>::Get([] { return PreferenceStore::OpenInMemory(); });
}

void InstallPrefs(std::unique_ptr<PreferenceStore> store) {
    ServiceSlot<PreferenceStore>::Install(std::move(store));
}

std::expected<void, std::string> OpenPreferenceStore(const std::filesystem::path& dataFolder) {
    // SQLite refuses a path through a symbolic link, and reads one that starts with "file:" as a
    // URI: the folder's real, absolute path is neither. The store file itself is never followed.
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::canonical(dataFolder, ec);
    if (ec)
        return std::unexpected(fmt::format("Preference store in {} could not be opened: {}",
                                           dataFolder.string(), ec.message()));
    auto store = PreferenceStore::Open(folder / kPreferenceFileName);
    if (!store)
        return std::unexpected(store.error());
    InstallPrefs(std::move(*store));
    return {};
}

}  // namespace el
