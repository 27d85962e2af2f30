/*
 * Checks the include lines of a source text against rules about which files may include what.
 * ParseIncludeRules turns the rules' text into a list, and CheckIncludes then reads a source line
 * by line, resolves each include to a path from the checkout's root and tests it against the rules
 * whose file prefixes fit the source's own path. All matching is by prefix, apart from the special
 * pattern for standard headers. The source's text is passed in, and the disk is only asked whether
 * an included file exists.
 */
#include "include_rules/include_checker.h"

#include <algorithm>
#include <optional>
#include <regex>
#include <sstream>

namespace exitlane::testing {

namespace {

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// substr shortens the length to what is there, so a text shorter than the prefix compares unequal
// and does not throw.
bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

/// One `#include` line: its target as written, and for a quoted one the file it names, from the
/// checkout's root.
struct Include {
    // Keeps the brackets or quotes, for the message.
    std::string written;
    bool angle = false;
    std::string name;  ///< between the brackets or the quotes
    std::string file;  ///< quoted only
};

/// The include on `line`, if it holds one.
std::optional<Include> ReadInclude(const std::string& line, const std::filesystem::path& root,
                                   const std::string& path) {
    // Group 1 is the target with its marks, group 2 the name in brackets and group 3 the name in
    // quotes. Static, so the expression is compiled once and not for each line.
    static const std::regex kInclude(R"re(^\s*#\s*include\s*(<([^>]*)>|"([^"]*)"))re");
    std::smatch match;
    if (!std::regex_search(line, match, kInclude))
        return std::nullopt;
    Include include;
    include.written = match[1];
    include.angle = match[2].matched;
    include.name = include.angle ? match[2] : match[3];
    if (!include.angle) {
        std::filesystem::path beside = std::filesystem::path(path).parent_path() / include.name;
        std::filesystem::path underSrc = std::filesystem::path("src") / include.name;
        // Used when none of the candidates exists, so that an include of a missing file is still
        // judged as one under src.
        std::filesystem::path file = underSrc;
        // The first existing file wins: beside the including file, then under src, then from the
        // root. In tests/flow/a.cpp, "flow_fixture.h" becomes tests/flow/flow_fixture.h.
        for (const auto& candidate : {beside, underSrc, std::filesystem::path(include.name)})
            if (std::filesystem::exists(root / candidate)) {
                file = candidate;
                break;
            }
        // Resolves ".." first, since rules compare prefixes: tests/flow/../x.h has to count as
        // tests/x.h and not as a file of tests/flow.
        include.file = file.lexically_normal().string();
    }
    return include;
}

bool Matches(const Include& include, const std::string& pattern) {
    // Stands for angle includes without a dot, such as <vector>. It has to come before the next
    // test, which would take it as the prefix "std" and match <stdio.h>.
    if (pattern == "<std>")
        return include.angle && include.name.find('.') == std::string::npos;
    // Such a pattern is written without a closing bracket: "<gtest/" covers <gtest/gtest.h>.
    if (StartsWith(pattern, "<"))
        return include.angle && StartsWith(include.name, pattern.substr(1));
    return !include.angle && StartsWith(include.file, pattern);
}

bool MatchesAny(const Include& include, const std::vector<std::string>& patterns) {
    return std::any_of(patterns.begin(), patterns.end(),
                       [&](const std::string& p) { return Matches(include, p); });
}

// A rule without any file prefixes applies to nothing.
bool HoldsFor(const IncludeRule& rule, const std::string& path) {
    return std::any_of(rule.files.begin(), rule.files.end(),
                       [&](const std::string& prefix) { return StartsWith(path, prefix); });
}

}  // namespace

std::expected<std::vector<IncludeRule>, std::string> ParseIncludeRules(std::string_view text) {
    std::vector<IncludeRule> rules;
    std::istringstream in{std::string(text)};
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Blank lines and comments count too, so the number in an error is the one an editor
        // shows.
        ++number;
        std::vector<std::string> words = Words(line);
        if (words.empty() || StartsWith(words[0], "#"))
            continue;
        // Looks at the whole line and not its first word, so a rule's name may contain spaces. The
        // bracket has to be the line's first character.
        if (StartsWith(line, "[") && line.back() == ']') {
            rules.push_back({line.substr(1, line.size() - 2), {}, {}, {}});
            continue;
        }
        // Stays null for an unknown word and for a list before the first rule's name, where there
        // is no last rule to add to. Both end in the error below.
        std::vector<std::string>* list = nullptr;
        if (!rules.empty() && words[0] == "files")
            list = &rules.back().files;
        else if (!rules.empty() && words[0] == "deny")
            list = &rules.back().deny;
        else if (!rules.empty() && words[0] == "only")
            list = &rules.back().only;
        if (!list || words.size() < 2)
            return std::unexpected("line " + std::to_string(number) +
                                   ": neither [a rule's name] nor files, deny or only with a list");
        // Adds to what is there, so a long list may be spread over several lines with the same
        // word.
        list->insert(list->end(), words.begin() + 1, words.end());
    }
    return rules;
}

std::vector<std::string> CheckIncludes(const std::vector<IncludeRule>& rules,
                                       const std::filesystem::path& root, const std::string& path,
                                       std::string_view text) {
    std::vector<std::string> broken;
    std::istringstream in{std::string(text)};
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        auto include = ReadInclude(line, root, path);
        if (!include)
            continue;
        for (const IncludeRule& rule : rules) {
            if (!HoldsFor(rule, path))
                continue;
            // Deny wins over only, and an empty only list sets no limit. An include that fails
            // both tests gives one message per rule, but it may break several rules and be
            // reported for each.
            if (MatchesAny(*include, rule.deny) ||
                (!rule.only.empty() && !MatchesAny(*include, rule.only)))
                broken.push_back(path + ":" + std::to_string(number) + ": #include " +
                                 include->written + " breaks [" + rule.name + "]");
        }
    }
    return broken;
}

}  // namespace exitlane::testing
