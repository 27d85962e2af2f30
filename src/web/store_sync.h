#pragma once
// Carries the preference store's saves from the page's file system to IndexedDB.

#include <cstdint>

namespace el::web {

/// The data folder (/data) is an IndexedDB file system: files live in memory and reach IndexedDB
/// only when the page syncs them. Each frame `Flush` looks at the store's files and, when a save
/// changed them, starts a sync; a save made during a sync is carried by the next one. A save
/// the game made in a frame is therefore on its way to IndexedDB as that frame ends, and there
/// a few milliseconds later. The page also syncs when it is hidden or closed.
class StoreSync {
public:
    /// Starts a sync when the store's files changed since the last one.
    void Flush();

private:
    /// A fingerprint of the store's files: their sizes and modification times.
    static std::uint64_t Fingerprint();

    std::uint64_t _synced = 0;
};

}  // namespace el::web
