/*
 * Turns a JSON build configuration file into a checked BuildConfig and keeps the one in use in a
 * ServiceSlot. Load reads the text under a size limit, parses it under a nesting limit, then has
 * small helpers check the values and fill the result. A helper answers an error text naming the
 * field, and Load puts the file path in front of it. A failed Load returns that text alone, so a
 * half-filled config does not reach the caller. Loading and installing are separate steps: Load
 * leaves what CurrentBuildConfig returns untouched.
 */
#include "platform/build_config.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "platform/bounded_file.h"
#include "platform/service_slot.h"

namespace el {

namespace {

/// Largest configuration file read, and its deepest nesting: far beyond the sections it has.
constexpr size_t kMaxConfigFileBytes = 1 << 20;
// The deepest values read here, the entries of ads.network, sit three objects down, counting the
// root.
constexpr int kMaxConfigNesting = 8;

/// What reading one part of the file answers: nothing, or an error text naming the field.
using Read = std::expected<void, std::string>;

// ReadToken's error text spells this number out as "six", so the two change together.
constexpr size_t kTokenLength = 6;

// The lambda takes unsigned char because std::isalnum is undefined for negative values, which a
// plain char can hold for non-ASCII bytes.
bool IsToken(const std::string& text) {
    return text.size() == kTokenLength &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c); });
}

/// Reads one token of the "attribution" section into `out`. The value itself never appears in an
/// error text.
Read ReadToken(const nlohmann::json& section, const char* key, std::string& out) {
    auto it = section.find(key);
    if (it == section.end())
        return std::unexpected(std::string("attribution.") + key + ": missing");
    // The type test has to come first: get<std::string>() throws on a value of another type, while
    // this function reports by its return value.
    if (!it->is_string() || !IsToken(it->get<std::string>()))
        return std::unexpected(std::string("attribution.") + key +
                               ": must be six letters or digits");
    out = it->get<std::string>();
    return {};
}

// The error texts in ReadAds repeat this length and the next one as plain numbers.
constexpr size_t kSdkKeyLength = 86;
constexpr size_t kAdUnitIdLength = 16;

bool IsSdkKey(const std::string& text) {
    return text.size() == kSdkKeyLength &&
           std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; });
}

// Uppercase hex digits are refused, so "00FF00FF00FF00FF" fails although its length is right.
bool IsAdUnitId(const std::string& text) {
    return text.size() == kAdUnitIdLength &&
           std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return std::isdigit(c) || (c >= 'a' && c <= 'f'); });
}

/// Reads the "ads" section into `out`.
Read ReadAds(const nlohmann::json& root, AdsConfig& out) {
    auto section = root.find("ads");
    if (section == root.end() || !section->is_object())
        return std::unexpected("ads: must be an object");
    // Checks one required text with the given `valid` function and writes `value` only when it
    // passes; `form` completes the "must be" message.
    auto text = [&](const char* key, std::string& value, bool (*valid)(const std::string&),
                    const char* form) -> Read {
        auto it = section->find(key);
        if (it == section->end())
            return std::unexpected(std::string("ads.") + key + ": missing");
        if (!it->is_string() || !valid(it->get<std::string>()))
            return std::unexpected(std::string("ads.") + key + ": must be " + form);
        value = it->get<std::string>();
        return {};
    };
    // The four calls run while the list is built, before the loop looks at a result. The error
    // reported is therefore the first in list order: with a bad SdkKey and a missing
    // RewardedAdUnitId, only SdkKey is named.
    for (const Read& read :
         {text("SdkKey", out.SdkKey, IsSdkKey, "86 letters, digits, \"-\" or \"_\""),
          text("BannerAdUnitId", out.BannerAdUnitId, IsAdUnitId, "16 lowercase hex digits"),
          text("InterstitialAdUnitId", out.InterstitialAdUnitId, IsAdUnitId,
               "16 lowercase hex digits"),
          text("RewardedAdUnitId", out.RewardedAdUnitId, IsAdUnitId, "16 lowercase hex digits")})
        if (!read)
            return read;
    // The section may be left out, which keeps out.network as it was. A "network" that is present
    // but null is still an error, since null is not an object.
    auto network = section->find("network");
    if (network == section->end())
        return {};
    if (!network->is_object())
        return std::unexpected("ads.network: must be an object");
    for (const auto& [name, value] : network->items()) {
        if (!value.is_number() && !value.is_boolean())
            return std::unexpected("ads.network." + name + ": must be a number or true or false");
        // Settings are held as numbers, so true becomes 1 and false becomes 0. Set can still
        // refuse a name or number, and its text is passed on.
        double number = value.is_boolean() ? value.get<bool>() : value.get<double>();
        if (Read set = out.network.Set(name, number); !set)
            return std::unexpected("ads.network: " + set.error());
    }
    return {};
}

