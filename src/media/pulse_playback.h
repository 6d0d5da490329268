#pragma once

#include "media/playback_end.h"
#include "media/sound_requests.h"

namespace zorp::media {

// On the worker: loads the sound server's client library, connects with a short timeout and
// plays every request on a stream of its own, until told to stop or the server fails.
// Requests that come while it connects wait for the connection.
PlaybackEnd PlayThroughPulse(SoundRequests &requests);

} // namespace zorp::media
