#pragma once
// The preference store: small text, integer and float values by key, kept on the device.
//
// A PreferenceStore owns one SQLite database (one table `prefs`, written in WAL mode). Every set is
// committed and synced before it returns, so a value that was set survives a crash or a kill at
// any later moment. Each value keeps its kind: reading a key as another kind than it was stored
// with answers the default, as a missing key does. Keys and values are always bound parameters.
//
// Game code reaches the store of the process through `Prefs()`; start-up installs the store opened
// in the data folder with `OpenPreferenceStore`, tests install their own with `InstallPrefs`.

#include <expected>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace el {

class PreferenceStore {
public:
    /// Opens (creating if needed, mode 0600) the store in `file`, a path without symbolic links,
    /// and proves that it takes writes. Refused with a message that names the file and the cause,
    /// leaving no file it made.
    static std::expected<std::unique_ptr<PreferenceStore>, std::string> Open(
        const std::filesystem::path& file);
    /// A store that lives in memory and is gone with the process.
    static std::unique_ptr<PreferenceStore> OpenInMemory();

    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;

    /// Each set answers true once the value is durably stored; on failure it logs an error. A
    /// store that another program holds is waited for a few milliseconds only: the value is then
    /// kept (the newest of each key) and stored by `RetryWrites`, and the set answers false.
    bool SetString(std::string_view key, std::string_view value);
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);

    /// Tries again, at most every 50 ms and for a few milliseconds, the values that found the
    /// store busy. The engine calls it every frame.
    void RetryWrites();
    /// Real seconds until RetryWrites next tries the values that wait; infinity when none wait.
    double SecondsUntilRetry() const;
    /// Waits up to `waitMs` for the values still to be stored: for the end of a run. Answers
    /// whether every set and delete of the run was stored; logs an error when not.
    bool FinishWrites(int waitMs);
    /// Why the latest write failed, empty once a later one is stored (or none failed). Values
    /// that have waited for a busy store over two seconds count as failed.
    const std::string& WriteFailure() const;

    /// The value under `key` as it is stored, whatever its kind: the bytes of a text or a blob,
    /// a number in decimal. Nothing when the key is missing. For keeping a value that is not what
    /// its reader expects.
    std::optional<std::string> GetStoredBytes(std::string_view key) const;

    bool HasKey(std::string_view key) const;
    /// Removes the key and its value; a missing key is not an error.
    bool DeleteKey(std::string_view key);

private:
    struct Impl;
    explicit PreferenceStore(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

/// File name of the store inside the data folder.
inline constexpr std::string_view kPreferenceFileName = "prefs.sqlite3";

/// The process's store: the one installed last, else an in-memory store made on first use.
PreferenceStore& Prefs();
/// Makes `store` the process's store (nullptr: back to an in-memory store on next use).
void InstallPrefs(std::unique_ptr<PreferenceStore> store);
/// Opens `dataFolder`/prefs.sqlite3 (the folder may be reached through links) and installs it.
/// Refused with the cause, installing nothing.
std::expected<void, std::string> OpenPreferenceStore(const std::filesystem::path& dataFolder);

}  // namespace el
