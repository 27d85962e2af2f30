/*
 * Brings the game up one step at a time and holds the helpers that the commands share. Startup is
 * a state machine: each call of Step does the work of the state in _next and moves on, from clock
 * and data folder through window, drawing and scene to the outside services and devices. The order
 * matters, as the scene loads the player's data from the store opened first, and the services read
 * the build configuration that the scene installs. StartGame runs all the steps at once, while
 * OpenDataFolder also serves commands that need the store without a game.
 */
#include "startup.h"

#include <fmt/format.h>

#include <charconv>

#include "core/steps.h"
#include "persistence/privacy_choice.h"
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

namespace {

/// Analytics and attribution that record nothing, for a run without a data folder that keeps
/// none: nobody reads them, and kept in memory they would grow with every level of a long run.
class UnrecordedAnalytics : public el::AnalyticsService {
public:
    void LogEvent(std::string_view, const el::AnalyticsParameters&) override {}
    void SetUserProperty(std::string_view, std::string_view) override {}
    void DeleteRecorded() override {}
};
class UnrecordedAttribution : public el::AttributionService {
public:
    void TrackEvent(std::string_view) override {}
    void TrackAdRevenue(const el::AdRevenue&) override {}
    void DeleteRecorded() override {}
};

/// Installs the outside services from the installed build configuration (step 6 of StartGame).
void InstallOutsideServices(const std::filesystem::path& folder, bool recordWithoutFolder) {
    // Valid only after the scene has been built, since building it installs this configuration;
    // Step therefore reaches the services last.
    const el::BuildConfig& config = el::CurrentBuildConfig();
    el::InstallServices(std::make_unique<el::LocalServicePlatform>(folder, true));
    el::CrashReporter::SetUp(folder, "exitlane " EXITLANE_VERSION);
    // Three cases: a folder gets analytics kept there, its attribution having been opened by
    // OpenDataFolder; no folder with recording gets analytics in memory; no folder without
    // recording gets the two classes that drop everything.
    if (!folder.empty()) {
        el::OpenLocalAnalytics(folder);
    } else if (recordWithoutFolder) {
        el::InstallAnalytics(std::make_unique<el::LocalAnalytics>());
    } else {
        el::InstallAnalytics(std::make_unique<UnrecordedAnalytics>());
        el::InstallAttribution(std::make_unique<UnrecordedAttribution>());
    }
    el::InstallRemoteConfig(std::make_unique<el::LocalRemoteConfig>(config.remoteConfigFile));
    el::InstallAds(std::make_unique<el::LocalAdNetwork>(config.ads.network));
}

}  // namespace

std::expected<void, std::string> OpenDataFolder(const std::filesystem::path& folder,
                                                LogSinks& sinks) {
    // What is said while the folder is made goes to its log too, once the log can exist.
    std::vector<EarlyLine> early;
    // The sink holds a reference to the local `early`, so it must be removed before this function
    // returns. The text is copied because the view need not last beyond the call.
    int token = el::log::AddSink([&early](el::LogLevel level, std::string_view text) {
        early.push_back({level, std::string(text)});
    });
    // Held to the end of the process: no other game may write this player's data meanwhile.
    static std::unique_ptr<el::DataFolderLock> lock;
    // Each stage runs only if the one before it succeeded: create the folder, take its lock, then
    // open the store. `opened` carries the first failure to the single check below.
    std::expected<void, std::string> opened = el::CreateDataFolder(folder);
    if (opened) {
        auto locked = el::DataFolderLock::Take(folder);
        if (locked)
            lock = std::move(*locked);
        else
            opened = std::unexpected(locked.error());
    }
    // Removed on success and failure alike, and before the log file joins, so that later lines are
    // not collected in `early` as well.
    el::log::RemoveSink(token);
    if (opened) {
        sinks.AddLogFile(folder, early);  // without it the game still plays; the cause is logged
        // Opened only with the lock held, so two games do not work on the same store.
        opened = el::OpenPreferenceStore(folder);
    }
    // The bare cause goes to the log, and the caller gets it with the folder's name in front,
    // ready to print.
    if (!opened) {
        el::log::Error("{}", opened.error());
        return std::unexpected(fmt::format("cannot keep the player's data in {}: {}",
                                           folder.string(), opened.error()));
    }
    el::OpenLocalAttribution(folder);
    return {};
}

// The engine and the sinks are kept by reference and must outlive this object; the face is moved
// in and owned.
Startup::Startup(el::Engine& engine, LogSinks& sinks, Face face)
    : _engine(engine), _sinks(sinks), _face(std::move(face)) {}

