// Opening pictures and sounds from the resource folder, once each.
#include "shell/ResourceCache.h"

#include <string_view>

namespace tavrell {

namespace {

constexpr std::array<std::string_view, 5> soundFileNames{
    "coins.mp3", "cashregister.mp3", "dealcard.mp3", "shuffle_cards.wav", "sBlackJackSound.wav"};

}  // namespace

ResourceCache::ResourceCache(tk::Platform& platform) : platform_(platform) {}

std::shared_ptr<tk::Picture> ResourceCache::picture(const std::string& file, AfterLoading afterLoading) {
    if (const auto cached = pictures_.find(file); cached != pictures_.end() && cached->second) return cached->second;
    // The folder is asked for afresh each time: it may have appeared since.
    const auto folder = platform_.resourceFolder();
    if (folder.empty()) return nullptr;
    auto opened = platform_.openPicture(folder / file);
    if (!opened) return nullptr;
    if (afterLoading) afterLoading(*opened);
    pictures_[file] = opened;
    return opened;
}

std::shared_ptr<tk::Sound> ResourceCache::sound(SoundFile which) {
    auto& slot = sounds_[static_cast<std::size_t>(which)];
    if (slot.loaded) return slot.permaSound;
    // Marked first: whatever happens below, the file is not tried again.
    slot.loaded = true;
    const auto folder = platform_.resourceFolder();
    if (!folder.empty()) slot.permaSound = platform_.openSound(folder / soundFileNames[static_cast<std::size_t>(which)]);
    return slot.permaSound;
}

void ResourceCache::releaseSounds() {
    for (auto& slot : sounds_) slot.permaSound.reset();
}

}  // namespace tavrell
