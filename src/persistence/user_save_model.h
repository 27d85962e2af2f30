#pragma once
// The player's data that survives between runs, the session that extends it with the level being
// played, and the save document they are stored as.
//
// UserSaveModel holds the persisted fields in the order of the document's keys. The session adds
// the current level, which belongs to the run and is never written. The document is one JSON
// object without whitespace; reading it is tolerant of key order, unknown keys and missing keys.
// A text that is not such an object is reported unreadable with the reason; a value of the wrong
// type is read as if its key were missing, and reported as a fault naming the key.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace exitlane {

/// The record of one won ordinary level; the base of the challenge record.
struct LevelInfo {
    int LevelHumanNumber = 0;
    int CountStars = 0;
    /// Coins paid by the win that created the record.
    int CoinReward = 0;
    bool IsWinner = false;

    bool operator==(const LevelInfo&) const = default;
};

/// The record of one opened challenge.
struct LevelChallengeInfo : LevelInfo {
    bool IsAvailableForPurchase = false;
    bool IsPurchased = false;
    /// Moves left when the challenge was won; nothing writes it.
    int LeftMoves = 0;

    bool operator==(const LevelChallengeInfo&) const = default;
};

/// The persisted user data, every field zero, false or empty when freshly made. A list that a
/// document leaves out reads as empty.
struct UserSaveModel {
    /// Local date and time of the last save, formatted with `Consts::TIME_FORMAT`.
    std::string LastSaveDate;
    bool IsSoundOn = false;
    bool IsMusicOn = false;
    bool IsVibrationOn = false;
    int UserCoins = 0;
    /// Stored and loaded; nothing sets it or acts on it.
    bool IsGodMode = false;
    /// One record per won ordinary level, in the order first won.
    std::vector<LevelInfo> LevelCompleteds;
    /// One record per opened challenge, in the order opened.
    std::vector<LevelChallengeInfo> LevelChallenges;

    bool operator==(const UserSaveModel&) const = default;
};

/// The in-memory session: the user data with the new-user values, plus the current level.
class UserSessionModel : public UserSaveModel {
public:
    /// The new-user values, `LastSaveDate` the current local time.
    UserSessionModel();

    /// Human number of the current level (the challenge number in challenge mode).
    int CurrentLevelHumanNumber() const { return _currentLevelHumanNumber; }
    /// Catalogue index of the current level in the list `CurrentLevelIsChallange` selects.
    int CurrentLevelIndex() const { return _currentLevelIndex; }
    bool CurrentLevelIsChallange() const { return _currentLevelIsChallange; }

    /// Sets the current level; does not save.
    void SetLevel(int level, int levelIndex, bool isChallenge);

private:
    int _currentLevelHumanNumber = 1;
    int _currentLevelIndex = 0;
    bool _currentLevelIsChallange = false;
};

/// The current local time formatted with `Consts::TIME_FORMAT`.
std::string CurrentSaveDate();

/// The document of `model`'s persisted fields (a session is written as its user data only).
std::string WriteSaveDocument(const UserSaveModel& model);

/// The outcome of reading a document: the model, or why the text is not a readable document.
struct SaveDocumentReading {
    std::optional<UserSaveModel> model;
    /// Why there is no model.
    std::string error;
    /// The values read as missing for their wrong type, one a line naming the key, as in
    /// "LevelCompleteds[2].CountStars: expected a 32-bit integer, found string".
    std::vector<std::string> faults = {};
};
SaveDocumentReading ReadSaveDocument(std::string_view text);

}  // namespace exitlane
