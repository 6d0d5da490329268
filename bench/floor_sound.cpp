// The start sound's floor: a program linked with Qt Widgets, as the game is, and with the sound
// server's client library, that plays the game's start sound on its main thread at once, with
// the game's stream settings, and ends when the server has played it.
#include "media/builtin_media.h"
#include "media/wave_samples.h"
#include "sound/sound_output.h"

#include <QApplication>
#include <pulse/context.h>
#include <pulse/mainloop.h>
#include <pulse/stream.h>

namespace {

struct Player {
    zorp::sound::Samples samples;
    pa_mainloop *loop = nullptr;
    pa_stream *stream = nullptr;
};

void OnDrained(pa_stream *, int, void *player) {
    pa_mainloop_quit(static_cast<Player *>(player)->loop, 0);
}

void OnStreamState(pa_stream *stream, void *data) {
    auto &player = *static_cast<Player *>(data);
    const pa_stream_state_t state = pa_stream_get_state(stream);
    if (state == PA_STREAM_READY) {
        pa_stream_write(stream, player.samples.data(), player.samples.size(), nullptr, 0,
                        PA_SEEK_RELATIVE);
        if (pa_operation *drain = pa_stream_drain(stream, OnDrained, &player))
            pa_operation_unref(drain);
    } else if (state == PA_STREAM_FAILED) {
        pa_mainloop_quit(player.loop, 1);
    }
}

void OnContextState(pa_context *context, void *data) {
    auto &player = *static_cast<Player *>(data);
    const pa_context_state_t state = pa_context_get_state(context);
    if (state == PA_CONTEXT_READY) {
        const pa_sample_spec format{PA_SAMPLE_U8, zorp::sound::kSampleRate, 1};
        player.stream = pa_stream_new(context, "floor sound", &format, nullptr);
        pa_stream_set_state_callback(player.stream, OnStreamState, &player);
        const std::uint32_t unset = static_cast<std::uint32_t>(-1);
        const pa_buffer_attr buffer{unset, zorp::sound::kSampleRate / 40, unset, unset, unset};
        pa_stream_connect_playback(player.stream, nullptr, &buffer, PA_STREAM_ADJUST_LATENCY,
                                   nullptr, nullptr);
    } else if (state == PA_CONTEXT_FAILED || state == PA_CONTEXT_TERMINATED) {
        pa_mainloop_quit(player.loop, 1);
    }
}

} // namespace

int main() {
    const QByteArray wave = zorp::media::SoundWave(zorp::Sound::StartSound);
    Player player;
    player.samples = zorp::media::WaveSamples(zorp::sound::Samples(
        reinterpret_cast<const std::uint8_t *>(wave.constData()), std::size_t(wave.size())));
    player.loop = pa_mainloop_new();
    pa_context *context = pa_context_new(pa_mainloop_get_api(player.loop), "floor sound");
    pa_context_set_state_callback(context, OnContextState, &player);
    if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        return 1;
    int result = 1;
    pa_mainloop_run(player.loop, &result);
    // Qt Widgets is loaded with the program, as in the game; this keeps the link honest.
    return result + (QApplication::instance() != nullptr);
}
