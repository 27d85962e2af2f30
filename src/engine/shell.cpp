#include "platform/shell.h"

namespace el {

namespace {
std::unique_ptr<ShellService>& Installed() {
    static std::unique_ptr<ShellService> shell;
    return shell;
}
}  // namespace

bool RecordingShell::OpenUrl(std::string_view url) {
    _url = url;
    return true;
}

bool RecordingShell::CopyText(std::string_view text) {
    _clipboard = text;
    return true;
}

std::optional<std::string> RecordingShell::PasteText() {
    if (_clipboard.empty())
        return std::nullopt;
    return _clipboard;
}

ShellService& Shell() {
    auto& shell = Installed();
    if (!shell)
        shell = std::make_unique<RecordingShell>();
    return *shell;
}

void InstallShell(std::unique_ptr<ShellService> shell) {
    Installed() = std::move(shell);
}

}  // namespace el
