/*
 * Each method hands its request to a JavaScript function that EM_JS places in the page. Text going
 * out passes through a std::string, since a string_view need not end in a zero and UTF8ToString
 * reads up to one. Text coming back is a heap buffer that the C++ side must free.
 */
#include "web/web_shell.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "web/store_sync.h"

// clang-format off
EM_JS(int, exitlane_open_url, (const char* url), {
    return window.open(UTF8ToString(url), "_blank", "noopener") ? 1 : 0;
});

// A 1 means the write was asked for; a refusal arrives later, through the promise, and is only
// logged.
EM_JS(int, exitlane_copy_text, (const char* text), {
    if (!navigator.clipboard || !navigator.clipboard.writeText)
        return 0;
    navigator.clipboard.writeText(UTF8ToString(text)).catch(function(e) {
        console.warn("Exit Lane: the clipboard refused the code: " + e);
    });
    return 1;
});

// Cancelled and empty prompts both give 0. The size counts UTF-8 bytes, not characters, plus the
// closing zero.
EM_JS(char*, exitlane_prompt_text, (), {
    var text = window.prompt("Paste your progress code:", "");
    if (!text)
        return 0;
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

EM_JS(void, exitlane_keep_storage, (), {
    // Granted or not, the page plays on; what the browser answered is for the page's tests.
    if (!navigator.storage || !navigator.storage.persist)
        return;
    navigator.storage.persist().then(function(granted) {
        Module.exitlaneStoragePersisted = granted;
    });
});
// clang-format on

namespace el::web {

bool WebShell::OpenUrl(std::string_view url) {
    return exitlane_open_url(std::string(url).c_str()) != 0;
}

bool WebShell::CopyText(std::string_view text) {
    return exitlane_copy_text(std::string(text).c_str()) != 0;
}

std::optional<std::string> WebShell::PasteText() {
    char* text = exitlane_prompt_text();
    if (!text)
        return std::nullopt;
    std::string pasted = text;
    std::free(text);
    return pasted;
}

void WebShell::KeepStorage() {
    if (!_storageAsked)
        exitlane_keep_storage();
    _storageAsked = true;
}

std::string_view WebShell::StorageFailure() const {
    return StoreSync::CopyFailure();
}

}  // namespace el::web
