/*
 * Keeps the last opened address and copied text in memory, and reaches the shell through a service
 * slot.
 */
#include "platform/shell.h"

#include "platform/service_slot.h"

namespace el {

bool RecordingShell::OpenUrl(std::string_view url) {
    _url = url;
    return true;
}

bool RecordingShell::CopyText(std::string_view text) {
    _clipboard = text;
    return true;
}

std::optional<std::string> RecordingShell::PasteText() {
    // Having copied an empty text reads the same as having copied nothing.
    if (_clipboard.empty())
        return std::nullopt;
    return _clipboard;
}

ShellService& Shell() {
    return ServiceSlot<ShellService>::Get([] { return std::make_unique<RecordingShell>(); });
}

void InstallShell(std::unique_ptr<ShellService> shell) {
    ServiceSlot<ShellService>::Install(std::move(shell));
}

}  // namespace el
