// Reading and replacing the files of the preferences folder, which the game
// does not control: the player, another program or a mishap can put a
// folder, a named pipe or a link to a device where a file is expected.
//
// Only regular files (after following links) are read, and only up to a
// size the caller names, so nothing in the file's place can stop the game,
// make it wait for ever or fill its memory. A replacement is written beside
// the file it replaces and renamed over it, so a failed save leaves the old
// file as it was, and a power cut the old file or the new one, never an
// empty one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tavrell {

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

}  // namespace tavrell
