#pragma once
// The single owner of the player's data while the game runs.
//
// DataManager is a process-wide static facility: it holds the one session, fills it from the save
// document at start, converts the older release's preference keys to the document once, writes
// the document whenever a caller asks, and answers which ordinary level was won last. Its state
// survives every scene reload. All storage goes through the process's preference store.
//
// A stored text that cannot be read as the document is never lost: it is copied to a backup key
// (the save key followed by ".corrupt", then ".corrupt.2", ...) before anything can overwrite it,
// and the run goes on with the new-user values.

#include <string>
#include <string_view>

#include "persistence/user_save_model.h"

namespace exitlane {

class DataManager {
public:
    /// The one session; loading copies into it, so references to it stay valid.
    static UserSessionModel& Session();
    /// True once the stored data has been taken into the session; never reset during a run.
    static bool IsDataInit();

    /// Migrates an older store, or loads the save document; does nothing once the data is in.
    static void InitSaveData();
    /// True when the older release's "Level" key exists and the save key does not.
    static bool CheckNeedMigrateData();
    /// Writes the document made from the older release's keys and deletes "Level".
    static void MigrateToNewVersion();
    /// Copies the document `json` into the session and resumes after the highest won level (at
    /// level 1 when none is won).
    static void LoadSave(std::string_view json);
    /// Stamps the session with the current time and stores its document.
    static void SaveData();
    /// Stores the document of `saveModel` under the save key, with no other change; answers
    /// whether it was stored.
    static bool SaveToLocalData(const UserSaveModel& saveModel);
    /// Puts `model` in place of the player's progress: the stored document is kept first under
    /// the backup key (the save key followed by ".replaced"), then `model` is stored and loaded
    /// into the session, which resumes after its highest won level. Answers false, with nothing
    /// changed, when the backup or the new document cannot be stored.
    static bool ReplaceProgress(const UserSaveModel& model);
    /// True when the session holds progress a replacement would lose: a won level, a challenge
    /// or a coin.
    static bool HasProgress();

    /// The largest human number among the won levels; 1 when none is won.
    static int GetLastLevelCompleted();

    /// Back to the state at process start: a new session, nothing loaded. For tests.
    static void Reset();
};

/// Most records a migration builds: an older "Level" count beyond it cannot be real progress.
inline constexpr int kMaxMigratedLevels = 100'000;

}  // namespace exitlane
