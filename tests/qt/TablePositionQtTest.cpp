// Where the real table window opens: at a stored position while its title bar
// is on a screen, and where a first start puts it when the stored position
// belongs to a screen that is not there (on the offscreen platform, one
// screen of 800 by 600).
#include "settings/PropertyList.h"
#include "settings/SettingsSchema.h"
#include "table/Mainwin.h"
#include "tests/qt/QtProgram.h"
#include "tests/qt/Widgets.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace tavrell::test {
namespace {

TEST(TablePositionQtTest, TheTableOpensOnTheScreenWhateverPositionWasStored) {
    const struct {
        const char* name;
        std::int32_t left, top;
        bool kept;
    } rows[] = {
        {"a monitor since unplugged", -99999999, INT_MAX, false},
        {"on the screen", 100, 80, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        StackedQtPlatform platform;
        const auto file = platform.preferencesFolder() / SettingsFileName;
        Dictionary stored;
        stored.setValue("self-left", PlistValue(row.left));
        stored.setValue("self-top", PlistValue(row.top));
        ASSERT_TRUE(XMLDictionary::SaveXML(stored, file));

        QRect shown;
        runProgram(platform, [&](Mainwin& table) {
            const QWidget& widget = screen(table);
            // Once shown, the model knows where the window is.
            const auto settled = [&] {
                return table.placed() && widget.geometry().topLeft() == QPoint(table.left(), table.top());
            };
            EXPECT_TRUE(QTest::qWaitFor(settled, patience));
            shown = widget.geometry();
            table.Close();   // which saves where the table is
        });

        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        if (row.kept) {
            EXPECT_EQ(QPoint(row.left, row.top), shown.topLeft());
        } else {
            EXPECT_TRUE(area.contains(shown)) << shown.x() << "," << shown.y() << " " << shown.width() << "x"
                                              << shown.height();
        }
        Dictionary written;
        ASSERT_TRUE(XMLDictionary::LoadXML(written, file));
        EXPECT_EQ(shown.x(), written.value("self-left").integer());
        EXPECT_EQ(shown.y(), written.value("self-top").integer());
    }
}

}  // namespace
}  // namespace tavrell::test
