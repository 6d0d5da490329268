#pragma once

#include "sound/playback_end.h"
#include "sound/sound_requests.h"

namespace zorp::sound {

// On the worker: loads the sound server's client library, connects with a short timeout and
// plays every request on a stream of its own, until told to stop or the server fails.
// Requests that come while it connects wait for the connection.
PlaybackEnd PlayThroughPulse(SoundRequests &requests);

} // namespace zorp::sound
