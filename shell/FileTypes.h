// The document type the program declares for its settings file.
//
// It is recorded at start-up and kept to the end, but nothing reads it: the
// settings file is found by its name, and it is saved with empty type codes.
#pragma once

#include <memory>
#include <string>

namespace tavrell {

struct FileType {
    std::string Name;
    std::string Extensions;
    std::string MacType;
    std::string MacCreator;
};

struct FileTypes {
    std::unique_ptr<FileType> pMyPref;

    void _Initialize();
};

}  // namespace tavrell
