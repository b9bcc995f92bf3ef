// Small translations from the toolkit's terms to Qt's; see Style.h.
#include "qt/Style.h"

#include <QApplication>

namespace tavrell::qt {

QString toQString(const std::string& text) { return QString::fromStdString(text); }

QString captionText(const std::string& caption) {
    QString text = toQString(caption);
    // Qt reads a single ampersand as a mnemonic marker, so "R&D" becomes "R&&D" to show as typed.
    text.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return text;
}

QString displayText(const std::string& text) {
    QString result = toQString(text);
    // CRLF pairs go first, so "a\r\nb" gets one line break rather than two; lone carriage returns
    // are converted afterwards.
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}

// Only red, green and blue are carried over, so the QColor is always opaque.
QColor toQColor(const tk::Color& color) { return QColor(color.red, color.green, color.blue); }

tk::Color toColor(const QColor& color) { return tk::Color{color.red(), color.green(), color.blue()}; }

QFont interfaceFont() {
    QFont font(QString::fromLatin1(interfaceFontFamily));
    font.setPixelSize(systemFontPixels);
    return font;
}

QFont styleFont(const std::string& font, int size, bool bold) {
    QFont result = QApplication::font();
    // A positive size wins. Otherwise "smallsystem" gets 11 pixels and any other name 13, on the
    // application font's face.
    if (size > 0) result.setPixelSize(size);
    else result.setPixelSize(font == "smallsystem" ? smallSystemFontPixels : systemFontPixels);
    result.setBold(bold);
    return result;
}

QFont styleFont(const tk::TextStyle& style) {
    QFont result = styleFont(style.font, style.size, style.bold);
    result.setItalic(style.italic);
    result.setUnderline(style.underline);
    return result;
}

Qt::Alignment horizontalAlignment(tk::Alignment alignment) {
    switch (alignment) {
    case tk::Alignment::Center: return Qt::AlignHCenter;
    case tk::Alignment::Right: return Qt::AlignRight;
    case tk::Alignment::Left: break;
    }
    // Left ends up here too, as does any value the switch does not name.
    return Qt::AlignLeft;
}

}  // namespace tavrell::qt
