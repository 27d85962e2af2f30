/*
 * Tells whether the local services have what they need: a data folder that exists and can be
 * written, and usable settings. The check runs in the background and hands its status to a
 * callback. The platform object itself is reached and replaced through one service slot.
 */
#include "platform/services.h"

#include <unistd.h>

#include "platform/main_thread.h"
#include "platform/service_slot.h"

namespace el {

std::string_view DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators above.
    return "UnavailableOther";
}

DependencyStatus LocalServicePlatform::Check(const std::filesystem::path& dataFolder,
                                             bool settingsUsable) {
    // The first failing test decides, so a missing folder is reported even when the settings are
    // unusable too.
    if (dataFolder.empty())
        return DependencyStatus::UnavailableMissing;
    // With an error code, a failed query counts as a missing folder and does not throw.
    std::error_code ec;
    if (!std::filesystem::is_directory(dataFolder, ec))
        return DependencyStatus::UnavailableMissing;
    // Creating entries in a folder takes both write and search permission.
    if (access(dataFolder.c_str(), W_OK | X_OK) != 0)
        return DependencyStatus::UnavailablePermission;
    if (!settingsUsable)
        return DependencyStatus::UnavailableInvalid;
    return DependencyStatus::Available;
}

void LocalServicePlatform::CheckAndFixDependenciesAsync(
    std::function<void(DependencyStatus)> done) {
    // The task captures copies, so it does not touch this object from the background.
    RunInBackground<DependencyStatus>(
        [folder = _dataFolder, usable = _settingsUsable] { return Check(folder, usable); },
        std::move(done));
}

ServicePlatform& Services() {
    return ServiceSlot<ServicePlatform>::Get(
        [] { return std::make_unique<LocalServicePlatform>(std::filesystem::path(), true); });
}

void InstallServices(std::unique_ptr<ServicePlatform> platform) {
    ServiceSlot<ServicePlatform>::Install(std::move(platform));
}

}  // namespace el
