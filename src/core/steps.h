#pragma once
// Work made of short steps, taken all at once.

#include <expected>
#include <string>

namespace exitlane {

/// Takes `work`'s steps back to back until one answers that the work is done (true), or one
/// answers the message of what stopped it. `work` has `std::expected<bool, std::string> Step()`:
/// a start that the browser spreads over its tasks, taken at once by the other faces.
template <class Work>
std::expected<void, std::string> TakeAllSteps(Work& work) {
    for (;;) {
        auto done = work.Step();
        if (!done)
            return std::unexpected(done.error());
        if (*done)
            return {};
    }
}

}  // namespace exitlane
