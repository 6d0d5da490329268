#pragma once

#include "sound/one_shot_signal.h"
#include "sound/playback_end.h"
#include "sound/sound_requests.h"

namespace zorp::sound {

// On the worker: loads the sound server's client library, connects with a short timeout and
// plays every request on a stream of its own, until told to stop or the server fails.
// Requests that come while it connects wait for the connection. `loaded` is told as soon as
// the library is loaded and its functions looked up, or when there is no such library; the
// connection waits until `settled` is told.
PlaybackEnd PlayThroughPulse(SoundRequests &requests, OneShotSignal &loaded,
                             OneShotSignal &settled);

} // namespace zorp::sound
