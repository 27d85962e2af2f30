#pragma once
// The service platform: the outside services' dependency check, run once at start.
//
//   el::Services().CheckAndFixDependenciesAsync([](el::DependencyStatus status) { ... });
//
// Game code reaches the platform of the process through `Services()`; start-up installs the local
// one with `InstallServices`, tests install their own.

#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

namespace el {

/// What the dependency check found. Only `Available` lets the services run.
enum class DependencyStatus {
    Available = 0,
    /// There is no data folder for the services' files, or it is not a folder.
    UnavailableMissing = 1,
    /// The data folder cannot be written.
    UnavailablePermission = 2,
    /// The services' settings in the build configuration cannot be used.
    UnavailableInvalid = 3,
    /// Unavailable for any other reason; also the status before a check has run.
    UnavailableOther = 7,
};

/// The status's name as the platform spells it: "Available", "UnavailableMissing", ...
std::string_view DependencyStatusName(DependencyStatus status);

class ServicePlatform {
public:
    virtual ~ServicePlatform() = default;
    /// Checks what the services depend on, on a worker thread; `done` gets the answer on the main
    /// thread.
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
};

/// The local platform: the services are available when their data folder is usable and the
/// build configuration gave them usable settings.
class LocalServicePlatform : public ServicePlatform {
public:
    /// `dataFolder` may be empty (no folder in use); `settingsUsable` tells whether the build
    /// configuration's service settings were read without error.
    LocalServicePlatform(std::filesystem::path dataFolder, bool settingsUsable)
        : _dataFolder(std::move(dataFolder)), _settingsUsable(settingsUsable) {}

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;

    /// The check itself, as the worker thread runs it.
    static DependencyStatus Check(const std::filesystem::path& dataFolder, bool settingsUsable);

private:
    std::filesystem::path _dataFolder;
    bool _settingsUsable;
};

/// The process's platform: the one installed last, else a local one with no data folder.
ServicePlatform& Services();
/// Makes `platform` the process's platform (nullptr: back to the default on next use).
void InstallServices(std::unique_ptr<ServicePlatform> platform);

}  // namespace el
