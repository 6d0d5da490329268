#include "media/sound_player.h"

#include <QAudioDevice>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

using zorp::Sound;
using zorp::media::SoundPlayer;

// Everything written to standard error while it lives.
class StandardErrorCapture {
public:
    StandardErrorCapture() {
        std::fflush(stderr);
        saved_ = dup(2);
        file_ = std::tmpfile();
        dup2(fileno(file_), 2);
    }
    ~StandardErrorCapture() { Release(); }
    std::string Release() {
        if (saved_ < 0)
            return text_;
        std::fflush(stderr);
        dup2(saved_, 2);
        close(saved_);
        saved_ = -1;
        std::rewind(file_);
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, file_)) > 0)
            text_.append(buffer, n);
        std::fclose(file_);
        return text_;
    }

private:
    int saved_ = -1;
    std::FILE *file_ = nullptr;
    std::string text_;
};

TEST(SoundPlayerTest, WithoutAnAudioDeviceRequestsAreSilentAndSayOneLine) {
    StandardErrorCapture capture;
    SoundPlayer player;
    if (!QMediaDevices::defaultAudioOutput().isNull()) {
        capture.Release();
        GTEST_SKIP() << "an audio output exists here; the real output test covers it";
    }
    QElapsedTimer clock;
    clock.start();
    for (int round = 0; round < 3; ++round)
        for (Sound sound :
             {Sound::StartSound, Sound::SoundMove, Sound::SoundSlide, Sound::SoundSlideRinkel})
            player.Play(sound);
    const qint64 elapsed = clock.elapsed();
    QTest::qWait(200);
    const std::string text = capture.Release();
    EXPECT_LT(elapsed, 100) << "requests never wait";
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
}

} // namespace
