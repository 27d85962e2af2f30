#include "web/run_soon.h"

#include <emscripten.h>

#include <deque>
#include <utility>

// clang-format off
/// Posts one message on the page's own channel; each calls exitlane_run_soon once.
EM_JS(void, exitlane_post_soon, (), {
    var soon = Module.exitlaneSoon;
    if (!soon) {
        soon = Module.exitlaneSoon = new MessageChannel();
        soon.port1.onmessage = function() { _exitlane_run_soon(); };
    }
    soon.port2.postMessage(0);
});
// clang-format on

namespace el::web {

namespace {

std::deque<std::function<void()>>& Waiting() {
    static std::deque<std::function<void()>> waiting;
    return waiting;
}

}  // namespace

void RunSoon(std::function<void()> work) {
    Waiting().push_back(std::move(work));
    exitlane_post_soon();
}

}  // namespace el::web

/// Runs the oldest work RunSoon was given (the page's message, exitlane_post_soon).
extern "C" EMSCRIPTEN_KEEPALIVE void exitlane_run_soon() {
    auto& waiting = el::web::Waiting();
    if (waiting.empty())
        return;
    std::function<void()> work = std::move(waiting.front());
    waiting.pop_front();
    work();
}