/// Reads the "remote_config" section: the file to fetch, relative to `folder`.
Read ReadRemoteConfig(const nlohmann::json& root, const std::filesystem::path& folder,
                      std::filesystem::path& out) {
    auto section = root.find("remote_config");
    if (section == root.end() || !section->is_object())
        return std::unexpected("remote_config: must be an object");
    auto file = section->find("file");
    if (file == section->end() || !file->is_string() || file->get<std::string>().empty())
        return std::unexpected("remote_config.file: must name a file");
    // With the configuration at "conf/build.json", a file of "remote.json" gives
    // "conf/remote.json". Whether that file exists is not checked here.
    out = folder / file->get<std::string>();
    return {};
}

/// The most a hint may cost: more coins than the game pays for many levels.
constexpr int kMaxHintPrice = 100000;

/// Reads the optional "hintPrice": a whole number of coins from 0 to kMaxHintPrice.
Read ReadHintPrice(const nlohmann::json& root, int& out) {
    // When the key is absent, `out` keeps the default the caller's config was built with.
    auto price = root.find("hintPrice");
    if (price == root.end())
        return {};
    // A number written as 5.0 is refused, since the parser stores it as floating point. An
    // unsigned value too large for int64_t turns negative in the conversion and fails the first
    // comparison. What passes is at most 100000, so the get<int>() below cannot overflow.
    if (!price->is_number_integer() || price->get<std::int64_t>() < 0 ||
        price->get<std::int64_t>() > kMaxHintPrice)
        return std::unexpected("hintPrice: must be a whole number of coins from 0 to " +
                               std::to_string(kMaxHintPrice));
    out = price->get<int>();
    return {};
}

/// The longest privacy policy address taken.
constexpr size_t kMaxUrlLength = 2000;

/// Reads the optional "privacyPolicyUrl": an https address without spaces or control characters.
Read ReadPrivacyPolicyUrl(const nlohmann::json& root, std::string& out) {
    auto url = root.find("privacyPolicyUrl");
    if (url == root.end())
        return {};
    constexpr std::string_view kScheme = "https://";
    // A value that is not a string becomes empty text and then fails the scheme test, so it gets
    // the same error as a malformed address.
    std::string text = url->is_string() ? url->get<std::string>() : "";
    bool plain =
        std::all_of(text.begin(), text.end(), [](unsigned char c) { return c > ' ' && c != 0x7f; });
    if (!text.starts_with(kScheme) || text.size() == kScheme.size() ||
        text.size() > kMaxUrlLength || !plain)
        return std::unexpected("privacyPolicyUrl: must be an https address of at most " +
                               std::to_string(kMaxUrlLength) + " characters, without spaces");
    out = text;
    return {};
}

}  // namespace

std::expected<BuildConfig, std::string> BuildConfig::Load(const std::filesystem::path& file) {
    auto text = ReadBoundedFile(file, kMaxConfigFileBytes);
    if (!text)
        return std::unexpected(text.error());
    auto parsed = ParseBoundedJson(*text, file.string(), kMaxConfigNesting);
    if (!parsed)
        return std::unexpected(parsed.error());
    const nlohmann::json& root = *parsed;
    if (!root.is_object())
        return std::unexpected(file.string() + ": not a build configuration (a JSON object)");
    BuildConfig config;
    auto section = root.find("attribution");
    if (section == root.end() || !section->is_object())
        return std::unexpected(file.string() + ": attribution: must be an object");
    AttributionTokens& tokens = config.attribution;
    // Spelling out std::pair in the first entry fixes the element type for the others. The loop
    // stops at the first bad token, so later ones are not looked at.
    for (auto [key, out] : {std::pair{"LevelStartEventToken", &tokens.LevelStartEventToken},
                            {"GameOverEventToken", &tokens.GameOverEventToken},
                            {"LevelCompleteEventToken", &tokens.LevelCompleteEventToken},
                            {"LevelUpEventToken", &tokens.LevelUpEventToken}}) {
        if (Read read = ReadToken(*section, key, *out); !read)
            return std::unexpected(file.string() + ": " + read.error());
    }
    // As in ReadAds, the four readers have already run when the loop starts, and the earliest
    // failure in this order is the one reported.
    for (const Read& read : {ReadAds(root, config.ads),
                             ReadRemoteConfig(root, file.parent_path(), config.remoteConfigFile),
                             ReadHintPrice(root, config.hintPrice),
                             ReadPrivacyPolicyUrl(root, config.privacyPolicyUrl)})
        if (!read)
            return std::unexpected(file.string() + ": " + read.error());
    return config;
}

// The lambda offers the slot a default-constructed BuildConfig; no file is read on this path.
const BuildConfig& CurrentBuildConfig() {
    return ServiceSlot<BuildConfig>::Get([] { return std::make_unique<BuildConfig>(); });
}

// Takes the config by value and moves it into a heap object handed to the slot, so a caller that
// passes a copy keeps its own unchanged.
void InstallBuildConfig(BuildConfig config) {
    ServiceSlot<BuildConfig>::Install(std::make_unique<BuildConfig>(std::move(config)));
}

}  // namespace el
