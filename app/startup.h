#pragma once
// The start-up that every face of the game shares (play, screenshot, sim, bot and the browser),
// once its options are read and the log's first sink (standard error, or a scenario runner's
// output) is in place. A face brings only what differs: its window or none, its sound and rumble
// devices, its clock; it runs its own frames afterwards.

#include <expected>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "content/game_scene.h"
#include "engine/audio_device.h"
#include "engine/engine.h"
#include "log_sinks.h"
#include "platform/clock.h"
#include "platform/shell.h"
#include "platform/vibration.h"
#include "render/picture.h"

namespace exitlane {

/// What one face of the game brings to its start.
struct Face {
    /// The folder of the player's data; empty: none, the player's data lives in memory for the run.
    std::filesystem::path dataFolder{};
    /// The level file, catalogue and build configuration the game is built from.
    GameSetup setup{};
    /// The process's clock; nullptr: the system's.
    std::unique_ptr<el::Clock> clock{};
    /// The screen's size in pixels for a face without a window.
    el::render::PixelSize screen{};
    /// Opens the face's window and answers the size it draws at, which replaces `screen`; empty
    /// for a face without one.
    std::function<std::expected<el::render::PixelSize, std::string>()> openWindow{};
    /// Readies what draws into the window (its GL programs and fonts), a step after it opens;
    /// empty for a face without one.
    std::function<std::expected<void, std::string>()> readyDrawing{};
    /// Opens the sound's device; empty: the game plays silently.
    std::function<std::unique_ptr<el::AudioDevice>()> openAudio{};
    /// Opens the rumble; empty: a silent one.
    std::function<std::unique_ptr<el::Vibrator>()> openVibrator{};
    /// Opens the device's shell (browser, clipboard); empty: a recording one.
    std::function<std::unique_ptr<el::ShellService>()> openShell{};
    /// `--consent`: "agree" or "decline" starts as a player of 13 and over who answered the
    /// agreement card so; empty: as the data folder says (a new player sees the card).
    std::string consent{};
    /// Without a data folder, analytics and attribution lines are kept in memory; false records
    /// nothing at all, so that a long run does not grow with them.
    bool recordWithoutFolder = true;
};

/// Starts the game on `engine`, in the one order every face shares:
///  1. the face's clock;
///  2. the data folder: created (mode 0700) and locked for the rest of the process, its
///     exitlane.log added to `sinks` when it can be, its preference store and attribution lines
///     opened;
///  3. the face's `--consent` answer, stored before anything reads it;
///  4. the face's window, whose size the scene is laid out for, and then its drawing;
///  5. the scene, which installs the build configuration;
///  6. the outside services from that configuration: the dependency check and the crash reports
///     over the data folder, analytics, the remote configuration and the ad network;
///  7. the face's sound device, rumble and shell.
/// Answers the message of what stopped it: a data folder that cannot keep the player's data
/// (another game holds it, too), a window that cannot open, a level or configuration that cannot
/// be read. The command then stops rather than play without the player's progress.
std::expected<void, std::string> StartGame(el::Engine& engine, LogSinks& sinks, Face face);

/// StartGame in short steps, for a face that must not be held up long (the browser runs each in
/// a task of its own): the clock, data folder and `--consent` answer; the window; its drawing; the
/// scene's steps (GameSceneBuilder); the services and the devices.
class Startup {
public:
    Startup(el::Engine& engine, LogSinks& sinks, Face face);
    /// Takes the next step; true once the game has started, or the message of what stopped it.
    std::expected<bool, std::string> Step();

private:
    enum class Next { Folder, Window, Drawing, Scene, Services, Started };

    el::Engine& _engine;
    LogSinks& _sinks;
    Face _face;
    Next _next = Next::Folder;
    std::optional<GameSceneBuilder> _scene;
};

/// Readies `folder` for the player's data (step 2 of StartGame), for a command that needs the
/// store without the game; the message of what stops it.
std::expected<void, std::string> OpenDataFolder(const std::filesystem::path& folder,
                                                LogSinks& sinks);

/// How long the end of a run waits for a store that another program holds.
inline constexpr int kEndOfRunWaitMs = 2000;

/// Ends a run's saving: waits a little for values that found the store busy, and when any value
/// of the run was never stored, answers the message with the cause (the command then exits
/// non-zero).
std::expected<void, std::string> FinishSaving();

/// Opens the scenario script `path`; the message when it cannot be read (or is a folder).
std::expected<std::ifstream, std::string> OpenScript(const std::string& path);

/// Largest side of a window, a picture or a headless screen, in pixels.
inline constexpr int kMaxScreenSide = 16384;

/// Parses `text`, the value of `option`, as "WIDTHxHEIGHT"; the message, which shows `example`,
/// when it is not two whole numbers from 1 to kMaxScreenSide.
std::expected<el::render::PixelSize, std::string> ParseScreenSize(std::string_view option,
                                                                  const std::string& text,
                                                                  std::string_view example);

}  // namespace exitlane
