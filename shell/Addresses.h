// The maker's addresses, fixed when the program is built.
//
// They come from the build settings; this is the one place that reads them,
// so the rest of the program asks these functions and never the build.
#pragma once

#include <string>

namespace tavrell {

const std::string& homePageAddress();
const std::string& donatePageAddress();
// A "mailto:" link that opens a new message to the maker.
const std::string& mailAddress();
const std::string& updateDocumentAddress();
// A plain mail address, named in messages that ask the player to report a fault.
const std::string& feedbackAddress();

}  // namespace tavrell
