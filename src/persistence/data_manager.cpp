#include "persistence/data_manager.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "persistence/consts.h"
#include "persistence/level_index.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace exitlane {

namespace {

struct State {
    UserSessionModel session;
    bool isDataInit = false;
    // Set when the stored data could not be made safe (its backup or its migration could not be
    // stored): saving then would overwrite the player's only copy, so saves are refused.
    std::string saveRefusal;
};

State& state() {
    static State s;
    return s;
}

constexpr std::string_view kSaveKey = Consts::SAVE_KEY_NAME;

// Copies a stored text that could not be read whole to a backup key of its own: the first free
// one of "<save key>.corrupt", "<save key>.corrupt.2", ..., or the one that already holds this
// text. Answers the key, or nothing when the copy could not be stored; saving is refused then,
// since a save would overwrite the only copy.
std::optional<std::string> BackUp(std::string_view text) {
    auto& prefs = el::Prefs();
    std::string base = std::string(kSaveKey) + ".corrupt";
    std::string key = base;
    for (int n = 2; prefs.HasKey(key) && prefs.GetString(key) != text; ++n) {
        key = base + "." + std::to_string(n);
    }
    if (!prefs.HasKey(key) && !prefs.SetString(key, text)) {
        state().saveRefusal = "the unreadable save data could not be backed up";
        return std::nullopt;
    }
    return key;
}

void KeepUnreadable(std::string_view text, const std::string& reason) {
    auto key = BackUp(text);
    if (!key) {
        el::log::Error(
            "Save data could not be read ({}) nor backed up; it stays under \"{}\" and "
            "nothing is saved this run",
            reason, kSaveKey);
        return;
    }
    el::log::Error(
        "Save data could not be read ({}); it is kept under \"{}\" and the game "
        "starts with new-user data",
        reason, *key);
}

// The values of the wrong type count as missing; the text as stored is kept all the same.
void KeepPartlyReadable(std::string_view text, const std::vector<std::string>& faults) {
    auto key = BackUp(text);
    for (const std::string& fault : faults) {
        if (key)
            el::log::Warning(
                "Save data value {} and counts as missing; the stored text is kept under \"{}\"",
                fault, *key);
        else
            el::log::Error(
                "Save data value {} and counts as missing; the stored text could not be backed "
                "up, so nothing is saved this run",
                fault);
    }
}

}  // namespace

UserSessionModel& DataManager::Session() {
    return state().session;
}

bool DataManager::IsDataInit() {
    return state().isDataInit;
}

void DataManager::InitSaveData() {
    // After a migration the new document is loaded at once, so the first save of the run keeps
    // the migrated progress.
    if (CheckNeedMigrateData())
        MigrateToNewVersion();
    if (state().isDataInit)
        return;
    // The stored bytes whatever their kind, so that a value that is not text is read (and, if
    // need be, backed up) as it is rather than as an empty text.
    if (auto stored = el::Prefs().GetStoredBytes(kSaveKey))
        LoadSave(*stored);
}

bool DataManager::CheckNeedMigrateData() {
    return el::Prefs().HasKey("Level") && !el::Prefs().HasKey(kSaveKey);
}

void DataManager::MigrateToNewVersion() {
    auto& prefs = el::Prefs();
    int count = prefs.GetInt("Level", 1);
    if (count > kMaxMigratedLevels) {
        el::log::Warning("Older level count {} is not plausible; migrating {} levels", count,
                         kMaxMigratedLevels);
        count = kMaxMigratedLevels;
    }
    UserSaveModel model;
    for (int i = 0; i < count; ++i)
        model.LevelCompleteds.push_back({i, 0, 0, true});
    model.IsSoundOn = prefs.HasKey("Sounds") && prefs.GetInt("sfxState") == 1;
    model.IsMusicOn = prefs.HasKey("Music") && prefs.GetInt("musicState") == 1;
    model.IsVibrationOn = prefs.HasKey("Music") && prefs.GetInt("vibrationState") == 1;
    model.UserCoins = prefs.GetInt("coin");
    model.LastSaveDate = CurrentSaveDate();
    model.IsGodMode = false;
    if (!SaveToLocalData(model)) {
        state().saveRefusal = "the older release's data could not be migrated";
        el::log::Error(
            "Older save data could not be migrated; it stays as it is and nothing is "
            "saved this run");
        return;
    }
    prefs.DeleteKey("Level");
}

