/*
 * Plays each requested sound through the PulseAudio client library, which is opened at run time.
 * The entry function at the end loads the library, tells and waits on its two signals, then hands
 * the thread to one session object. That session runs the library's main loop, and from then on
 * the work happens in callbacks on this same thread, so its members need no lock; only the request
 * queue is shared with other threads. Requests arrive through a wake-up descriptor, become one
 * stream each, and are released when drained or failed.
 */
#include "sound/pulse_playback.h"
#include "sound/run_time_library.h"

#include <pulse/context.h>
#include <pulse/mainloop.h>
#include <pulse/stream.h>

#include <chrono>
#include <list>
#include <sys/time.h>

namespace zorp::sound {

namespace {

// A server that takes the connection but never answers is given up after this.
constexpr long kConnectTimeoutUs = 1500000;
// The latency a sound asks of the server: short, so it is heard soon after its request.
constexpr std::uint32_t kLatencyBytes = kSampleRate / 40;
// Longer than start-up waits for a silent session bus.
constexpr auto kSettleBound = std::chrono::milliseconds(2000);

// This single list is expanded twice, once to declare the pointers and once to look them up, so a
// function newly called through the library struct needs only a line here. The event functions are
// missing because they are reached through the table that pa_mainloop_get_api returns.
#define ZORP_PULSE_FUNCTIONS(X)                                                                    \
    X(pa_mainloop_new)                                                                             \
    X(pa_mainloop_get_api)                                                                         \
    X(pa_mainloop_run)                                                                             \
    X(pa_mainloop_quit)                                                                            \
    X(pa_mainloop_free)                                                                            \
    X(pa_context_new)                                                                              \
    X(pa_context_set_state_callback)                                                               \
    X(pa_context_connect)                                                                          \
    X(pa_context_get_state)                                                                        \
    X(pa_context_disconnect)                                                                       \
    X(pa_context_unref)                                                                            \
    X(pa_stream_new)                                                                               \
    X(pa_stream_set_state_callback)                                                                \
    X(pa_stream_connect_playback)                                                                  \
    X(pa_stream_get_state)                                                                         \
    X(pa_stream_write)                                                                             \
    X(pa_stream_drain)                                                                             \
    X(pa_stream_disconnect)                                                                        \
    X(pa_stream_unref)                                                                             \
    X(pa_operation_unref)

// The client library's functions, looked up at run time so the program does not link it.
struct PulseLibrary {
    ZORP_PULSE_FUNCTIONS(ZORP_DECLARE_FUNCTION)

    bool Load() {
        // Lazily, as a program linked with it would: the library and most of its own are bound
        // at load whatever the flag; the rest (libsndfile, libX11, the codecs) bind their calls
        // when first made, and the start sound comes about 0.2 ms sooner.
        void *library = dlopen("libpulse.so.0", RTLD_LAZY | RTLD_LOCAL);
        // Expands to a chain of && after the null test, so nothing is looked up in a null handle
        // and the first missing function stops the chain, leaving the later pointers null.
        return library != nullptr ZORP_PULSE_FUNCTIONS(ZORP_RESOLVE_FUNCTION);
    }
};

// One connection, from setting up the loop to its end. Callbacks receive the object's address as
// user data, so it can be neither copied nor moved while they are registered.
class PulseSession {
public:
    PulseSession(const PulseLibrary &pa, SoundRequests &requests) : pa_(pa), requests_(requests) {}
    PulseSession(const PulseSession &) = delete;
    PulseSession &operator=(const PulseSession &) = delete;
    ~PulseSession();

    PlaybackEnd Run();

private:
    // The user data of one stream's callbacks. It carries the session because the library hands
    // back only a single pointer.
    struct Playing {
        PulseSession *session;
        Samples samples;
        pa_stream *stream;
    };

    static void OnContextState(pa_context *context, void *self);
    static void OnWake(pa_mainloop_api *, pa_io_event *, int, pa_io_event_flags_t, void *self);
    static void OnTimeout(pa_mainloop_api *, pa_time_event *, const timeval *, void *self);
    static void OnStreamState(pa_stream *stream, void *playing);
    static void OnDrained(pa_stream *stream, int success, void *playing);

