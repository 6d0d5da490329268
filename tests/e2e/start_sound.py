"""The start sound of the real program, heard at a private sound server: whole, and once.

The sound is asked for by the start-up sequence before the windows are built, not by the
window itself, so this is where a start without it, or with it twice, would show. The server is pulseaudio with
a null sink in a folder of its own; a silent stream keeps the sink running (an idle null
sink's monitor drops its first second) while parecord records the monitor.
"""

import os
import shutil
import subprocess
import time
import wave

from xvfb_server import die_with_parent, end_process
from zorp_player import MAIN_TITLE, CheckFailed, ZorpSession, run

RATE = 44100
# A little more than one step of an 8-bit sample, in 16-bit units.
AUDIBLE = 384
WINDOW = RATE // 100


def envelope(samples):
    """The loudest sample of each 10 ms."""
    return [max(abs(s) for s in samples[i:i + WINDOW]) for i in range(0, len(samples), WINDOW)]


def audible_stretch(samples):
    loud = [i for i, peak in enumerate(envelope(samples)) if peak >= AUDIBLE]
    return (loud[0], loud[-1]) if loud else None


def wave_as_16_bit(path):
    with wave.open(path, "rb") as sound:
        return [(byte - 128) * 256 for byte in sound.readframes(sound.getnframes())]


def recording_as_16_bit(path):
    with open(path, "rb") as raw:
        data = raw.read()
    return [int.from_bytes(data[i:i + 2], "little", signed=True)
            for i in range(0, len(data) - 1, 2)]


class SoundServer:
    def __init__(self, folder):
        for program in ("pulseaudio", "pacat", "parecord", "pactl"):
            if shutil.which(program) is None:
                raise CheckFailed("%s is not installed (pulseaudio, pulseaudio-utils)" % program)
        os.makedirs(folder, mode=0o700)
        self.socket = os.path.join(folder, "pulse", "native")
        self.env = dict(os.environ, HOME=folder, XDG_RUNTIME_DIR=folder,
                        PULSE_SERVER="unix:" + self.socket)
        self.processes = []
        self._start(["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1",
                     "--use-pid-file=no", "--disable-shm=yes",
                     "--load=module-null-sink sink_name=zorp_e2e",
                     "--load=module-native-protocol-unix auth-anonymous=1"])
        deadline = time.monotonic() + 10
        while subprocess.run(["pactl", "info"], env=self.env, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL).returncode != 0:
            if time.monotonic() > deadline:
                raise CheckFailed("the private sound server did not come up")
            time.sleep(0.05)
        with open(os.devnull, "rb") as silence:
            self._start(["pacat", "--playback", "--raw", "--latency-msec=20",
                         "--device=zorp_e2e", "/dev/zero"], stdin=silence)
        time.sleep(1)

    def _start(self, command, stdin=subprocess.DEVNULL):
        self.processes.append(subprocess.Popen(command, env=self.env, stdin=stdin,
                                               stdout=subprocess.DEVNULL,
                                               stderr=subprocess.DEVNULL,
                                               preexec_fn=die_with_parent))

    def record(self, path):
        recorder = subprocess.Popen(
            ["parecord", "--raw", "--device=zorp_e2e.monitor", "--format=s16le", "--rate=44100",
             "--channels=1", "--latency-msec=10", path], env=self.env,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, preexec_fn=die_with_parent)
        self.processes.append(recorder)
        # parecord takes a while before its first samples arrive.
        time.sleep(1)
        return recorder

    def stop(self):
        for process in reversed(self.processes):
            end_process(process)


def scenario(arguments):
    with ZorpSession(arguments.program, "start-sound") as session:
        sound = SoundServer(os.path.join(session.work, "sound"))
        try:
            recording = os.path.join(session.work, "start.raw")
            recorder = sound.record(recording)
            session.env["PULSE_SERVER"] = sound.env["PULSE_SERVER"]
            session.start()
            session.check(session.visible_windows(MAIN_TITLE) != [], "the main window is up")
            expected = wave_as_16_bit(os.path.join(arguments.media, "start.wav"))
            # The whole sound, and a little more for a second one that would follow it.
            time.sleep(len(expected) / RATE + 1.5)
            recorder.terminate()
            recorder.wait(timeout=5)
        finally:
            sound.stop()

        heard = audible_stretch(recording_as_16_bit(recording))
        wanted = audible_stretch(expected)
        session.check(heard is not None, "the start sound was heard")
        session.check(heard[0] > 0, "the recording began before the sound")
        # In windows of 10 ms: as long as the wave's audible stretch, so neither cut short
        # nor played a second time a little later.
        session.check(abs((heard[1] - heard[0]) - (wanted[1] - wanted[0])) <= 3,
                      "heard for %d windows of 10 ms, the wave is audible for %d"
                      % (heard[1] - heard[0], wanted[1] - wanted[0]))


if __name__ == "__main__":
    run(scenario)
