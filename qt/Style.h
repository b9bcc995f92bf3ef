// Small translations from the toolkit's terms to Qt's: text, colours, the
// "system" and "smallsystem" fonts, alignment.
#pragma once

#include "toolkit/Color.h"
#include "toolkit/StaticText.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <string>

namespace tavrell::qt {

QString toQString(const std::string& text);
// A caption for a button, menu or tab: its ampersands shown as such, not
// taken as mnemonics.
QString captionText(const std::string& caption);
// Text the game wrote with carriage returns as line ends, for display.
QString displayText(const std::string& text);

QColor toQColor(const tk::Color& color);
tk::Color toColor(const QColor& color);

// The interface font: the windows were laid out for this face at these
// sizes, in pixels whatever the screen's resolution. It is named outright,
// not left to the desktop's default sans face, which may be wider.
inline constexpr const char* interfaceFontFamily = "Liberation Sans";
inline constexpr int systemFontPixels = 13;
inline constexpr int smallSystemFontPixels = 11;

// The "system" font: the interface face at its standard size.
QFont interfaceFont();

// "system" is the application font, "smallsystem" a smaller one; a size of 0
// keeps the font's standard size.
QFont styleFont(const tk::TextStyle& style);
QFont styleFont(const std::string& font, int size, bool bold);
Qt::Alignment horizontalAlignment(tk::Alignment alignment);

}  // namespace tavrell::qt
