#pragma once
// The build configuration: values fixed for a build of the game, read at start from a JSON file
// in config/ and never written to the log.
//
//   {"attribution": {"LevelStartEventToken": "ab12cd", "GameOverEventToken": "...",
//                    "LevelCompleteEventToken": "...", "LevelUpEventToken": "..."},
//    "ads": {"SdkKey": "...", "BannerAdUnitId": "0123456789abcdef", "InterstitialAdUnitId": "...",
//            "RewardedAdUnitId": "...", "network": {"fill": 1, "latency": 0.5, ...}},
//    "remote_config": {"file": "remote_config.json"},
//    "hintPrice": 30, "privacyPolicyUrl": "https://..."}
//
// Each kind of service reads its own section of the file. Errors name the file and the field,
// never a value.

#include <expected>
#include <filesystem>
#include <string>

#include "platform/ad_sdk.h"

namespace el {

/// The four milestone tokens of the attribution service, six letters or digits each.
struct AttributionTokens {
    std::string LevelStartEventToken;
    std::string GameOverEventToken;
    std::string LevelCompleteEventToken;
    std::string LevelUpEventToken;
};

/// The ad-mediation SDK's key, the three ad units and the local network's settings.
struct AdsConfig {
    /// 86 letters, digits, "-" or "_".
    std::string SdkKey;
    /// 16 lowercase hexadecimal digits each.
    std::string BannerAdUnitId;
    std::string InterstitialAdUnitId;
    std::string RewardedAdUnitId;
    /// The settings by their names (AdNetworkSettings::Set); the switches as true or false. Those
    /// not given keep their defaults.
    AdNetworkSettings network;
};

struct BuildConfig {
    AttributionTokens attribution;
    AdsConfig ads;
    /// The file the local remote configuration fetches; a relative name is taken from the build
    /// configuration's folder.
    std::filesystem::path remoteConfigFile;
    /// Coins a hint costs; 30 unless the file says otherwise.
    int hintPrice = 30;
    /// The address of the privacy policy the agreement card links to, an https address; empty
    /// unless the file gives one.
    std::string privacyPolicyUrl;

    /// Reads `file`; an unreadable file, a missing section or value, a value of the wrong kind or
    /// a malformed token is an error naming the file and the field.
    static std::expected<BuildConfig, std::string> Load(const std::filesystem::path& file);
};

/// The process's configuration: the one installed last, else one with every value empty.
const BuildConfig& CurrentBuildConfig();
void InstallBuildConfig(BuildConfig config);

}  // namespace el
