#pragma once

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace exitlane::testing {

/// One rule of tests/include_rules.txt: the files it holds for and what they may include.
struct IncludeRule {
    std::string name;
    /// Path prefixes, from the checkout's root, of the files it holds for.
    std::vector<std::string> files;
    /// Includes those files must not have.
    std::vector<std::string> deny;
    /// When not empty, the only includes those files may have.
    std::vector<std::string> only;
};

/// Reads the rules file's text; an error names the line that is not a rule's part.
std::expected<std::vector<IncludeRule>, std::string> ParseIncludeRules(std::string_view text);

/// Checks the includes of `text`, the file at `path` (from the checkout at `root`), against
/// `rules`. Answers one message for each include that breaks a rule:
/// `src/desktop/x.cpp:7: #include "content/game_scene.h" breaks [the backends know no game]`.
std::vector<std::string> CheckIncludes(const std::vector<IncludeRule>& rules,
                                       const std::filesystem::path& root, const std::string& path,
                                       std::string_view text);

}  // namespace exitlane::testing
