/*
 * Keeps the four built-in waves for the player's whole life and hands the output views of their
 * samples, so a request is just an array lookup.
 */
#include "sound_player.h"

#include "builtin_media.h"
#include "wave_samples.h"

namespace zorp::media {

SoundPlayer::SoundPlayer() : SoundPlayer(sound::StartSoundOutput()) {}

SoundPlayer::SoundPlayer(std::unique_ptr<SoundOutput> output) : output_(std::move(output)) {
    for (Sound sound :
         {Sound::StartSound, Sound::SoundMove, Sound::SoundSlide, Sound::SoundSlideRinkel}) {
        const auto index = static_cast<std::size_t>(sound);
        waves_[index] = SoundWave(sound);
        // This view points into waves_[index], so that array must not be changed while the output
        // may still play from it.
        samples_[index] =
            WaveSamples(Samples(reinterpret_cast<const std::uint8_t *>(waves_[index].constData()),
                                static_cast<std::size_t>(waves_[index].size())));
    }
}

SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::Play(Sound sound) {
    output_->Play(samples_[static_cast<std::size_t>(sound)]);
}

void SoundPlayer::ReportProblems() {
    output_->ReportProblems();
}

} // namespace zorp::media
