#pragma once

#include "sound/one_shot_signal.h"
#include "sound/playback_end.h"
#include "sound/sound_requests.h"

namespace zorp::sound {

// On the worker: loads the sound server's client library first thing, and tells `loaded` once
// its functions are looked up or there is no such library; then waits until `settled` is told,
// connects with a short timeout and plays every request on a stream of its own, until told to
// stop or the server fails. Requests that come while it connects wait for the connection.
PlaybackEnd PlayThroughPulse(SoundRequests &requests, OneShotSignal &loaded,
                             OneShotSignal &settled);

} // namespace zorp::sound
