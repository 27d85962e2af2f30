#pragma once
// Work for the page's next free moment.

#include <functional>

namespace el::web {

/// Runs `work` in a task of its own as soon as the page is free: by a message the page posts to
/// itself, which, unlike a zero timeout, is not held back a few milliseconds when many follow one
/// another. Tasks run in the order they were asked for.
void RunSoon(std::function<void()> work);

}  // namespace el::web
