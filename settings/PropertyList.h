// Reads and writes the settings file's format: an XML property list of
// version 1.0 holding one dictionary. The text written here is the contract
// between one run of the game and the next, so its layout is fixed: an XML
// declaration, the DOCTYPE line, then one element per line, indented with one
// tab per level of nesting.
//
// The reader merges the file's dictionary into the one it is given and keeps
// everything else there. A file it does not accept leaves the dictionary as
// it was; a file that is not well-formed XML, does not have a plist root with
// a dict as its first element, claims a version above 1.0 or nests deeper
// than any settings file would is not accepted. Nothing here fetches the
// DTD or expands entities that a file declares.
//
// The writer never produces a file XML cannot read back: characters XML does
// not allow and bytes that are not UTF-8 become spaces in keys and strings.
#pragma once

#include "settings/PlistValue.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace tavrell::XMLDictionary {

// The whole text of the file for this dictionary.
std::string ExportXMLString(const Dictionary& dictionary);

// Writes the text to a temporary file beside file and renames it over file,
// so that a failed save leaves the old file as it was. A link is written
// through to the file it names, which keeps its permissions. False when the text
// could not be written whole, or when something other than a regular file
// (a folder, a pipe, a device) stands at file's name; that is left alone.
bool SaveXML(const Dictionary& dictionary, const std::filesystem::path& file);

// Reads the file and merges it into the dictionary. False, with the
// dictionary unchanged, when the file cannot be read, is no regular file or
// is far larger than any settings file, or is not accepted.
bool LoadXML(Dictionary& dictionary, const std::filesystem::path& file);

// Merges the text of a property list into the dictionary. False, with the
// dictionary unchanged, when the text is not accepted.
bool LoadXML(Dictionary& dictionary, std::string_view text);
inline bool LoadXML(Dictionary& dictionary, const std::string& text) { return LoadXML(dictionary, std::string_view(text)); }
inline bool LoadXML(Dictionary& dictionary, const char* text) { return LoadXML(dictionary, std::string_view(text)); }

}  // namespace tavrell::XMLDictionary
