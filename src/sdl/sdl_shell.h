#pragma once
// The shell of a face with an SDL window: the browser through SDL_OpenURL, SDL's clipboard.

#include "platform/shell.h"

namespace el::sdl {

/// Hands addresses to the system's browser (a new tab on the page) and text to SDL's clipboard.
/// Needs SDL's video initialised, as the game window does.
class SdlShell : public ShellService {
public:
    bool OpenUrl(std::string_view url) override;
    bool CopyText(std::string_view text) override;
    std::optional<std::string> PasteText() override;
    /// The desktop keeps the data folder as it is: nothing to ask.
    void KeepStorage() override {}
    /// Nothing to tell: the store writes its own file on the desktop.
    std::string_view StorageFailure() const override { return {}; }
};

}  // namespace el::sdl
