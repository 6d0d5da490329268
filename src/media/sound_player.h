#pragma once

#include "game/effects.h"
#include "sound/sound_output.h"

#include <QByteArray>
#include <array>
#include <memory>

namespace zorp::media {

using sound::Samples;
using sound::SoundOutput;

// The built-in sounds, played through a sound output. It is made before the toolkit starts,
// so the start sound can be asked for first thing; requests return at once.
class SoundPlayer {
public:
    // Through the system's output, whose worker starts here.
    SoundPlayer();
    explicit SoundPlayer(std::unique_ptr<SoundOutput> output);
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer &) = delete;
    SoundPlayer &operator=(const SoundPlayer &) = delete;

    void Play(Sound sound);
    // From here on a sound that cannot be played is said on standard error.
    void ReportProblems();

private:
    // The wave files where the program holds them; the samples are played in place.
    std::array<QByteArray, 4> waves_;
    std::array<Samples, 4> samples_;
    // Ends before the waves it plays from.
    std::unique_ptr<SoundOutput> output_;
};

} // namespace zorp::media
