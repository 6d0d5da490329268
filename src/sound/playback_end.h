#pragma once

namespace zorp::sound {

// Why a way of playing sounds stopped on the worker.
enum class PlaybackEnd {
    Stopped,  // the output is closing
    NoServer, // nothing there to play through: the next way may be tried
    NoAnswer, // a sound server took the connection and never answered
    Lost,     // the sound server went away during the game
};

} // namespace zorp::sound
