#pragma once
// The device's shell: opening a web address in the browser, the clipboard, and the device's
// keeping of the game's storage.
//
//   el::Shell().OpenUrl("https://example.com/privacy");
//   el::Shell().CopyText(code);
//
// Game code reaches the shell of the process through `Shell()`; a face with a window installs its
// own (SDL's on the desktop and in the browser), the headless face and tests keep the recording
// one.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace el {

/// What the game may ask of the device outside its own window, and whether the device keeps the
/// game's saves.
class ShellService {
public:
    virtual ~ShellService() = default;
    /// Opens `url` in the device's browser; false when it could not be handed over.
    virtual bool OpenUrl(std::string_view url) = 0;
    /// Puts `text` on the clipboard; false when the clipboard cannot be written.
    virtual bool CopyText(std::string_view text) = 0;
    /// The clipboard's text; nothing when it holds none or cannot be read.
    virtual std::optional<std::string> PasteText() = 0;
    /// Asks the device to keep the game's data when it runs short of room (the browser's
    /// persistent storage). A refusal is not told: the data is kept as before, at the device's
    /// will. Nothing to ask on the desktop.
    virtual void KeepStorage() = 0;
    /// Why the device did not keep the game's latest save; empty while it keeps them. The browser
    /// holds the store's files in memory and copies them to its own storage after each save, a
    /// copy that fails while that storage is full or blocked and is tried again until it
    /// succeeds. Always empty on the desktop, where the store writes its own file.
    virtual std::string_view StorageFailure() const = 0;
};

/// A shell with no device behind it: it keeps the last address and the clipboard's text, so that
/// the headless face and tests can tell what was asked.
class RecordingShell : public ShellService {
public:
    bool OpenUrl(std::string_view url) override;
    bool CopyText(std::string_view text) override;
    std::optional<std::string> PasteText() override;
    void KeepStorage() override { ++_keepStorageAsked; }
    std::string_view StorageFailure() const override { return _storageFailure; }

    /// Plays a device that does not keep the saves, for the reason `failure` (empty: one that
    /// keeps them).
    void SetStorageFailure(std::string failure) { _storageFailure = std::move(failure); }

    /// The address opened last; empty before any.
    const std::string& openedUrl() const { return _url; }
    /// The text copied last; empty before any.
    const std::string& clipboard() const { return _clipboard; }
    /// How many times the game asked to keep its storage.
    int keepStorageAsked() const { return _keepStorageAsked; }

private:
    int _keepStorageAsked = 0;
    std::string _url;
    std::string _clipboard;
    std::string _storageFailure;
};

/// The process's shell: the one installed last, else a RecordingShell.
ShellService& Shell();
/// Makes `shell` the process's shell (nullptr: back to a recording one on next use).
void InstallShell(std::unique_ptr<ShellService> shell);

}  // namespace el
