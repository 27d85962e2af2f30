#pragma once
// The start-up that every command shares, once its options are read and the log's first sink
// (standard error, or a scenario runner's output) is in place.

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "log_sinks.h"

namespace exitlane {

/// Readies `folder` for the player's data: creates it (mode 0700), takes its lock for the rest of
/// the process, adds its exitlane.log to `sinks` when it can and opens and installs its preference
/// store and attribution lines. When the player's data cannot be kept there (another game holds
/// the folder, too), says so on standard error after `command` ("exitlane play: ...: CAUSE") and
/// in the log, and answers false: the command then stops rather than play without the player's
/// progress.
bool OpenDataFolder(const std::filesystem::path& folder, LogSinks& sinks, std::string_view command);

/// How long the end of a run waits for a store that another program holds.
inline constexpr int kEndOfRunWaitMs = 2000;

/// Ends a run's saving: waits a little for values that found the store busy, and when any value
/// of the run was never stored, says so on standard error after `command` with the cause and
/// answers false (the command then exits non-zero).
bool FinishSaving(std::string_view command);

/// Installs the local outside services for a run, from the build configuration that
/// BuildGameScene installed: the dependency check and the crash reports over `folder` (empty: no
/// data folder in use), analytics lines in its analytics.jsonl (in memory without a folder), the
/// remote configuration and the ad network. Call before the first frame.
void InstallOutsideServices(const std::filesystem::path& folder);

/// Opens the scenario script `path` into `file`; when it cannot be read (or is a folder), says so
/// on standard error after `command` and answers false.
bool OpenScript(const std::string& path, std::ifstream& file, std::string_view command);

/// Largest side of a window, a picture or a headless screen, in pixels.
inline constexpr int kMaxScreenSide = 16384;

/// Parses "WIDTHxHEIGHT"; false when it is not two whole numbers from 1 to kMaxScreenSide.
bool ParseScreenSize(const std::string& text, int& width, int& height);

}  // namespace exitlane
