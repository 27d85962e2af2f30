#pragma once
// The browser page's shell: a new tab for an address, the browser's clipboard API, a prompt to
// paste into, and the page's persistent storage.

#include "platform/shell.h"

namespace el::web {

/// Opens addresses in a new tab, copies with navigator.clipboard.writeText (the press that asked
/// for it lets the page write), reads a pasted text through the browser's prompt (the page cannot
/// read the clipboard without a permission), and asks navigator.storage.persist() once a run.
class WebShell : public ShellService {
public:
    bool OpenUrl(std::string_view url) override;
    bool CopyText(std::string_view text) override;
    std::optional<std::string> PasteText() override;
    void KeepStorage() override;

private:
    bool _storageAsked = false;
};

}  // namespace el::web
