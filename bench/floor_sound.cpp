// The start sound's floor: a program linked with Qt Widgets, as the game is, that plays the
// game's start sound on its main thread at once, with the game's stream settings, and ends when
// the server has played it. Built twice: linked with the sound server's client library, which
// the dynamic loader maps before main(), and with FLOOR_SOUND_AT_RUN_TIME, which opens it with
// dlopen first thing in main(), with the game's flags, as a program must that starts without it.
#include "media/builtin_media.h"
#include "media/wave_samples.h"
#include "sound/run_time_library.h"
#include "sound/sound_output.h"

#include <QWidget>
#include <pulse/context.h>
#include <pulse/mainloop.h>
#include <pulse/stream.h>

namespace {

#define FLOOR_PULSE_FUNCTIONS(X)                                                                   \
    X(pa_mainloop_new)                                                                             \
    X(pa_mainloop_get_api)                                                                         \
    X(pa_mainloop_run)                                                                             \
    X(pa_mainloop_quit)                                                                            \
    X(pa_context_new)                                                                              \
    X(pa_context_set_state_callback)                                                               \
    X(pa_context_connect)                                                                          \
    X(pa_context_get_state)                                                                        \
    X(pa_stream_new)                                                                               \
    X(pa_stream_set_state_callback)                                                                \
    X(pa_stream_connect_playback)                                                                  \
    X(pa_stream_get_state)                                                                         \
    X(pa_stream_write)                                                                             \
    X(pa_stream_drain)                                                                             \
    X(pa_operation_unref)

struct Pulse {
    FLOOR_PULSE_FUNCTIONS(ZORP_DECLARE_FUNCTION)

    bool Load() {
#ifdef FLOOR_SOUND_AT_RUN_TIME
        void *library = dlopen("libpulse.so.0", RTLD_LAZY | RTLD_LOCAL);
        return library != nullptr FLOOR_PULSE_FUNCTIONS(ZORP_RESOLVE_FUNCTION);
#else
#define FLOOR_LINKED_FUNCTION(name) name = &::name;
        FLOOR_PULSE_FUNCTIONS(FLOOR_LINKED_FUNCTION)
        return true;
#endif
    }
};

Pulse pa;

struct Player {
    zorp::sound::Samples samples;
    pa_mainloop *loop = nullptr;
    pa_stream *stream = nullptr;
};

void OnDrained(pa_stream *, int, void *player) {
    pa.pa_mainloop_quit(static_cast<Player *>(player)->loop, 0);
}

void OnStreamState(pa_stream *stream, void *data) {
    auto &player = *static_cast<Player *>(data);
    const pa_stream_state_t state = pa.pa_stream_get_state(stream);
    if (state == PA_STREAM_READY) {
        pa.pa_stream_write(stream, player.samples.data(), player.samples.size(), nullptr, 0,
                           PA_SEEK_RELATIVE);
        if (pa_operation *drain = pa.pa_stream_drain(stream, OnDrained, &player))
            pa.pa_operation_unref(drain);
    } else if (state == PA_STREAM_FAILED) {
        pa.pa_mainloop_quit(player.loop, 1);
    }
}

void OnContextState(pa_context *context, void *data) {
    auto &player = *static_cast<Player *>(data);
    const pa_context_state_t state = pa.pa_context_get_state(context);
    if (state == PA_CONTEXT_READY) {
        const pa_sample_spec format{PA_SAMPLE_U8, zorp::sound::kSampleRate, 1};
        player.stream = pa.pa_stream_new(context, "floor sound", &format, nullptr);
        pa.pa_stream_set_state_callback(player.stream, OnStreamState, &player);
        const std::uint32_t unset = static_cast<std::uint32_t>(-1);
        const pa_buffer_attr buffer{unset, zorp::sound::kSampleRate / 40, unset, unset, unset};
        pa.pa_stream_connect_playback(player.stream, nullptr, &buffer, PA_STREAM_ADJUST_LATENCY,
                                      nullptr, nullptr);
    } else if (state == PA_CONTEXT_FAILED || state == PA_CONTEXT_TERMINATED) {
        pa.pa_mainloop_quit(player.loop, 1);
    }
}

} // namespace

int main() {
    if (!pa.Load())
        return 1;
    const QByteArray wave = zorp::media::SoundWave(zorp::Sound::StartSound);
    Player player;
    player.samples = zorp::media::WaveSamples(zorp::sound::Samples(
        reinterpret_cast<const std::uint8_t *>(wave.constData()), std::size_t(wave.size())));
    player.loop = pa.pa_mainloop_new();
    pa_context *context = pa.pa_context_new(pa.pa_mainloop_get_api(player.loop), "floor sound");
    pa.pa_context_set_state_callback(context, OnContextState, &player);
    if (pa.pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        return 1;
    int result = 1;
    pa.pa_mainloop_run(player.loop, &result);
    // Qt Widgets is loaded with the program, as in the game: a symbol of its own read here keeps
    // the linker from dropping it as unneeded (QApplication::instance() is Qt Core's).
    return result + (QWidget::staticMetaObject.className()[0] == '\0');
}
