#pragma once
// Carries the preference store's saves from the page's file system to IndexedDB, and hears
// whether they got there.

#include <cstdint>
#include <string>

namespace el::web {

/// The data folder (/data) is an IndexedDB file system: files live in memory and reach IndexedDB
/// only when the page copies them. Each frame `Flush` looks at the store's files and, when a save
/// changed them, has the page start a copy; a save made during a copy is carried by the next one.
/// A save the game made in a frame is therefore on its way to IndexedDB as that frame ends, and
/// there a few milliseconds later. The page also copies when it is hidden or closed, and tries a
/// failed copy again every few seconds until one succeeds.
class StoreSync {
public:
    /// Starts a copy when the store's files changed since the last one.
    void Flush();

    /// Why the page's latest copy failed (IndexedDB full, blocked or gone); empty once a later
    /// one succeeded, or while none failed.
    static const std::string& CopyFailure();

private:
    /// A fingerprint of the store's files: their sizes and modification times.
    static std::uint64_t Fingerprint();

    std::uint64_t _synced = 0;
};

}  // namespace el::web
