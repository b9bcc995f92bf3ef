// The QApplication of the program and of the Qt tests; see GuiApplication.h.
#include "qt/GuiApplication.h"

#include "qt/EventDispatch.h"
#include "qt/Style.h"

namespace tavrell::qt {

GuiApplication::GuiApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Tavrell"));
    // The game decides when it ends (closing the table quits); a window
    // that merely hides must not end it behind the game's back.
    setQuitOnLastWindowClosed(false);
    setFont(interfaceFont());
}

bool GuiApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        recordEscapedException(std::current_exception());
        return false;
    }
}

}  // namespace tavrell::qt
