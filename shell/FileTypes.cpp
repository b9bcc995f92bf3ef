// The settings file's type record.
#include "shell/FileTypes.h"

namespace tavrell {

void FileTypes::_Initialize() {
    pMyPref = std::make_unique<FileType>();
    pMyPref->Name = "MyPref";
    pMyPref->Extensions = "";
    pMyPref->MacType = "pref";
    pMyPref->MacCreator = "Vokt";
}

}  // namespace tavrell