void DataManager::LoadSave(std::string_view json) {
    auto reading = ReadSaveDocument(json);
    if (!reading.model) {
        KeepUnreadable(json, reading.error);
        state().isDataInit = true;
        return;
    }
    if (!reading.faults.empty())
        KeepPartlyReadable(json, reading.faults);
    UserSaveModel& loaded = *reading.model;
    UserSessionModel& session = state().session;
    session.IsSoundOn = loaded.IsSoundOn;
    session.IsMusicOn = loaded.IsMusicOn;
    session.IsVibrationOn = loaded.IsVibrationOn;
    session.LastSaveDate = std::move(loaded.LastSaveDate);
    session.IsGodMode = loaded.IsGodMode;
    session.UserCoins = loaded.UserCoins;
    session.LevelCompleteds = std::move(loaded.LevelCompleteds);
    session.LevelChallenges = std::move(loaded.LevelChallenges);
    // A document with no won level (a setting changed before the first win) resumes at level 1;
    // GetLastLevelCompleted's 1 for it is the last level as the analytics report it.
    int last = session.LevelCompleteds.empty() ? 0 : GetLastLevelCompleted();
    int next = last == std::numeric_limits<int>::max() ? last : last + 1;
    session.SetLevel(next, OrdinaryCatalogueIndex(next), false);
    state().isDataInit = true;
}

void DataManager::SaveData() {
    if (!state().saveRefusal.empty()) {
        el::log::Error("Data is not saved: {}", state().saveRefusal);
        return;
    }
    UserSessionModel& session = state().session;
    session.LastSaveDate = CurrentSaveDate();
    if (el::Prefs().SetString(kSaveKey, WriteSaveDocument(session))) {
        el::log::Warning("Data is saved!");
    }
}

bool DataManager::SaveToLocalData(const UserSaveModel& saveModel) {
    return el::Prefs().SetString(kSaveKey, WriteSaveDocument(saveModel));
}

bool DataManager::ReplaceProgress(const UserSaveModel& model) {
    el::PreferenceStore& prefs = el::Prefs();
    std::string backupKey = std::string(kSaveKey) + ".replaced";
    if (prefs.HasKey(kSaveKey) && !prefs.SetString(backupKey, prefs.GetString(kSaveKey)))
        return false;
    UserSaveModel stamped = model;
    stamped.LastSaveDate = CurrentSaveDate();
    std::string document = WriteSaveDocument(stamped);
    if (!prefs.SetString(kSaveKey, document))
        return false;
    // Whatever was stored is safe under the backup key now, so saving may go on.
    state().saveRefusal.clear();
    state().session = UserSessionModel();
    LoadSave(document);
    el::log::Warning("Progress replaced; the earlier progress is kept under \"{}\"", backupKey);
    return true;
}

bool DataManager::HasProgress() {
    const UserSessionModel& session = state().session;
    return !session.LevelCompleteds.empty() || !session.LevelChallenges.empty() ||
           session.UserCoins != 0;
}

int DataManager::GetLastLevelCompleted() {
    const auto& levels = state().session.LevelCompleteds;
    if (levels.empty())
        return 1;
    return std::ranges::max(levels, {}, &LevelInfo::LevelHumanNumber).LevelHumanNumber;
}

void DataManager::Reset() {
    State& s = state();
    s.session = UserSessionModel();
    s.isDataInit = false;
    s.saveRefusal.clear();
}

}  // namespace exitlane
