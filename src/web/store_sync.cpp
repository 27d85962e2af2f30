#include "web/store_sync.h"

#include <emscripten.h>
#include <sys/stat.h>

#include <string>

#include "platform/log.h"
#include "platform/main_thread.h"
#include "platform/prefs.h"
#include "web/web_frame_loop.h"

namespace el::web {

namespace {

std::string copyFailure;

}  // namespace

std::uint64_t StoreSync::Fingerprint() {
    std::uint64_t print = 1469598103934665603ull;
    std::string file = "/data/" + std::string(kPreferenceFileName);
    for (const std::string& name : {file, file + "-wal", file + "-journal"}) {
        struct stat info {};
        // An absent file adds nothing; with none at all the nonzero seed still differs from the
        // initial `_synced`, so the first Flush syncs.
        if (stat(name.c_str(), &info) != 0)
            continue;
        for (auto part : {static_cast<std::uint64_t>(info.st_size),
                          static_cast<std::uint64_t>(info.st_mtim.tv_sec),
                          static_cast<std::uint64_t>(info.st_mtim.tv_nsec)})
            print = (print ^ part) * 1099511628211ull;
    }
    return print;
}

void StoreSync::Flush() {
    std::uint64_t now = Fingerprint();
    if (now == _synced)
        return;
    // Set before the sync starts, so a later save gives a new hash and its own sync.
    _synced = now;
    // exitlaneSyncStore (the page's) queues a sync behind one still running.
    EM_ASM(Module.exitlaneSyncStore(););
}

const std::string& StoreSync::CopyFailure() {
    return copyFailure;
}

}  // namespace el::web

/// The page's answer to a copy: `failure` is why it failed, empty when it succeeded. A change is
/// logged and wakes a standing game, so that the save notice follows it.
extern "C" EMSCRIPTEN_KEEPALIVE void exitlane_store_copied(const char* failure) {
    std::string& kept = el::web::copyFailure;
    if (kept == failure)
        return;
    kept = failure;
    if (kept.empty())
        el::log::Info("the save reached the browser's storage again");
    else
        el::log::Error("the save did not reach the browser's storage: {}", kept);
    // The notice changes: a game standing still plays a frame for it.
    el::PostToMainThread([] {});
    el::web::RequestFrame();
}
