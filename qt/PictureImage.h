// Pictures between the game and Qt: the platform decodes a file into a
// QImage kept in tk::Picture::native(); the peers draw it as a QPixmap with
// the treatment the game asked for (white made transparent, a mask).
#pragma once

#include "toolkit/Media.h"

#include <QImage>
#include <QPixmap>

#include <filesystem>
#include <memory>

namespace tavrell::qt {

// Decodes a picture file; null when it cannot be read.
std::shared_ptr<tk::Picture> loadPicture(const std::filesystem::path& file);

// The decoded image of a picture this platform opened; null image otherwise.
QImage pictureImage(const tk::Picture& picture);

// The picture as it is to be drawn: pure white transparent where asked, and
// the mask's black opaque and white transparent where a mask is set.
QPixmap picturePixmap(const tk::Picture& picture);

}  // namespace tavrell::qt
