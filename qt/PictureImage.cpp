// Pictures between the game and Qt; see PictureImage.h.
#include "qt/PictureImage.h"

#include <QColor>
#include <QFile>

namespace tavrell::qt {

std::shared_ptr<tk::Picture> loadPicture(const std::filesystem::path& file) {
    // The path's bytes become a QString through QFile::decodeName. The image is held by a
    // shared_ptr that the Picture keeps as its native handle.
    auto image = std::make_shared<QImage>(QFile::decodeName(file.c_str()));
    // A file Qt cannot read or decode gives no picture at all.
    if (image->isNull()) return nullptr;
    const int width = image->width();
    const int height = image->height();
    return std::make_shared<tk::Picture>(file, width, height, std::shared_ptr<void>(std::move(image)));
}

QImage pictureImage(const tk::Picture& picture) {
    // The native handle is taken to be the QImage that loadPicture stored; a null handle gives an
    // empty image.
    const auto* image = static_cast<const QImage*>(picture.native().get());
    return image ? *image : QImage();
}

namespace {

void makeWhiteTransparent(QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Only the colour bits are tested, so a pure white pixel of any alpha becomes fully
            // transparent, while a near-white one such as 0xfffffffe stays.
            if ((line[x] & 0x00ffffffu) == 0x00ffffffu) line[x] = 0;
        }
    }
}

// Dark mask pixels keep the picture, light ones clear it, in proportion.
void applyMask(QImage& image, const QImage& maskImage) {
    const QImage mask = maskImage.scaled(image.size()).convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const uchar* maskLine = mask.constScanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            // The new alpha is alpha × (255 − grey) / 255. For example, alpha 255 under grey 64
            // gives 191; black keeps the pixel and white clears it.
            const int alpha = qAlpha(line[x]) * (255 - maskLine[x]) / 255;
            line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), alpha);
        }
    }
}

}  // namespace

QPixmap picturePixmap(const tk::Picture& picture) {
    QImage image = pictureImage(picture);
    if (image.isNull()) return {};
    // A mask counts only if its own image decodes.
    const bool masked = picture.mask() && !pictureImage(*picture.mask()).isNull();
    if (!picture.whiteTransparent() && !masked) return QPixmap::fromImage(image);
    // The unpremultiplied format lets the loops write raw channels; the result is premultiplied
    // only for drawing.
    image = image.convertToFormat(QImage::Format_ARGB32);
    // White is cleared before the mask is applied.
    if (picture.whiteTransparent()) makeWhiteTransparent(image);
    if (masked) applyMask(image, pictureImage(*picture.mask()));
    return QPixmap::fromImage(image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

}  // namespace tavrell::qt
