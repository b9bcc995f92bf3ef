/*
 * Playing a sound is handed to the running application's platform.
 */
#include "toolkit/Media.h"

#include "toolkit/Application.h"

namespace tk {

void Sound::play() { Application::current().platform().playSound(*this); }

}  // namespace tk
