// The system's output where playing fails or falls back: a sound server that never answers,
// and the sound device library when no server is there. The output reads its configuration
// when it starts, so each test sets the environment first.
#include "media/builtin_media.h"
#include "media/wave_samples.h"
#include "sound/sound_output.h"
#include "standard_error_capture.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>

namespace {

using zorp::Sound;
using zorp::test::StandardErrorCapture;
namespace media = zorp::media;
namespace sound = zorp::sound;

// An environment variable set for one test, put back afterwards.
class ScopedVariable {
public:
    // `had_` and `old_` are read before the body overwrites the variable. The name is kept as a
    // pointer only, so it must outlive the object, as a literal does.
    ScopedVariable(const char *name, const QByteArray &value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        qputenv(name, value);
    }
    ~ScopedVariable() {
        // qgetenv gives an empty array both for an unset and for an empty variable, so `had_`
        // decides whether to restore or to unset.
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    const char *name_;
    bool had_;
    QByteArray old_;
};

// A sound server's socket that takes every connection and never says a word.
class SilentServer {
public:
    explicit SilentServer(const QString &path) : fd_(socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = path.toLocal8Bit();
        std::copy(name.begin(), name.end(), address.sun_path);
        listening_ = bind(fd_, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 &&
                     listen(fd_, 16) == 0;
    }
    ~SilentServer() { close(fd_); }
    bool Listening() const { return listening_; }
    // Whether a client has connected within `ms`.
    bool Connected(int ms) const {
        pollfd waiting{fd_, POLLIN, 0};
        return poll(&waiting, 1, ms) == 1;
    }

private:
    int fd_;
    bool listening_ = false;
};

sound::Samples BuiltInSamples(const QByteArray &wave) {
    return media::WaveSamples(sound::Samples(
        reinterpret_cast<const std::uint8_t *>(wave.constData()), std::size_t(wave.size())));
}

std::size_t Lines(const std::string &text) {
    // Counts line ends, so a line still without its newline counts as none, and a test polling
    // with this waits for the whole line.
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

class WorkerSoundOutputTest : public testing::Test {
protected:
    // googletest builds a fresh fixture for each test, so no two tests share a socket path or a
    // recording. The fixture also outlives the locals of the test body.
    QTemporaryDir folder;
    const QByteArray move = media::SoundWave(Sound::SoundMove);
};

// Start-up may still change where the server is after the worker started: the worker loads the
// library at once, but connects only when told, to the server named then.
TEST_F(WorkerSoundOutputTest, ConnectingWhenSettledConnectsWhereTheServerIsThen) {
    SilentServer first(folder.filePath("first"));
    SilentServer then(folder.filePath("then"));
    ASSERT_TRUE(first.Listening() && then.Listening());
    ScopedVariable pulse("PULSE_SERVER", ("unix:" + folder.filePath("first")).toLocal8Bit());
    ScopedVariable cookie("PULSE_COOKIE", folder.filePath("cookie").toLocal8Bit());
    StandardErrorCapture capture;
    auto output = sound::StartSoundOutput(sound::ConnectWhen::Settled);
    output->Play(BuiltInSamples(move));
    QElapsedTimer clock;
    clock.start();
    output->WaitForLibrary();
    EXPECT_LT(clock.elapsed(), 1000) << "the library waited for the environment";
    EXPECT_FALSE(first.Connected(300)) << "connected before the environment was settled";

    qputenv("PULSE_SERVER", ("unix:" + folder.filePath("then")).toLocal8Bit());
    output->EnvironmentSettled();
    EXPECT_TRUE(then.Connected(1000));
    EXPECT_FALSE(first.Connected(0));
    output.reset();
    capture.Release();
}

TEST_F(WorkerSoundOutputTest, ServerThatNeverAnswersCostsTheCallerNothingAndIsGivenUpOnce) {
    SilentServer server(folder.filePath("native"));
    ASSERT_TRUE(server.Listening());
    ScopedVariable pulse("PULSE_SERVER", ("unix:" + folder.filePath("native")).toLocal8Bit());
    // The client library's cookie goes to the test's folder, not the user's configuration.
    ScopedVariable cookie("PULSE_COOKIE", folder.filePath("cookie").toLocal8Bit());
    StandardErrorCapture capture;
    QElapsedTimer clock;
    clock.start();
    auto output = sound::StartSoundOutput();
    output->ReportProblems();
    for (int i = 0; i < 20; ++i)
        output->Play(BuiltInSamples(move));
    EXPECT_LT(clock.elapsed(), 50) << "starting and asking never wait for the server";

    EXPECT_TRUE(QTest::qWaitFor([&] { return Lines(capture.Peek()) > 0; }, 5000));
    EXPECT_GE(clock.elapsed(), 1000) << "the server was given up before its time";
    clock.restart();
    output->Play(BuiltInSamples(move));
    output.reset();
    EXPECT_LT(clock.elapsed(), 50);
    const std::string text = capture.Release();
    EXPECT_EQ(text, "zorp: the sound server does not answer; playing no sounds\n");
}

TEST_F(WorkerSoundOutputTest, ClosingWhileTheServerNeverAnswersEndsAtOnceAndSaysNothing) {
    SilentServer server(folder.filePath("native"));
    ASSERT_TRUE(server.Listening());
    ScopedVariable pulse("PULSE_SERVER", ("unix:" + folder.filePath("native")).toLocal8Bit());
    ScopedVariable cookie("PULSE_COOKIE", folder.filePath("cookie").toLocal8Bit());
    StandardErrorCapture capture;
    auto output = sound::StartSoundOutput();
    output->ReportProblems();
    output->Play(BuiltInSamples(move));
    QTest::qWait(300);
    QElapsedTimer clock;
    clock.start();
    output.reset();
    EXPECT_LT(clock.elapsed(), 200);
    QTest::qWait(1700);
    EXPECT_EQ(capture.Release(), "");
}

// Real device library, real device: its "file" device writes what it is given to a file.
TEST_F(WorkerSoundOutputTest, WithoutAServerTheSoundDevicePlaysEachSoundWhole) {
    const QString recording = folder.filePath("device.raw");
    QFile config(folder.filePath("asound.conf"));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    // The "file" device writes the raw samples to the recording and passes them on to the null
    // device, which discards them, so no hardware is needed.
    config.write("pcm.null { type null }\n"
                 "pcm.default { type file slave.pcm null format raw file \"" +
                 recording.toLocal8Bit() + "\" }\n");
    // Closing flushes the text to disk before the library opens the file by its path.
    config.close();
    ScopedVariable alsa("ALSA_CONFIG_PATH", config.fileName().toLocal8Bit());
    StandardErrorCapture capture;

    for (Sound sound : {Sound::SoundMove, Sound::SoundSlideRinkel}) {
        const QByteArray wave = media::SoundWave(sound);
        // Before `::` only namespaces and types are looked up, so the loop variable `sound` does
        // not hide the namespace alias.
        const sound::Samples samples = BuiltInSamples(wave);
        ASSERT_FALSE(samples.empty());
        // Without this the first round's recording could satisfy the size check below before the
        // second sound is played.
        QFile::remove(recording);
        {
            // The inner block ends the output before the recording is read, and each round starts
            // a new one.
            auto output = sound::StartSoundOutput();
            output->ReportProblems();
            output->Play(samples);
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return QFileInfo(recording).size() >= qint64(samples.size()); }, 10000));
            // Time for a device that went on writing.
            QTest::qWait(200);
        }
        QFile written(recording);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        // Equality rather than a prefix check: a sound cut short, repeated or followed by padding
        // fails.
        EXPECT_EQ(bytes, QByteArray(reinterpret_cast<const char *>(samples.data()),
                                    qsizetype(samples.size())));
    }
    EXPECT_EQ(capture.Release(), "");
}

} // namespace
