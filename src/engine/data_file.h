#pragma once
// Opening the game's own files in the data folder (its log, analytics and attribution lines, crash
// reports), so that nothing planted in their place is written through or waited on.

namespace el {

/// Opens the file `name` with `flags` (O_WRONLY | O_APPEND | O_CREAT, say) as a file of the game's
/// own: `name` is taken within the folder open as the descriptor `folder`, or as a path with
/// AT_FDCWD. A symbolic link in its place is not followed (a path that leads to it through links
/// is), a FIFO is not waited on, and what is not a regular file is refused. The file, when created
/// or open to others, is made owner-only (0600). Answers the descriptor, closed on exec, or -1
/// with errno set: ELOOP for a link, EISDIR for a folder, ENXIO for any other file that is not
/// regular. Safe in a signal handler.
int OpenDataFile(int folder, const char* name, int flags);

/// The cause of a refusal of OpenDataFile, from its errno, in words ("it is a symbolic link ...").
const char* DataFileError(int error);

}  // namespace el
