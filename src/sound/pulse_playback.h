#pragma once

#include "sound/one_shot_signal.h"
#include "sound/playback_end.h"
#include "sound/sound_requests.h"

namespace zorp::sound {

// Opens the sound server's client library and looks up its functions, once in the run, on
// the first worker that asks.
void LoadPulseLibrary();

// On the worker: waits until `settled` is told, loads the library unless that is done,
// connects with a short timeout and plays every request on a stream of its own, until told to
// stop or the server fails. Requests that come while it connects wait for the connection.
PlaybackEnd PlayThroughPulse(SoundRequests &requests, OneShotSignal &settled);

} // namespace zorp::sound
