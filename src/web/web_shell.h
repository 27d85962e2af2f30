#pragma once
// The browser page's shell: a new tab for an address, the browser's clipboard API, a prompt to
// paste into, the page's persistent storage and whether its copies of the saves reach it.

#include "platform/shell.h"

namespace el::web {

/// Opens addresses in a new tab, copies with navigator.clipboard.writeText (the press that asked
/// for it lets the page write), reads a pasted text through the browser's prompt (the page cannot
/// read the clipboard without a permission), asks navigator.storage.persist() once a run, and
/// tells why the page's latest copy of the store to IndexedDB failed (StoreSync).
class WebShell : public ShellService {
public:
    bool OpenUrl(std::string_view url) override;
    bool CopyText(std::string_view text) override;
    std::optional<std::string> PasteText() override;
    void KeepStorage() override;
    std::string_view StorageFailure() const override;

private:
    bool _storageAsked = false;
};

}  // namespace el::web
