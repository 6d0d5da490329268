#include "sound_player.h"

#include "builtin_media.h"
#include "wave_samples.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <QTimer>

#include <array>
#include <cstdio>
#include <memory>

namespace zorp::media {

namespace {

constexpr int kRate = 44100;
// What the sink keeps queued; small, so a sound starts soon after its request.
constexpr qsizetype kSinkBuffer = kRate / 10;
// Time left to the audio server after the last samples were handed over.
constexpr int kTailMs = 300;

} // namespace

struct SoundPlayer::Impl {
    std::array<QByteArray, 4> samples;
    QAudioFormat format;
    bool complained = false;

    // One line on standard error for the whole run; the game goes on in silence.
    void Complain(const char *why) {
        if (complained)
            return;
        complained = true;
        std::fprintf(stderr, "zorp: %s; playing no sounds\n", why);
    }
};

SoundPlayer::SoundPlayer(QObject *parent) : QObject(parent), impl_(std::make_unique<Impl>()) {
    for (Sound sound :
         {Sound::StartSound, Sound::SoundMove, Sound::SoundSlide, Sound::SoundSlideRinkel})
        impl_->samples[static_cast<std::size_t>(sound)] = WaveSamples(SoundWave(sound));
    impl_->format.setSampleRate(kRate);
    impl_->format.setChannelCount(1);
    impl_->format.setSampleFormat(QAudioFormat::UInt8);

    // The first look at the devices starts the audio backend, which reports a missing sound
    // server on its own; our one line in Play says it instead.
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    QMediaDevices::defaultAudioOutput();
    qInstallMessageHandler(previous);
}

SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::Play(Sound sound) {
    const QByteArray &samples = impl_->samples[static_cast<std::size_t>(sound)];
    if (samples.isEmpty())
        return;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        impl_->Complain("no audio output");
        return;
    }

    // A sink of its own per request, so a sound may overlap the one before it.
    auto *sink = new QAudioSink(device, impl_->format, this);
    sink->setBufferSize(kSinkBuffer);
    auto *buffer = new QBuffer(sink);
    buffer->setData(samples);
    buffer->open(QIODevice::ReadOnly);
    const qint64 lengthUs = samples.size() * qint64(1000000) / kRate;

    auto ending = std::make_shared<bool>(false);
    connect(sink, &QAudioSink::stateChanged, sink,
            [this, sink, lengthUs, ending](QAudio::State state) {
                if (*ending)
                    return;
                if (state == QAudio::IdleState) {
                    // The sink goes idle once it has handed over the last samples, while the
                    // server still plays them; closing it now would cut the end of the sound.
                    *ending = true;
                    const qint64 leftUs = qMax<qint64>(0, lengthUs - sink->processedUSecs());
                    QTimer::singleShot(int(leftUs / 1000) + kTailMs, sink, &QObject::deleteLater);
                } else if (state == QAudio::StoppedState) {
                    *ending = true;
                    if (sink->error() != QAudio::NoError)
                        impl_->Complain("a sound cannot be played");
                    sink->deleteLater();
                }
            });
    sink->start(buffer);
}

} // namespace zorp::media
