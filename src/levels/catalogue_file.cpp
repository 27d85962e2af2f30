/*
 * Turns a JSON catalogue into the lists of level files it names, without looking at whether those
 * files exist. LoadCatalogueFile fetches the text and ParseCatalogue parses it, then ReadCatalogue
 * picks out the fields and ReadList checks each list. Nothing throws on a bad field: errors come
 * back as text, and the inner helpers name only the field, so ParseCatalogue puts the file name in
 * front.
 */
#include "levels/catalogue_file.h"

#include <fmt/format.h>

#include "levels/data_file.h"

namespace exitlane {

namespace {

using Json = nlohmann::json;

/// The file names of one list; else an error text naming the field at fault.
std::expected<std::vector<std::string>, std::string> ReadList(const Json& value, const char* key) {
    if (!value.is_array())
        return std::unexpected(fmt::format("{}: must be an array of file names", key));
    if (value.size() > kMaxCatalogueEntries)
        return std::unexpected(
            fmt::format("{}: names more than {} files", key, kMaxCatalogueEntries));
    std::vector<std::string> names;
    for (size_t i = 0; i < value.size(); ++i) {
        const Json& name = value[i];
        // The type is tested first because get_ref throws on a value that is not a string. A NUL
        // inside a name is refused since a C-string path would end there.
        if (!name.is_string() || name.get_ref<const std::string&>().empty() ||
            name.get_ref<const std::string&>().find('\0') != std::string::npos)
            return std::unexpected(fmt::format("{}[{}]: must be a file name", key, i));
        names.push_back(name.get<std::string>());
    }
    return names;
}

/// The catalogue `root` describes; else an error text naming the field at fault.
std::expected<CatalogueFile, std::string> ReadCatalogue(const Json& root) {
    auto levels = root.find("levels");
    if (levels == root.end())
        return std::unexpected("levels: is missing");
    CatalogueFile catalogue;
    auto levelList = ReadList(*levels, "levels");
    if (!levelList)
        return std::unexpected(levelList.error());
    catalogue.levels = std::move(*levelList);
    if (catalogue.levels.empty())
        return std::unexpected("levels: must name at least one level file");
    // The challenges are optional and stay empty when absent, but a key that is present must hold
    // an array, so null is an error.
    if (auto challenges = root.find("challenges"); challenges != root.end()) {
        auto challengeList = ReadList(*challenges, "challenges");
        if (!challengeList)
            return std::unexpected(challengeList.error());
        catalogue.challenges = std::move(*challengeList);
    }
    return catalogue;
}

}  // namespace

std::expected<CatalogueFile, std::string> ParseCatalogue(std::string_view text,
                                                         std::string_view fileName) {
    auto root = ParseDataJson(text, fileName);
    if (!root)
        return std::unexpected(root.error());
    if (!root->is_object())
        return std::unexpected(fmt::format("{}: not a catalogue (a JSON object)", fileName));
    auto catalogue = ReadCatalogue(*root);
    if (!catalogue)
        return std::unexpected(fmt::format("{}: {}", fileName, catalogue.error()));
    return catalogue;
}

std::expected<CatalogueFile, std::string> LoadCatalogueFile(const std::string& path) {
    auto text = ReadDataFile(path);
    if (!text)
        return std::unexpected(text.error());
    return ParseCatalogue(*text, path);
}

}  // namespace exitlane
