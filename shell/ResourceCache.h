// The pictures and sounds opened so far, kept for as long as the application
// runs.
//
// A picture is kept once it opens; one that is missing is looked for again at
// the next call, so a file put into the resource folder while the game runs is
// picked up. A sound is tried once per run, whatever the outcome, so a missing
// sound costs nothing after its first play. Nothing missing is ever reported.
// Each application owns its own cache, so one test's pictures never reach the
// next.
#pragma once

#include "toolkit/Media.h"
#include "toolkit/Platform.h"

#include <array>
#include <memory>
#include <string>
#include <unordered_map>

namespace tavrell {

// The five sounds, in the order the program lets them go at its end.
enum class SoundFile { coins, cashregister, dealcard, shuffle_cards, sBlackJackSound };

class ResourceCache {
public:
    // Work done on a picture once, right after it first opens.
    using AfterLoading = void (*)(tk::Picture&);

    explicit ResourceCache(tk::Platform& platform);

    // The picture in the resource folder's file of that name; null while it
    // cannot be opened.
    std::shared_ptr<tk::Picture> picture(const std::string& file, AfterLoading afterLoading = nullptr);
    std::shared_ptr<tk::Sound> sound(SoundFile which);

    // Drops the five sounds, in their order; they are not opened again.
    void releaseSounds();

private:
    struct SoundSlot {
        bool loaded = false;
        std::shared_ptr<tk::Sound> permaSound;
    };

    tk::Platform& platform_;
    std::unordered_map<std::string, std::shared_ptr<tk::Picture>> pictures_;
    std::array<SoundSlot, 5> sounds_;
};

}  // namespace tavrell
