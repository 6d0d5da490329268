#include "sound/sound_output.h"
#include "standard_error_capture.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <mmsystem.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// A tenth of a second of a quiet square wave.
const std::vector<std::uint8_t> &Tone() {
    static const std::vector<std::uint8_t> tone = [] {
        std::vector<std::uint8_t> samples(4410);
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = (i / 50) % 2 ? 140 : 116;
        return samples;
    }();
    return tone;
}

// The game's own lines; Wine's sound drivers may add lines of their own.
std::string OwnLines(const std::string &text) {
    std::string own;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        if (text.compare(start, 5, "zorp:") == 0)
            own += text.substr(start, end - start);
        start = end;
    }
    return own;
}

TEST(WaveOutSoundOutput, RequestsReturnAtOnceAndClosingDoesNotWaitForTheSounds) {
    zorp::test::StandardErrorCapture capture;
    auto output = zorp::sound::StartSoundOutput();
    output->ReportProblems();
    const auto asking = Clock::now();
    for (int i = 0; i < 20; ++i)
        output->Play(Tone());
    EXPECT_LT(Clock::now() - asking, 100ms) << "asking never waits";
    std::this_thread::sleep_for(200ms);
    const auto closing = Clock::now();
    output.reset();
    EXPECT_LT(Clock::now() - closing, 400ms);
    const std::string own = OwnLines(capture.Release());
    EXPECT_TRUE(own.empty() || own == "zorp: no sound device; playing no sounds\n") << own;
}

// A program that ends before its window opens says only why; the sound's line waits.
TEST(WaveOutSoundOutput, WithoutADeviceTheOneLineWaitsUntilReportingStarts) {
    if (waveOutGetNumDevs() > 0)
        GTEST_SKIP() << "this system has a sound device, so there is nothing to tell";
    auto output = zorp::sound::StartSoundOutput();
    zorp::test::StandardErrorCapture before;
    output->Play(Tone());
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(OwnLines(before.Release()), "");
    zorp::test::StandardErrorCapture after;
    output->ReportProblems();
    output->Play(Tone());
    // The worker finds out in its own time, which a loaded machine stretches.
    const auto deadline = Clock::now() + 30s;
    while (OwnLines(after.Peek()).empty() && Clock::now() < deadline)
        std::this_thread::sleep_for(20ms);
    output.reset();
    EXPECT_EQ(OwnLines(after.Release()), "zorp: no sound device; playing no sounds\n");
}

} // namespace
