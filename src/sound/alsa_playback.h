#pragma once

#include "sound/playback_end.h"
#include "sound/sound_requests.h"

namespace zorp::sound {

// On the worker, where no sound server answers: loads the system's sound device library and
// plays each request on a device handle of its own, so that sounds overlap where the device
// mixes (as the default device does); a sound the device cannot take is left out.
PlaybackEnd PlayThroughAlsa(SoundRequests &requests);

} // namespace zorp::sound