    void Start(Samples samples);
    void Finish(Playing *playing);
    void End(PlaybackEnd end);

    const PulseLibrary &pa_;
    SoundRequests &requests_;
    pa_mainloop *loop_ = nullptr;
    pa_mainloop_api *api_ = nullptr;
    pa_context *context_ = nullptr;
    pa_io_event *wake_ = nullptr;
    pa_time_event *timeout_ = nullptr;
    // Decides whether a request is started or queued, and whether a broken connection counts as
    // Lost or as NoServer.
    bool ready_ = false;
    std::vector<Samples> waiting_;
    // A list, because the stream callbacks hold pointers to its elements, which must stay put
    // while others are added or removed.
    std::list<Playing> playing_;
    PlaybackEnd end_ = PlaybackEnd::Stopped;
};

// Early returns release nothing here: the destructor checks each handle and frees what was made.
PlaybackEnd PulseSession::Run() {
    loop_ = pa_.pa_mainloop_new();
    if (loop_ == nullptr)
        return PlaybackEnd::NoServer;
    api_ = pa_.pa_mainloop_get_api(loop_);
    context_ = pa_.pa_context_new(api_, "Zorp!");
    if (context_ == nullptr)
        return PlaybackEnd::NoServer;
    pa_.pa_context_set_state_callback(context_, OnContextState, this);
    // Starting a server of our own would be slow, and not ours to do.
    if (pa_.pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        return PlaybackEnd::NoServer;

    timeval deadline{};
    gettimeofday(&deadline, nullptr);
    // The sum may pass a full second, so it is carried over: 700,000 + 1,500,000 = 2,200,000
    // becomes 2 more seconds and 200,000 microseconds.
    deadline.tv_usec += kConnectTimeoutUs;
    deadline.tv_sec += deadline.tv_usec / 1000000;
    deadline.tv_usec %= 1000000;
    timeout_ = api_->time_new(api_, &deadline, OnTimeout, this);
    // Requests posted before this point are not missed, as the descriptor stays readable while
    // they wait.
    wake_ = api_->io_new(api_, requests_.WakeFd(), PA_IO_EVENT_INPUT, OnWake, this);

    int ignored = 0;
    // Blocks until End asks the loop to quit. The result travels in end_, not in the loop's own
    // return value.
    pa_.pa_mainloop_run(loop_, &ignored);
    return end_;
}

// Goes from the dependent to what it depends on: streams before their context, events and context
// before the loop that serves them. Sounds still playing are cut off here.
PulseSession::~PulseSession() {
    while (!playing_.empty())
        Finish(&playing_.front());
    if (wake_ != nullptr)
        api_->io_free(wake_);
    if (timeout_ != nullptr)
        api_->time_free(timeout_);
    if (context_ != nullptr) {
        // Disconnecting changes the context's state, which would otherwise call back into a
        // session being destroyed.
        pa_.pa_context_set_state_callback(context_, nullptr, nullptr);
        pa_.pa_context_disconnect(context_);
        pa_.pa_context_unref(context_);
    }
    if (loop_ != nullptr)
        pa_.pa_mainloop_free(loop_);
}

void PulseSession::End(PlaybackEnd end) {
    end_ = end;
    // Only a request: the loop stops after the running callback has returned to it.
    pa_.pa_mainloop_quit(loop_, 0);
}

void PulseSession::OnContextState(pa_context *context, void *self) {
    auto &session = *static_cast<PulseSession *>(self);
    switch (session.pa_.pa_context_get_state(context)) {
    case PA_CONTEXT_READY:
        session.ready_ = true;
        // The deadline covers connecting only; left in place it would end a working session. The
        // pointer is cleared so that the destructor does not free the event again.
        session.api_->time_free(session.timeout_);
        session.timeout_ = nullptr;
        for (Samples samples : session.waiting_)
            session.Start(samples);
        session.waiting_.clear();
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        session.End(session.ready_ ? PlaybackEnd::Lost : PlaybackEnd::NoServer);
        break;
    default:
        break;
    }
}

void PulseSession::OnTimeout(pa_mainloop_api *, pa_time_event *, const timeval *, void *self) {
    static_cast<PulseSession *>(self)->End(PlaybackEnd::NoAnswer);
}

void PulseSession::OnWake(pa_mainloop_api *, pa_io_event *, int, pa_io_event_flags_t, void *self) {
    auto &session = *static_cast<PulseSession *>(self);
    // Taking also clears the wake-up, without which the loop would call this again at once. When
    // stopping, what was taken is dropped.
    const std::vector<Samples> taken = session.requests_.Take();
    if (session.requests_.Stopping()) {
        session.End(PlaybackEnd::Stopped);
        return;
    }
    for (Samples samples : taken) {
        if (session.ready_)
            session.Start(samples);
        else
            session.waiting_.push_back(samples);
    }
}

void PulseSession::Start(Samples samples) {
    if (samples.empty())
        return;
    const pa_sample_spec sampleFormat{PA_SAMPLE_U8, kSampleRate, 1};
    pa_stream *stream = pa_.pa_stream_new(context_, "Zorp! sound", &sampleFormat, nullptr);
    if (stream == nullptr)
        return;
    Playing &playing = playing_.emplace_back(Playing{this, samples, stream});
    pa_.pa_stream_set_state_callback(stream, OnStreamState, &playing);
    const std::uint32_t unset = static_cast<std::uint32_t>(-1);
    // Only the second field, the target length, is set; the rest are left to the server. 44,100 /
    // 40 gives 1102 bytes, about 25 ms at one byte per sample.
    const pa_buffer_attr buffer{unset, kLatencyBytes, unset, unset, unset};
    // With PA_STREAM_ADJUST_LATENCY the target length stands for the whole latency, the device's
    // buffer included.
    if (pa_.pa_stream_connect_playback(stream, nullptr, &buffer, PA_STREAM_ADJUST_LATENCY, nullptr,
                                       nullptr) < 0)
        Finish(&playing);
}

void PulseSession::OnStreamState(pa_stream *stream, void *data) {
    auto *playing = static_cast<Playing *>(data);
    const PulseLibrary &pa = playing->session->pa_;
    switch (pa.pa_stream_get_state(stream)) {
    // Without a free callback the library copies the bytes during the call. The sample count
    // serves as the byte count because a sample is one byte.
    case PA_STREAM_READY:
        // The whole sound at once: the server keeps it and plays it to the end on its own.
        pa.pa_stream_write(stream, playing->samples.data(), playing->samples.size(), nullptr, 0,
                           PA_SEEK_RELATIVE);
        // Dropping the reference does not cancel the drain; OnDrained still comes.
        if (pa_operation *drain = pa.pa_stream_drain(stream, OnDrained, playing))
            pa.pa_operation_unref(drain);
        break;
    case PA_STREAM_FAILED:
    case PA_STREAM_TERMINATED:
        playing->session->Finish(playing);
        break;
    default:
        break;
    }
}

// The success flag is ignored, since the stream is finished with either way.
void PulseSession::OnDrained(pa_stream *, int, void *playing) {
    auto *sound = static_cast<Playing *>(playing);
    sound->session->Finish(sound);
}

// The callback is removed first, so that the disconnect cannot lead back here for the same sound.
// The element is erased last, matched by address, and callers must not use the pointer afterwards.
void PulseSession::Finish(Playing *playing) {
    pa_.pa_stream_set_state_callback(playing->stream, nullptr, nullptr);
    pa_.pa_stream_disconnect(playing->stream);
    pa_.pa_stream_unref(playing->stream);
    playing_.remove_if([playing](const Playing &p) { return &p == playing; });
}

} // namespace

PlaybackEnd PlayThroughPulse(SoundRequests &requests, OneShotSignal &loaded,
                             OneShotSignal &settled) {
    PulseLibrary pa;
    const bool found = pa.Load();
    loaded.Tell();
    // Start-up tells at once unless the session bus is silent; then within its bound.
    (void)settled.WaitFor(kSettleBound);
    // Checked after the wait, so that whatever the caller tries next also begins after it.
    if (!found)
        return PlaybackEnd::NoServer;
    // Declared after the library struct and therefore destroyed before it, as its destructor still
    // calls through those pointers.
    PulseSession session(pa, requests);
    return session.Run();
}

} // namespace zorp::sound
