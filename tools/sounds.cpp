#include "sounds.h"

#include "synth.h"

#include <cmath>
#include <numbers>

namespace zorp::tools {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

} // namespace

std::vector<std::uint8_t> StartSamples() {
    Track track(191520);
    Noise noise(0x5eed0001);
    constexpr double kBeat = 0.2;
    constexpr double kEnd = 3.2;
    // The low line: one note every two beats, a few harmonics each.
    constexpr double kNotes[] = {55.0, 65.41, 73.42, 82.41, 73.42, 65.41, 55.0, 49.0};
    for (std::size_t i = 0; i < static_cast<std::size_t>(kEnd * kRate); ++i) {
        const double t = i / kRate;
        const double note = kNotes[static_cast<int>(t / (2 * kBeat)) % 8];
        const double inNote = std::fmod(t, 2 * kBeat);
        double line = 0.0;
        for (int h = 1; h <= 4; ++h)
            line += std::sin(kTwoPi * note * h * t) / h;
        track[i] += 0.5 * line * (1.0 - 0.3 * inNote / (2 * kBeat));
        // The beat: a falling thump on every beat.
        const double inBeat = std::fmod(t, kBeat);
        const double pitch = 50.0 + 70.0 * std::exp(-inBeat / 0.03);
        track[i] += 0.45 * std::exp(-inBeat / 0.06) * std::sin(kTwoPi * pitch * inBeat);
    }
    // A snare on every second beat.
    for (double t = kBeat; t < kEnd; t += 2 * kBeat)
        track.Knock(noise, t, 0.3, 0.03);
    // The crash: bright noise, strongest at its start, gone by 3.8 s.
    double previous = 0.0;
    for (std::size_t i = static_cast<std::size_t>(kEnd * kRate); i < track.size(); ++i) {
        const double t = i / kRate - kEnd;
        const double white = noise.Next();
        const double bright = (white - previous) / 2.0;
        previous = white;
        if (t < 0.6)
            track[i] += 1.8 * std::exp(-t / 0.15) * bright * (1.0 - t / 0.6);
        // The faint hiss that remains to the end.
        track[i] += 0.05 * noise.Next();
    }
    return track.ToSamples();
}

std::vector<std::uint8_t> MoveSamples() {
    Track track(13568);
    Noise noise(0x5eed0002);
    // The rattle: small irregular knocks until just before the big one.
    for (double t = 0.005; t < 0.11; t += 0.006 + 0.01 * noise.Fraction())
        track.Knock(noise, t, 0.15 + 0.2 * noise.Fraction(), 0.003);
    track.Knock(noise, 0.12, 1.0, 0.011);
    track.SilenceFrom(0.2, 0.01);
    return track.ToSamples();
}

std::vector<std::uint8_t> SlideSamples() {
    Track track(16960);
    Noise noise(0x5eed0003);
    // The scraping: faint, rough, low noise that swells and fades.
    double low = 0.0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(0.12 * kRate); ++i) {
        low += 0.2 * (noise.Next() - low);
        const double t = i / kRate;
        track[i] += 0.25 * low * std::sin(std::numbers::pi * t / 0.12);
    }
    track.Knock(noise, 0.13, 0.45, 0.0015);
    track.Knock(noise, 0.16, 1.0, 0.006);
    track.SilenceFrom(0.215, 0.02);
    return track.ToSamples();
}

std::vector<std::uint8_t> RinkelSamples() {
    Track track(60120);
    Noise noise(0x5eed0004);
    // The fall: a few loud knocks.
    constexpr double kLoud[][2] = {{0.01, 1.0}, {0.09, 0.8}, {0.17, 0.9}, {0.26, 0.65}};
    for (const auto &knock : kLoud)
        track.Knock(noise, knock[0], knock[1], 0.01);
    // The bouncing: smaller knocks, ever weaker and further apart.
    for (double t = 0.32; t < 1.04;) {
        const double age = (t - 0.32) / 0.72;
        track.Knock(noise, t, (0.35 - 0.25 * age) * (0.6 + 0.4 * noise.Fraction()), 0.003);
        t += 0.015 + 0.05 * age * (0.5 + noise.Fraction());
    }
    track.SilenceFrom(1.075, 0.01);
    return track.ToSamples();
}

} // namespace zorp::tools
