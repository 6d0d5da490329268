#include "ui/board/image_control_widget.h"

#include <QApplication>
#include <QPixmap>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

namespace zorp::test {
namespace {

using ui::ImageControlWidget;

bool NearBlack(const QColor &colour) {
    return colour.red() <= 40 && colour.green() <= 40 && colour.blue() <= 40;
}

bool NearWhite(const QColor &colour) {
    return colour.red() >= 215 && colour.green() >= 215 && colour.blue() >= 215;
}

struct Colour {
    const char *name;
    QColor colour;
};

// A target of one plain colour, focused with its frame shown, in a window of its own.
class FocusFrameContrastTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_.resize(120, 100);
        target_ = new ImageControlWidget(&window_);
        target_->setGeometry(10, 10, 32, 32);
        target_->setFocusPolicy(Qt::TabFocus);
        window_.show();
        window_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    }

    // The target as drawn, in device pixels.
    QImage Drawn(const QColor &picture, const QColor &font, bool focused) {
        QPixmap plain(32, 32);
        plain.fill(picture);
        target_->SetPicture(plain);
        target_->SetFocusFrameColour(font);
        target_->SetFocusFrameShown(focused);
        target_->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(target_->hasFocus());
        return target_->grab().toImage();
    }

    QWidget window_;
    ImageControlWidget *target_ = nullptr;
};

// Whatever the picture and the font colour, each side of the frame has near-black and
// near-white pixels, so it can be told from the picture; the font colour runs just inside.
TEST_F(FocusFrameContrastTest, EachSideShowsBlackAndWhiteOnAnyPictureInAnyFontColour) {
    const std::vector<Colour> colours = {{"white", Qt::white},
                                         {"yellow", QColor(255, 255, 0)},
                                         {"blue", QColor(0, 0, 255)},
                                         {"black", Qt::black}};
    const double ratio = target_->devicePixelRatioF();
    const int line = static_cast<int>(std::lround(2 * ratio));
    const int inner = std::max(1, static_cast<int>(std::lround(ratio)));
    for (const Colour &picture : colours) {
        for (const Colour &font : colours) {
            SCOPED_TRACE(std::string(picture.name) + " picture, " + font.name + " font");
            const QImage framed = Drawn(picture.colour, font.colour, true);
            const int width = framed.width();
            const int height = framed.height();
            ASSERT_GT(width, 4 * (line + inner));
            // The sides' bands, each from its outer edge inwards, the corners left out.
            struct Side {
                const char *name;
                QRect band;
                QRect inside;
            };
            const Side sides[] = {
                {"top",
                 {line, 0, width - 2 * line, line},
                 {2 * line, line, width - 4 * line, inner}},
                {"bottom",
                 {line, height - line, width - 2 * line, line},
                 {2 * line, height - line - inner, width - 4 * line, inner}},
                {"left",
                 {0, line, line, height - 2 * line},
                 {line, 2 * line, inner, height - 4 * line}},
                {"right",
                 {width - line, line, line, height - 2 * line},
                 {width - line - inner, 2 * line, inner, height - 4 * line}},
            };
            for (const Side &side : sides) {
                int black = 0;
                int white = 0;
                for (int x = side.band.left(); x <= side.band.right(); ++x) {
                    for (int y = side.band.top(); y <= side.band.bottom(); ++y) {
                        black += NearBlack(framed.pixelColor(x, y)) ? 1 : 0;
                        white += NearWhite(framed.pixelColor(x, y)) ? 1 : 0;
                    }
                }
                EXPECT_GT(black, 0) << side.name;
                EXPECT_GT(white, 0) << side.name;
                // Dashes, not a line of one colour with a speck of the other.
                EXPECT_GT(std::min(black, white), side.band.width() * side.band.height() / 4)
                    << side.name;
                for (int x = side.inside.left(); x <= side.inside.right(); ++x) {
                    for (int y = side.inside.top(); y <= side.inside.bottom(); ++y) {
                        ASSERT_EQ(framed.pixelColor(x, y), font.colour)
                            << side.name << " " << x << "," << y;
                    }
                }
            }
            // Inside the frame the picture is as it was.
            const int edge = line + inner;
            const QImage plain = Drawn(picture.colour, font.colour, false);
            EXPECT_EQ(framed.copy(edge, edge, width - 2 * edge, height - 2 * edge),
                      plain.copy(edge, edge, width - 2 * edge, height - 2 * edge));
        }
    }
}

} // namespace
} // namespace zorp::test
