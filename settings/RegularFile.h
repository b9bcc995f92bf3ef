// Reading and replacing the files of the preferences folder, which the game
// does not control: the player, another program or a mishap can put a
// folder, a named pipe or a link to a device where a file is expected.
//
// Only regular files (after following links) are read, and only up to a
// size the caller names, so nothing in the file's place can stop the game,
// make it wait for ever or fill its memory. A replacement is written beside
// the file it replaces and renamed over it, so a failed save leaves the old
// file as it was, and a power cut the old file or the new one, never an
// empty one. Before a file that could not be read is replaced, a copy of it
// can be kept beside it under a name no earlier copy holds.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tavrell {

// What stands at a name, links followed. Only a name that does not exist (a
// link to a file not made yet included, or a name under a file that is no
// folder) is absent; a name that cannot be looked at (a loop of links, a
// folder on the way that may not be entered) may well hide a file, and is
// not taken for absent.
enum class Presence { Absent, Present, CannotLook };
Presence presenceOf(const std::filesystem::path& file);

// The whole file, when it is a regular file (links followed) of at most
// `limit` bytes; nothing otherwise. Never waits: nothing but a regular file
// is opened, and that without blocking.
std::optional<std::string> readRegularFile(const std::filesystem::path& file, std::uintmax_t limit);

// Replaces the file with `bytes`. A link is written through to the file it
// names, and that file keeps its permissions. The bytes go to a temporary
// file beside it, reach the disk, and are renamed over it; the folder is then
// flushed so that the rename lasts too. False, with nothing in the file's
// place changed, when the bytes could not be written whole, or when
// something other than a regular file stands there.
bool replaceRegularFile(const std::filesystem::path& file, std::string_view bytes);

// How keeping a copy of a file went.
enum class Keeping {
    Kept,          // a regular file stood there and is copied
    NothingThere,  // no file, or something that is no regular file and so is never replaced
    Failed,        // the file could not be read, or no copy could be written
};

// Copies the regular file at `file` (links followed) beside its name, to
// the first free one of `file` + `suffix`, then `-2`, `-3`, ... up to
// `-mostCopies`. Each name is taken only if nothing at all stands there, in
// one step, so no earlier copy is ever replaced, even by a copy made at the
// same moment. The bytes are copied as they come, whatever the file's size,
// and reach the disk, name included, before this returns.
Keeping keepCopyBeside(const std::filesystem::path& file, std::string_view suffix, int mostCopies);

}  // namespace tavrell
