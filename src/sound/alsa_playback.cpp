#include "sound/alsa_playback.h"
#include "sound/run_time_library.h"
#include "thread/sized_thread.h"

#include <alsa/asoundlib.h>

#include <memory>
#include <poll.h>
#include <system_error>

namespace zorp::sound {

namespace {

// What the device keeps queued, in microseconds.
constexpr unsigned kLatencyUs = 100000;
// Room for the device library's plugins, whatever the stack limit.
constexpr std::size_t kPlayStack = 512 * 1024;

#define ZORP_ALSA_FUNCTIONS(X)                                                                     \
    X(snd_pcm_open)                                                                                \
    X(snd_pcm_nonblock)                                                                            \
    X(snd_pcm_set_params)                                                                          \
    X(snd_pcm_writei)                                                                              \
    X(snd_pcm_recover)                                                                             \
    X(snd_pcm_drain)                                                                               \
    X(snd_pcm_close)                                                                               \
    X(snd_lib_error_set_handler)

// The library's own messages would add to the one line the game gives when it is silent.
void Quiet(const char *, int, const char *, int, const char *, ...) {}

// The device library's functions, looked up at run time like the sound server's.
struct AlsaLibrary {
    ZORP_ALSA_FUNCTIONS(ZORP_DECLARE_FUNCTION)

    bool Load() {
        void *library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr || !(true ZORP_ALSA_FUNCTIONS(ZORP_RESOLVE_FUNCTION)))
            return false;
        snd_lib_error_set_handler(Quiet);
        return true;
    }

    // The default device set up for the sounds' format, or null. Opened without waiting, so
    // a device in use fails instead of blocking.
    snd_pcm_t *Open() const {
        snd_pcm_t *pcm = nullptr;
        if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0)
            return nullptr;
        if (snd_pcm_nonblock(pcm, 0) < 0 ||
            snd_pcm_set_params(pcm, SND_PCM_FORMAT_U8, SND_PCM_ACCESS_RW_INTERLEAVED, 1,
                               kSampleRate, 1, kLatencyUs) < 0) {
            snd_pcm_close(pcm);
            return nullptr;
        }
        return pcm;
    }
};

// One sound to its end on a thread of its own; the device's own waits pace it.
void PlayWhole(std::shared_ptr<const AlsaLibrary> alsa, Samples samples) {
    snd_pcm_t *pcm = alsa->Open();
    if (pcm == nullptr)
        return;
    while (!samples.empty()) {
        snd_pcm_sframes_t written = alsa->snd_pcm_writei(pcm, samples.data(), samples.size());
        if (written < 0)
            written = alsa->snd_pcm_recover(pcm, static_cast<int>(written), 1);
        if (written < 0)
            break;
        samples = samples.subspan(static_cast<std::size_t>(written));
    }
    alsa->snd_pcm_drain(pcm);
    alsa->snd_pcm_close(pcm);
}

} // namespace

PlaybackEnd PlayThroughAlsa(SoundRequests &requests) {
    auto alsa = std::make_shared<AlsaLibrary>();
    if (!alsa->Load())
        return PlaybackEnd::NoServer;
    // A first look, so that a missing device is known at once rather than at every sound.
    snd_pcm_t *probe = alsa->Open();
    if (probe == nullptr)
        return PlaybackEnd::NoServer;
    alsa->snd_pcm_close(probe);

    pollfd wake{requests.WakeFd(), POLLIN, 0};
    for (;;) {
        if (poll(&wake, 1, -1) < 0)
            continue;
        const std::vector<Samples> taken = requests.Take();
        if (requests.Stopping())
            return PlaybackEnd::Stopped;
        for (Samples samples : taken) {
            if (samples.empty())
                continue;
            // A sound that cannot have a thread is not heard.
            try {
                thread::SizedThread(kPlayStack, [alsa, samples] {
                    PlayWhole(alsa, samples);
                }).detach();
            } catch (const std::system_error &) {
            }
        }
    }
}

} // namespace zorp::sound
