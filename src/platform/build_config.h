#pragma once
// The build configuration: values fixed for a build of the game, read at start from a JSON file
// in config/ and never written to the log.
//
//   {"attribution": {"LevelStartEventToken": "ab12cd", "GameOverEventToken": "...",
//                    "LevelCompleteEventToken": "...", "LevelUpEventToken": "..."}}
//
// Each kind of service reads its own section of the file. Errors name the file and the field,
// never a value.

#include <expected>
#include <filesystem>
#include <string>

namespace el {

/// The four milestone tokens of the attribution service, six letters or digits each.
struct AttributionTokens {
    std::string LevelStartEventToken;
    std::string GameOverEventToken;
    std::string LevelCompleteEventToken;
    std::string LevelUpEventToken;
};

struct BuildConfig {
    AttributionTokens attribution;

    /// Reads `file`; an unreadable file, a missing section or value, a value of the wrong kind or
    /// a malformed token is an error naming the file and the field.
    static std::expected<BuildConfig, std::string> Load(const std::filesystem::path& file);
};

/// The process's configuration: the one installed last, else one with every value empty.
const BuildConfig& CurrentBuildConfig();
void InstallBuildConfig(BuildConfig config);

}  // namespace el
