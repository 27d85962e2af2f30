/*
 * Turns a JSON catalogue into lists of level and challenge file names, or into a single error
 * text. LoadCatalogueFile reads the file and passes its text to ParseCatalogue, which runs
 * ReadList on each list. The first fault ends the work, so a caller never receives a partly filled
 * catalogue.
 */
#include "content/catalogue_file.h"

#include <fmt/format.h>

#include "content/data_file.h"

namespace exitlane {

namespace {

using Json = nlohmann::json;

/// The file names of one list; `error` names the field at fault when it is not a list of names.
bool ReadList(const Json& value, const char* key, std::vector<std::string>& out,
              std::string& error) {
    if (!value.is_array()) {
        error = fmt::format("{}: must be an array of file names", key);
        return false;
    }
    if (value.size() > kMaxCatalogueEntries) {
        error = fmt::format("{}: names more than {} files", key, kMaxCatalogueEntries);
        return false;
    }
    for (size_t i = 0; i < value.size(); ++i) {
        const Json& name = value[i];
        // The type test must come first, because get_ref throws on a value that is not a string.
        // Indexes count from zero: ["a", ""] under "levels" reports "levels[1]".
        if (!name.is_string() || name.get_ref<const std::string&>().empty() ||
            name.get_ref<const std::string&>().find('\0') != std::string::npos) {
            error = fmt::format("{}[{}]: must be a file name", key, i);
            return false;
        }
        out.push_back(name.get<std::string>());
    }
    return true;
}

}  // namespace

std::expected<CatalogueFile, std::string> ParseCatalogue(std::string_view text,
                                                         std::string_view fileName) {
    auto root = ParseDataJson(text, fileName);
    if (!root)
        return std::unexpected(root.error());
    if (!root->is_object())
        return std::unexpected(fmt::format("{}: not a catalogue (a JSON object)", fileName));
    CatalogueFile catalogue;
    std::string error;
    auto levels = root->find("levels");
    if (levels == root->end())
        error = "levels: is missing";
    else if (ReadList(*levels, "levels", catalogue.levels, error)) {
        // Challenges are optional and may be an empty array, while an empty levels array passes
        // ReadList and is refused here.
        auto challenges = root->find("challenges");
        if (catalogue.levels.empty())
            error = "levels: must name at least one level file";
        else if (challenges != root->end())
            ReadList(*challenges, "challenges", catalogue.challenges, error);
    }
    // ReadList sets the error on each failing path, so this test also catches a bad challenges
    // list, whose result is ignored above.
    if (!error.empty())
        return std::unexpected(fmt::format("{}: {}", fileName, error));
    return catalogue;
}

std::expected<CatalogueFile, std::string> LoadCatalogueFile(const std::string& path) {
    auto text = ReadDataFile(path);
    if (!text)
        return std::unexpected(text.error());
    return ParseCatalogue(*text, path);
}

}  // namespace exitlane
