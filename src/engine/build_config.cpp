#include "platform/build_config.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>

namespace el {

namespace {

constexpr size_t kTokenLength = 6;

bool IsToken(const std::string& text) {
    return text.size() == kTokenLength &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c); });
}

/// Reads one token of the "attribution" section into `out`; an error text naming the field, or
/// empty. The value itself never appears in the text.
std::string ReadToken(const nlohmann::json& section, const char* key, std::string& out) {
    auto it = section.find(key);
    if (it == section.end())
        return std::string("attribution.") + key + ": missing";
    if (!it->is_string() || !IsToken(it->get<std::string>()))
        return std::string("attribution.") + key + ": must be six letters or digits";
    out = it->get<std::string>();
    return "";
}

BuildConfig& Installed() {
    static BuildConfig config;
    return config;
}

}  // namespace

std::expected<BuildConfig, std::string> BuildConfig::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in)
        return std::unexpected(file.string() + ": cannot be read");
    nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
    if (root.is_discarded() || !root.is_object())
        return std::unexpected(file.string() + ": not a build configuration (a JSON object)");
    BuildConfig config;
    auto section = root.find("attribution");
    if (section == root.end() || !section->is_object())
        return std::unexpected(file.string() + ": attribution: must be an object");
    AttributionTokens& tokens = config.attribution;
    for (auto [key, out] : {std::pair{"LevelStartEventToken", &tokens.LevelStartEventToken},
                            {"GameOverEventToken", &tokens.GameOverEventToken},
                            {"LevelCompleteEventToken", &tokens.LevelCompleteEventToken},
                            {"LevelUpEventToken", &tokens.LevelUpEventToken}}) {
        if (std::string error = ReadToken(*section, key, *out); !error.empty())
            return std::unexpected(file.string() + ": " + error);
    }
    return config;
}

const BuildConfig& CurrentBuildConfig() {
    return Installed();
}

void InstallBuildConfig(BuildConfig config) {
    Installed() = std::move(config);
}

}  // namespace el
