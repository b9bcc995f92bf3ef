// Pictures and sounds as the game holds them: opened once from a file by the
// platform, then passed around by shared pointer.
//
// The platform decodes the file and keeps its own data in `native`; the game
// only records how the picture is to be drawn (white made transparent, a mask
// taken from a second picture), and the Qt backend applies that when it paints.
#pragma once

#include <filesystem>
#include <memory>

namespace tk {

class Picture {
public:
    Picture(std::filesystem::path file, int width, int height, std::shared_ptr<void> native = {})
        : file_(std::move(file)), width_(width), height_(height), native_(std::move(native)) {}

    const std::filesystem::path& file() const { return file_; }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::shared_ptr<void>& native() const { return native_; }

    // Pure white pixels are drawn transparent (button icons are drawn on white).
    bool whiteTransparent() const { return whiteTransparent_; }
    void setWhiteTransparent(bool on) { whiteTransparent_ = on; }

    // Where set, the mask's black pixels are opaque and its white ones transparent.
    const std::shared_ptr<const Picture>& mask() const { return mask_; }
    void setMask(std::shared_ptr<const Picture> mask) { mask_ = std::move(mask); }

private:
    std::filesystem::path file_;
    int width_;
    int height_;
    std::shared_ptr<void> native_;
    bool whiteTransparent_ = false;
    std::shared_ptr<const Picture> mask_;
};

class Sound {
public:
    explicit Sound(std::filesystem::path file, std::shared_ptr<void> native = {})
        : file_(std::move(file)), native_(std::move(native)) {}

    const std::filesystem::path& file() const { return file_; }
    const std::shared_ptr<void>& native() const { return native_; }

    // Volume in per cent, set before each play.
    int volume() const { return volume_; }
    void setVolume(int percent) { volume_ = percent; }

    // Starts the sound and returns at once; nothing waits for it to finish.
    void play();

private:
    std::filesystem::path file_;
    std::shared_ptr<void> native_;
    int volume_ = 100;
};

}  // namespace tk
