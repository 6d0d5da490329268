/*
 * Checks how a window's rectangle is fitted into a screen's area, using one table of windows,
 * areas and expected results. The rectangle is shifted, not resized, and each direction is handled
 * by itself. The areas include one that does not start at zero, so an answer that used only width
 * and height would fail.
 */
#include "ui/screen_place.h"

#include <gtest/gtest.h>
#include <ostream>

// The test library finds PrintTo through the namespace of its argument, so it has to sit in the
// one QRect belongs to. A failure then reads like "93,121 300x200".
QT_BEGIN_NAMESPACE
void PrintTo(const QRect &rect, std::ostream *out) {
    *out << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height();
}
QT_END_NAMESPACE

namespace zorp::test {
namespace {

using ui::KeptInside;

TEST(KeptInsideTest, KeepsTheDesignedPlaceWhereItFitsElseMovesInNoFurtherThanNeeded) {
    const QRect screen(0, 0, 512, 384);
    // A second screen to the right of the first, with a panel along its top.
    const QRect right(1024, 30, 800, 570);
    struct Case {
        const char *what;
        QRect window;
        QRect area;
        QRect kept;
    };
    // A window 300 wide at x = 300 would end at 600, so it moves to 512 - 300 = 212. On the second
    // screen the limit is 1024 + 800 - 300 = 1524. A window too large for the area is aligned with
    // its left or top edge and sticks out at the other side.
    const Case cases[] = {
        {"fits", {93, 121, 300, 200}, screen, {93, 121, 300, 200}},
        {"fits exactly", {0, 0, 512, 384}, screen, {0, 0, 512, 384}},
        {"touches the far corner", {212, 184, 300, 200}, screen, {212, 184, 300, 200}},
        {"off the right", {300, 100, 300, 200}, screen, {212, 100, 300, 200}},
        {"off the bottom", {93, 300, 300, 200}, screen, {93, 184, 300, 200}},
        {"off the right and the bottom", {93, 121, 474, 361}, screen, {38, 23, 474, 361}},
        {"off the left and the top", {-20, -5, 300, 200}, screen, {0, 0, 300, 200}},
        {"wider than the screen", {93, 121, 600, 200}, screen, {0, 121, 600, 200}},
        {"taller than the screen", {93, 121, 300, 400}, screen, {93, 0, 300, 400}},
        {"larger than the screen", {93, 121, 944, 722}, screen, {0, 0, 944, 722}},
        {"fits on the second screen", {1100, 40, 300, 200}, right, {1100, 40, 300, 200}},
        {"under the panel", {1100, 10, 300, 200}, right, {1100, 30, 300, 200}},
        {"off the second screen's right", {1700, 100, 300, 200}, right, {1524, 100, 300, 200}},
        {"on the first screen, for the second", {93, 121, 300, 200}, right, {1024, 121, 300, 200}},
        {"larger than the second screen", {93, 121, 944, 722}, right, {1024, 30, 944, 722}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(KeptInside(c.window, c.area), c.kept) << c.what;
    }
}

} // namespace
} // namespace zorp::test