std::expected<bool, std::string> Startup::Step() {
    // A step that fails returns before _next changes, so the state still names the step that
    // stopped the start.
    switch (_next) {
        case Next::Folder:
            if (_face.clock)
                el::InstallClock(std::move(_face.clock));
            // The store must be open before the scene's managers load the player's data.
            if (!_face.dataFolder.empty()) {
                if (auto opened = OpenDataFolder(_face.dataFolder, _sinks); !opened)
                    return std::unexpected(opened.error());
            }
            // As a player of 13 and over who answered the card's current text.
            if (!_face.consent.empty())
                PrivacyChoice::Record(PrivacyChoice::AgeBand::Over13, _face.consent == "agree");
            _next = Next::Window;
            return false;
        case Next::Window: {
            el::render::PixelSize screen = _face.screen;
            if (_face.openWindow) {
                // The window's answer replaces the face's own `screen`, which counts only for a
                // face without a window.
                auto drawn = _face.openWindow();
                if (!drawn)
                    return std::unexpected(drawn.error());
                screen = *drawn;
            }
            // Set before the scene is made, because the scene is laid out for this size.
            _engine.input().SetScreenSize(screen.width, screen.height);
            _next = Next::Drawing;
            return false;
        }
        case Next::Drawing:
            if (_face.readyDrawing) {
                if (auto ready = _face.readyDrawing(); !ready)
                    return std::unexpected(ready.error());
            }
            // Only creates the builder; the building itself is spread over the calls in the next
            // state.
            _scene.emplace(_engine.scene(), _face.setup);
            _next = Next::Scene;
            return false;
        case Next::Scene: {
            // Answers false while there is more to build, which keeps _next at Scene, so this
            // state can take many calls of Step. The result stays false even when the scene is
            // complete, as the services are still to come.
            auto built = _scene->Step();
            if (!built)
                return std::unexpected(built.error());
            if (*built)
                _next = Next::Services;
            return false;
        }
        case Next::Services:
            InstallOutsideServices(_face.dataFolder, _face.recordWithoutFolder);
            if (_face.openAudio)
                _engine.audio().SetDevice(_face.openAudio());
            if (_face.openVibrator)
                el::InstallVibrator(_face.openVibrator());
            if (_face.openShell)
                el::InstallShell(_face.openShell());
            _next = Next::Started;
            return true;
        // Further calls after the start do nothing and answer true again.
        case Next::Started:
            break;
    }
    return true;
}

// The face is used up by the start: its clock and callbacks move into a Startup that lives only
// for this call.
std::expected<void, std::string> StartGame(el::Engine& engine, LogSinks& sinks, Face face) {
    Startup startup(engine, sinks, std::move(face));
    return TakeAllSteps(startup);
}

std::expected<void, std::string> FinishSaving() {
    // Waits at most kEndOfRunWaitMs, 2000 ms, so a store held by another program delays the exit
    // but cannot block it for good.
    if (el::Prefs().FinishWrites(kEndOfRunWaitMs))
        return {};
    return std::unexpected("the player's data could not all be saved: " +
                           el::Prefs().WriteFailure());
}

std::expected<std::ifstream, std::string> OpenScript(const std::string& path) {
    std::error_code ec;
    // Checked first because on some platforms a stream opens a folder without complaint and fails
    // only on reading. With `ec` passed, a path that cannot be examined gives false instead of
    // throwing, and the open below reports it.
    if (std::filesystem::is_directory(path, ec))
        return std::unexpected("cannot read " + path + ": it is a folder");
    std::ifstream file(path);
    if (!file)
        return std::unexpected("cannot read " + path);
    return file;
}

std::expected<el::render::PixelSize, std::string> ParseScreenSize(std::string_view option,
                                                                  const std::string& text,
                                                                  std::string_view example) {
    // The whole piece must be a number: "960x2" stops at the x and "" gives an error. A minus sign
    // is read for an int, so "-5" parses and is refused by the range test, while a value too big
    // for int sets `ec`.
    auto parse = [](std::string_view s, int& out) {
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        return ec == std::errc() && end == s.data() + s.size() && out > 0 && out <= kMaxScreenSide;
    };
    el::render::PixelSize size;
    // Splits at the first lower-case x: "1080x1920" has it at index 4, giving 1080 and 1920.
    // "540X960" has none, and "540x960x2" leaves "960x2" as the height, so both are refused.
    auto x = text.find('x');
    if (x != std::string::npos && parse(std::string_view(text).substr(0, x), size.width) &&
        parse(std::string_view(text).substr(x + 1), size.height))
        return size;
    return std::unexpected(fmt::format("{} must look like {}, each side from 1 to {}", option,
                                       example, kMaxScreenSide));
}

}  // namespace exitlane
