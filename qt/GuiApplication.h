// The QApplication of the program and of the Qt tests.
//
// Handlers reach the game through dispatch(), which keeps their exceptions;
// this class catches whatever else escapes an event (a callback the game
// runs while a widget paints, say) the same way, so no exception unwinds
// through Qt and none is lost.
#pragma once

#include <QApplication>

namespace tavrell::qt {

class GuiApplication final : public QApplication {
    Q_OBJECT
public:
    GuiApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace tavrell::qt
