#include "startup.h"

#include <charconv>
#include <iostream>

#include "platform/ad_sdk.h"
#include "platform/analytics.h"
#include "platform/attribution.h"
#include "platform/build_config.h"
#include "platform/crash_reporter.h"
#include "platform/data_folder.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/remote_config.h"
#include "platform/services.h"

namespace exitlane {

bool OpenDataFolder(const std::filesystem::path& folder, LogSinks& sinks,
                    std::string_view command) {
    // The latest error while the folder is readied is its cause, said with the refusal.
    std::string cause;
    int causeToken = el::log::AddSink([&cause](el::LogLevel level, std::string_view text) {
        if (level == el::LogLevel::Error)
            cause = text;
    });
    // What is said while the folder is made goes to its log too, once the log can exist.
    std::vector<EarlyLine> early;
    int token = el::log::AddSink([&early](el::LogLevel level, std::string_view text) {
        early.push_back({level, std::string(text)});
    });
    // Held to the end of the process: no other game may write this player's data meanwhile.
    static std::unique_ptr<el::DataFolderLock> lock;
    bool created = el::CreateDataFolder(folder);
    if (created)
        lock = el::DataFolderLock::Take(folder);
    el::log::RemoveSink(token);
    bool opened = false;
    if (lock) {
        sinks.AddLogFile(folder, early);  // without it the game still plays; the cause is logged
        opened = el::OpenPreferenceStore(folder);
        if (opened)
            el::OpenLocalAttribution(folder);
    }
    el::log::RemoveSink(causeToken);
    if (!opened)
        std::cerr << command << ": cannot keep the player's data in " << folder.string() << ": "
                  << cause << '\n';
    return opened;
}

bool FinishSaving(std::string_view command) {
    if (el::Prefs().FinishWrites(kEndOfRunWaitMs))
        return true;
    std::cerr << command
              << ": the player's data could not all be saved: " << el::Prefs().WriteFailure()
              << '\n';
    return false;
}

void InstallOutsideServices(const std::filesystem::path& folder) {
    const el::BuildConfig& config = el::CurrentBuildConfig();
    el::InstallServices(std::make_unique<el::LocalServicePlatform>(folder, true));
    el::CrashReporter::SetUp(folder, "exitlane " EXITLANE_VERSION);
    if (folder.empty())
        el::InstallAnalytics(std::make_unique<el::LocalAnalytics>());
    else
        el::OpenLocalAnalytics(folder);
    el::InstallRemoteConfig(std::make_unique<el::LocalRemoteConfig>(config.remoteConfigFile));
    el::InstallAds(std::make_unique<el::LocalAdNetwork>(config.ads.network));
}

bool OpenScript(const std::string& path, std::ifstream& file, std::string_view command) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        std::cerr << command << ": cannot read " << path << ": it is a folder\n";
        return false;
    }
    file.open(path);
    if (!file) {
        std::cerr << command << ": cannot read " << path << '\n';
        return false;
    }
    return true;
}

bool ParseScreenSize(const std::string& text, int& width, int& height) {
    auto x = text.find('x');
    if (x == std::string::npos)
        return false;
    auto parse = [](std::string_view s, int& out) {
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        return ec == std::errc() && end == s.data() + s.size() && out > 0 && out <= kMaxScreenSide;
    };
    return parse(std::string_view(text).substr(0, x), width) &&
           parse(std::string_view(text).substr(x + 1), height);
}

}  // namespace exitlane
