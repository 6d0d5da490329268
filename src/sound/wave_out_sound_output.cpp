// The output on Windows: a worker thread opens a waveOut device per request, so overlapping
// sounds are mixed by the system, and closes each when its buffer is done.
#include "sound/held_problem.h"
#include "sound/sound_output.h"
#include "sound/worker_thread.h"

#include <windows.h>
// After windows.h, whose types it uses.
#include <mmsystem.h>

#include <list>
#include <memory>
#include <mutex>
#include <vector>

namespace zorp::sound {

namespace {

// What the window's thread and the worker share; the worker may outlive the output.
struct WorkerState {
    // Set by a request, a stop and every finished buffer.
    HANDLE wake = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    std::mutex mutex;
    std::vector<Samples> waiting;
    bool stopping = false;
    HeldProblem problem;

    ~WorkerState() { CloseHandle(wake); }
};

struct Playing {
    HWAVEOUT device = nullptr;
    WAVEHDR header{};
};

// Starts one sound; false when the system has no device to play it on.
bool Start(WorkerState &state, Samples samples, std::list<Playing> &playing) {
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 1;
    format.nSamplesPerSec = kSampleRate;
    format.nAvgBytesPerSec = kSampleRate;
    format.nBlockAlign = 1;
    format.wBitsPerSample = 8;
    Playing &sound = playing.emplace_back();
    if (waveOutOpen(&sound.device, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(state.wake), 0,
                    CALLBACK_EVENT) != MMSYSERR_NOERROR) {
        playing.pop_back();
        return false;
    }
    sound.header.lpData = reinterpret_cast<LPSTR>(const_cast<std::uint8_t *>(samples.data()));
    sound.header.dwBufferLength = static_cast<DWORD>(samples.size());
    if (waveOutPrepareHeader(sound.device, &sound.header, sizeof sound.header) !=
            MMSYSERR_NOERROR ||
        waveOutWrite(sound.device, &sound.header, sizeof sound.header) != MMSYSERR_NOERROR) {
        waveOutUnprepareHeader(sound.device, &sound.header, sizeof sound.header);
        waveOutClose(sound.device);
        playing.pop_back();
    }
    return true;
}

void Finish(Playing &sound) {
    waveOutReset(sound.device);
    waveOutUnprepareHeader(sound.device, &sound.header, sizeof sound.header);
    waveOutClose(sound.device);
}

void Work(WorkerState &state) {
    std::list<Playing> playing;
    bool silent = false;
    for (;;) {
        WaitForSingleObject(state.wake, INFINITE);
        std::vector<Samples> taken;
        {
            const std::lock_guard lock(state.mutex);
            if (state.stopping)
                break;
            taken.swap(state.waiting);
        }
        for (Samples samples : taken) {
            if (!silent && !samples.empty() && !Start(state, samples, playing)) {
                silent = true;
                state.problem.Tell("zorp: no sound device; playing no sounds\n");
            }
        }
        playing.remove_if([](Playing &sound) {
            if ((sound.header.dwFlags & WHDR_DONE) == 0)
                return false;
            Finish(sound);
            return true;
        });
    }
    for (Playing &sound : playing)
        Finish(sound);
}

class WaveOutSoundOutput : public SoundOutput {
public:
    WaveOutSoundOutput()
        : state_(std::make_shared<WorkerState>()), worker_([state = state_] { Work(*state); }) {}

    // Asks the worker to return; worker_, which ends after this, waits for it a little.
    ~WaveOutSoundOutput() override {
        {
            const std::lock_guard lock(state_->mutex);
            state_->stopping = true;
        }
        SetEvent(state_->wake);
    }

    void Play(Samples samples) override {
        {
            const std::lock_guard lock(state_->mutex);
            state_->waiting.push_back(samples);
        }
        SetEvent(state_->wake);
    }

    void ReportProblems() override { state_->problem.StartTelling(); }

private:
    std::shared_ptr<WorkerState> state_;
    WorkerThread worker_;
};

} // namespace

// Windows' own output is part of the system, loaded with the program, and reads no
// environment that start-up changes: it has no library to wait for and connects at once.
std::unique_ptr<SoundOutput> StartSoundOutput(ConnectWhen /*connect*/) {
    return std::make_unique<WaveOutSoundOutput>();
}

} // namespace zorp::sound
