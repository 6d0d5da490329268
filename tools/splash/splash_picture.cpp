// Draws the splash window's picture at one scale and writes its pixels, row by row, as 32-bit
// words 0xffRRGGBB in the machine's byte order (QImage::Format_RGB32), with nothing else: the
// window takes them as they are, with no picture reader to load before it is drawn.
//   zorp_splash_picture FONTS_CONF SCALE OUTPUT
// The fonts come from the folders FONTS_CONF names and nowhere else, and every setting that
// changes how text is drawn is fixed here or there, so the same fonts give the same bytes.
#include "splash_drawing.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void FixEnvironment(const char *fontsConf, const char *scale) {
    for (const char *name :
         {"QT_SCREEN_SCALE_FACTORS", "QT_ENABLE_HIGHDPI_SCALING", "QT_SCALE_FACTOR_ROUNDING_POLICY",
          "QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE", "QT_FONT_DPI", "FONTCONFIG_PATH",
          "FONTCONFIG_SYSROOT"})
        ::unsetenv(name);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("FONTCONFIG_FILE", fontsConf, 1);
    // The size of a point as an X server without settings has it.
    ::setenv("QT_FONT_DPI", "96", 1);
    ::setenv("QT_SCALE_FACTOR", scale, 1);
}

} // namespace

int main(int argc, char *argv[]) {
    if (argc != 4) {
        std::fputs("usage: zorp_splash_picture FONTS_CONF SCALE OUTPUT\n", stderr);
        return 2;
    }
    FixEnvironment(argv[1], argv[2]);
    // Without a runtime folder the toolkit makes /tmp/runtime-<user> and leaves it behind.
    QTemporaryDir runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtime.isValid()) {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    }
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    zorp::tools::SplashDrawing drawing;
    const QImage picture = drawing.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QFile output(QString::fromLocal8Bit(argv[3]));
    const auto bytes = static_cast<qint64>(picture.sizeInBytes());
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        output.write(reinterpret_cast<const char *>(picture.constBits()), bytes) != bytes ||
        !output.flush()) {
        std::fprintf(stderr, "zorp_splash_picture: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
