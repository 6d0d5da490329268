// Runs the media and sound tests inside a QApplication; discovery runs this at build time with no
// display, hence the offscreen platform.
#include "../private_runtime_folder.h"

#include <QApplication>
#include <QDir>
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // These tests play into an audio server and a sound device that do not exist, so they
    // stay silent wherever they run; the real output has its own test.
    qputenv("PULSE_SERVER", QDir::temp().filePath("zorp-no-audio-server").toUtf8());
    qputenv("ALSA_CONFIG_PATH", ZORP_NO_SOUND_DEVICE_CONF);
    testing::InitGoogleTest(&argc, argv);
    PrivateRuntimeFolder runtime;
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
