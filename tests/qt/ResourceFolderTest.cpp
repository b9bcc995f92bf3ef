// Where the program finds its pictures and sounds: beside bin/ in the build
// tree, in share/tavrell/ once installed, the build tree's first.
#include "qt/QtPlatform.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tavrell::test {
namespace {

namespace fs = std::filesystem;

TEST(ResourceFolder, BuildTreeFirstThenInstalledData) {
    struct Case {
        const char* name;
        std::vector<std::string> folders;   // made under the prefix, beside bin/
        std::vector<std::string> files;     // plain files there, which do not count
        std::string expected;               // relative to the prefix; empty for none
    };
    const Case cases[] = {
        {"build tree", {"Resources"}, {}, "Resources"},
        {"installed", {"share/tavrell"}, {}, "share/tavrell"},
        {"both: the build tree wins", {"Resources", "share/tavrell"}, {}, "Resources"},
        {"a file named Resources is passed over", {"share/tavrell"}, {"Resources"}, "share/tavrell"},
        {"share without the game's folder", {"share"}, {"share/tavrell"}, ""},
        {"neither", {}, {}, ""},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const QTemporaryDir scratch;
        ASSERT_TRUE(scratch.isValid());
        const fs::path prefix = scratch.path().toStdString();
        fs::create_directory(prefix / "bin");
        for (const auto& folder : row.folders) fs::create_directories(prefix / folder);
        for (const auto& file : row.files) std::ofstream(prefix / file) << "not a folder";

        const fs::path found = qt::QtPlatform::resourceFolderBeside(prefix / "bin");

        EXPECT_EQ(row.expected.empty() ? fs::path() : prefix / row.expected, found);
    }
}

}  // namespace
}  // namespace tavrell::test
