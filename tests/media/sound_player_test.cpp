#include "media/sound_player.h"
#include "standard_error_capture.h"

#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using zorp::Sound;
using zorp::media::SoundPlayer;
using zorp::test::StandardErrorCapture;

// This program runs with no sound server and no sound device (see qt_test_main.cpp).
TEST(SoundPlayerTest, WithoutAnAudioDeviceRequestsAreSilentAndSayOneLine) {
    StandardErrorCapture capture;
    QElapsedTimer clock;
    clock.start();
    qint64 elapsed = 0;
    {
        SoundPlayer player;
        player.ReportProblems();
        for (int round = 0; round < 3; ++round)
            for (Sound sound :
                 {Sound::StartSound, Sound::SoundMove, Sound::SoundSlide, Sound::SoundSlideRinkel})
                player.Play(sound);
        elapsed = clock.elapsed();
        // The worker finds out on its own time, and says so once.
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return capture.Peek().find('\n') != std::string::npos; }, 5000));
        for (Sound sound : {Sound::SoundMove, Sound::SoundSlide})
            player.Play(sound);
        QTest::qWait(200);
    }
    const std::string text = capture.Release();
    EXPECT_LT(elapsed, 100) << "requests never wait";
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
}

// A program that ends before its window opens must say only why; the sound's line waits.
TEST(SoundPlayerTest, TheOneLineWaitsUntilReportingStarts) {
    StandardErrorCapture capture;
    SoundPlayer player;
    player.Play(Sound::StartSound);
    // Time for the worker to find that there is nothing to play through.
    QTest::qWait(1000);
    EXPECT_EQ(capture.Peek(), "");
    player.ReportProblems();
    const std::string text = capture.Release();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
}

} // namespace
