// Plays every built-in sound through the real player into a private audio server and
// checks from a recording that each came out whole.
//
// The server is Debian's pulseaudio with a null sink, run by this test in a temporary
// folder of its own (XDG_RUNTIME_DIR, and HOME for its cookie), so it never meets a user's
// server. As root it runs in user mode all the same, with a warning. An idle null sink's
// monitor drops the first second, so a silent pacat stream keeps the sink busy while
// parecord records the monitor.
#include "media/builtin_media.h"
#include "media/sound_player.h"
#include "media/wave_samples.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sys/prctl.h>
#include <vector>

namespace {

using zorp::Sound;
namespace media = zorp::media;

constexpr int kRate = 44100;
constexpr const char *kSink = "zorp_test";

// The private server, up for the whole run, or the reason it is not.
struct AudioServer {
    QTemporaryDir folder;
    QProcess daemon;
    QProcess keepBusy;
    QString failure;
    std::unique_ptr<media::SoundPlayer> player;

    QString Socket() const { return folder.filePath("pulse/native"); }
};

AudioServer *server = nullptr;

// The helpers end with this test even when it crashes.
void EndWithParent(QProcess &process) {
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

bool Installed(const char *program) {
    return !QStandardPaths::findExecutable(program).isEmpty();
}

// Starts the server and the silent stream; returns why it could not.
QString StartServer(AudioServer &s) {
    for (const char *program : {"pulseaudio", "pacat", "parecord", "pactl"})
        if (!Installed(program))
            return QString("%1 is not installed (Debian: pulseaudio, pulseaudio-utils)")
                .arg(program);
    if (!s.folder.isValid())
        return "no temporary folder";
    QFile::setPermissions(s.folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", s.folder.path());
    env.insert("XDG_RUNTIME_DIR", s.folder.path());
    s.daemon.setProcessEnvironment(env);
    EndWithParent(s.daemon);
    s.daemon.setProcessChannelMode(QProcess::MergedChannels);
    s.daemon.setStandardOutputFile(s.folder.filePath("pulseaudio.log"));
    s.daemon.start("pulseaudio",
                   {"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                    "--disable-shm=yes", QString("--load=module-null-sink sink_name=%1").arg(kSink),
                    "--load=module-native-protocol-unix auth-anonymous=1"});
    if (!s.daemon.waitForStarted(5000))
        return "pulseaudio did not start";
    bool ready = false;
    for (int i = 0; i < 100 && !ready; ++i) {
        QTest::qWait(50);
        if (s.daemon.state() != QProcess::Running)
            break;
        QProcess info;
        info.start("pactl", {"info"});
        ready = info.waitForFinished(2000) && info.exitCode() == 0;
    }
    if (!ready) {
        QFile log(s.folder.filePath("pulseaudio.log"));
        log.open(QIODevice::ReadOnly);
        return "pulseaudio did not come up: " + QString::fromLocal8Bit(log.readAll()).trimmed();
    }
    s.keepBusy.setStandardInputFile("/dev/zero");
    EndWithParent(s.keepBusy);
    // With a long buffer on the silent stream the null sink mixes in large blocks, and a new
    // stream is heard only up to two seconds late.
    s.keepBusy.start(
        "pacat", {"--playback", "--raw", "--latency-msec=20", QString("--device=%1").arg(kSink)});
    if (!s.keepBusy.waitForStarted(5000))
        return "pacat did not start";
    // Lets the sink settle on the silent stream's short latency.
    QTest::qWait(1000);
    return {};
}

// The loudest sample of each 10 ms, in 16-bit units.
std::vector<int> Envelope(const std::vector<int> &samples) {
    constexpr std::size_t kWindow = kRate / 100;
    std::vector<int> envelope;
    for (std::size_t i = 0; i < samples.size(); i += kWindow) {
        int peak = 0;
        for (std::size_t j = i; j < std::min(samples.size(), i + kWindow); ++j)
            peak = std::max(peak, std::abs(samples[j]));
        envelope.push_back(peak);
    }
    return envelope;
}

// Where a sound is audible, and where it is loudest, in windows of the envelope.
struct Shape {
    int first = -1;
    int last = -1;
    int loudest = -1;
    int peak = 0;
};

Shape ShapeOf(const std::vector<int> &envelope) {
    // A little more than one step of an 8-bit sample.
    constexpr int kAudible = 384;
    Shape shape;
    for (int i = 0; i < static_cast<int>(envelope.size()); ++i) {
        if (envelope[i] < kAudible)
            continue;
        if (shape.first < 0)
            shape.first = i;
        shape.last = i;
        if (envelope[i] > shape.peak) {
            shape.peak = envelope[i];
            shape.loudest = i;
        }
    }
    return shape;
}

std::vector<int> WaveAs16Bit(Sound sound) {
    const QByteArray samples = media::WaveSamples(media::SoundWave(sound));
    std::vector<int> out;
    for (char c : samples)
        out.push_back((static_cast<unsigned char>(c) - 128) * 256);
    return out;
}

std::vector<int> ReadRecording(const QString &path) {
    QFile file(path);
    std::vector<int> out;
    if (!file.open(QIODevice::ReadOnly))
        return out;
    const QByteArray raw = file.readAll();
    for (qsizetype i = 0; i + 1 < raw.size(); i += 2)
        out.push_back(static_cast<qint16>(static_cast<unsigned char>(raw[i]) |
                                          static_cast<unsigned char>(raw[i + 1]) << 8));
    return out;
}

struct SoundCase {
    Sound sound;
    const char *name;
};

// What the sink's monitor heard while `play` ran and for `lengthMs` after, in 16-bit units.
std::vector<int> Record(const QString &name, const std::function<void()> &play, int lengthMs) {
    const QString recording = server->folder.filePath(name + ".raw");
    QProcess record;
    EndWithParent(record);
    record.start("parecord", {"--raw", QString("--device=%1.monitor").arg(kSink), "--format=s16le",
                              "--rate=44100", "--channels=1", "--latency-msec=10", recording});
    EXPECT_TRUE(record.waitForStarted(5000));
    // parecord takes a while before its first samples arrive.
    QTest::qWait(1000);
    play();
    QTest::qWait(lengthMs + 1000);
    record.terminate();
    EXPECT_TRUE(record.waitForFinished(5000));
    return ReadRecording(recording);
}

int LengthMs(const std::vector<int> &wave) {
    return static_cast<int>(wave.size() * 1000 / kRate);
}

double Energy(const std::vector<int> &samples) {
    double sum = 0;
    for (int sample : samples)
        sum += double(sample) * sample;
    return sum;
}

class SoundOutputTest : public testing::TestWithParam<SoundCase> {};

TEST_P(SoundOutputTest, WholeSoundComesOut) {
    if (!server->failure.isEmpty())
        GTEST_SKIP() << "no private audio server: " << server->failure.toStdString();
    media::SoundPlayer &player = *server->player;

    const std::vector<int> wave = WaveAs16Bit(GetParam().sound);
    ASSERT_FALSE(wave.empty());
    const std::vector<int> recording = Record(
        GetParam().name, [&] { player.Play(GetParam().sound); }, LengthMs(wave));

    const Shape expected = ShapeOf(Envelope(wave));
    const Shape heard = ShapeOf(Envelope(recording));
    ASSERT_GE(heard.first, 0) << "nothing came out";
    ASSERT_GT(heard.first, 0) << "the recording began after the sound";
    // In windows of 10 ms: the audible stretch as long as the wave's, the loudest moment
    // at the same distance from the start, and as loud.
    EXPECT_NEAR(heard.last - heard.first, expected.last - expected.first, 2);
    EXPECT_NEAR(heard.loudest - heard.first, expected.loudest - expected.first, 2);
    EXPECT_GE(heard.peak, expected.peak * 9 / 10);
}

// As in a slide that pushes a piece off: the clatter goes on while the next sound starts,
// and both are heard whole.
TEST(OverlappingSoundsTest, ASoundStartedDuringAnotherIsMixedInAndNeitherIsCut) {
    if (!server->failure.isEmpty())
        GTEST_SKIP() << "no private audio server: " << server->failure.toStdString();
    media::SoundPlayer &player = *server->player;
    const std::vector<int> rinkel = WaveAs16Bit(Sound::SoundSlideRinkel);
    const std::vector<int> slide = WaveAs16Bit(Sound::SoundSlide);
    constexpr int kGapMs = 100;
    const std::vector<int> recording = Record(
        "overlap",
        [&] {
            player.Play(Sound::SoundSlideRinkel);
            QTest::qWait(kGapMs);
            player.Play(Sound::SoundSlide);
        },
        LengthMs(rinkel));

    const Shape expected = ShapeOf(Envelope(rinkel));
    const Shape heard = ShapeOf(Envelope(recording));
    ASSERT_GT(heard.first, 0);
    // The clatter runs to its end: neither cut by the slide nor waiting for it.
    EXPECT_NEAR(heard.last - heard.first, expected.last - expected.first, 3);
    // Both sounds' energy is there. Mixed, the two waves add and partly cancel where they
    // meet (seen: 96 % of the sum), so half the slide's energy is the mark; the clatter alone
    // stays well below it.
    const double heardEnergy = Energy(recording);
    EXPECT_GE(heardEnergy, Energy(rinkel) + 0.5 * Energy(slide))
        << Energy(rinkel) << " + " << Energy(slide);
    EXPECT_LE(heardEnergy, 1.2 * (Energy(rinkel) + Energy(slide)));
}

INSTANTIATE_TEST_SUITE_P(BuiltIn, SoundOutputTest,
                         testing::Values(SoundCase{Sound::StartSound, "start"},
                                         SoundCase{Sound::SoundMove, "move"},
                                         SoundCase{Sound::SoundSlide, "slide"},
                                         SoundCase{Sound::SoundSlideRinkel, "rinkel"}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    // The player must find the private server from its first look at the devices, so the
    // environment is set before anything of Qt's starts.
    auto audio = std::make_unique<AudioServer>();
    qputenv("XDG_RUNTIME_DIR", audio->folder.path().toLocal8Bit());
    qputenv("PULSE_SERVER", ("unix:" + audio->Socket()).toLocal8Bit());
    // The clients' cookie too, which would otherwise go into the user's own configuration.
    qputenv("PULSE_COOKIE", audio->folder.filePath("client-cookie").toLocal8Bit());
    QGuiApplication app(argc, argv);
    server = audio.get();
    // Test discovery only lists the tests; it needs no server.
    const bool listing = testing::GTEST_FLAG(list_tests);
    if (!listing)
        server->failure = StartServer(*server);
    if (server->failure.isEmpty() && !listing)
        server->player = std::make_unique<media::SoundPlayer>();
    const int result = RUN_ALL_TESTS();
    // Sounds still playing end with the player, before the server goes.
    server->player.reset();
    server->keepBusy.kill();
    server->keepBusy.waitForFinished();
    server->daemon.terminate();
    if (!server->daemon.waitForFinished(3000)) {
        server->daemon.kill();
        server->daemon.waitForFinished();
    }
    return result;
}
