/*
 * Puts the Wayland frame on a small fixed-size window and checks its layout, what mouse clicks on
 * it do, its system menu and how it shortens a title. The fixture builds the contents first, then
 * adds the frame and shows the window. Mouse events are sent to the native window handle, so they
 * are routed by position as real ones are. The window counts close requests and stays open, which
 * lets one window serve a whole series of clicks.
 */
#include "ui/wayland/wayland_frame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

namespace zorp::test {
namespace {

using ui::WaylandFrame;

// A fixed-size window that counts its close requests and refuses them, as the game's window
// does when the players answer No.
class CountingWindow : public QWidget {
public:
    int closeRequests = 0;

protected:
    void closeEvent(QCloseEvent *event) override {
        ++closeRequests;
        // An ignored close event leaves the window visible, so the next case can use it.
        event->ignore();
    }
};

// The frame is the game's on Wayland only; offscreen it is put on a window by hand.
class WaylandFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_.setWindowTitle("Game Message:");
        auto *layout = new QVBoxLayout(&window_);
        layout->setContentsMargins(0, 0, 0, 0);
        // The window follows its layout's size hint, so changing the content's width resizes the
        // window and the frame with it.
        layout->setSizeConstraint(QLayout::SetFixedSize);
        content_ = new QPushButton("Yes");
        content_->setFixedSize(200, 100);
        layout->addWidget(content_);
        frame_ = new WaylandFrame(window_);
        window_.show();
        // The handle that the clicks go to exists only once the window has been shown.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    }

    QWindow *Handle() { return window_.windowHandle(); }

    CountingWindow window_;
    // Owned by window_, which becomes its parent when the layout takes it in.
    QPushButton *content_ = nullptr;
    WaylandFrame *frame_ = nullptr;
};

TEST_F(WaylandFrameTest, LaysTheContentsInsideABorderAndATitleBar) {
    constexpr int border = WaylandFrame::kBorder;
    EXPECT_TRUE(window_.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(window_.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window_.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(content_->geometry(),
              QRect(border, border + WaylandFrame::TitleBarHeight(), 200, 100));
    EXPECT_EQ(window_.size(),
              QSize(200 + 2 * border, 100 + WaylandFrame::TitleBarHeight() + 2 * border));
    EXPECT_EQ(frame_->geometry(), window_.rect());
    // QRect::right() is the last column inside the rectangle, so two columns of the bar remain to
    // the right of the box.
    EXPECT_EQ(frame_->CloseBox().right(), frame_->TitleBar().right() - 2);
    EXPECT_TRUE(frame_->TitleBar().contains(frame_->CloseBox()));
    EXPECT_TRUE(frame_->TitleBar().contains(frame_->Icon()));
}

// Clicks as the window system delivers them, to whatever lies under the pointer.
TEST_F(WaylandFrameTest, OnlyTheCloseBoxAsksToClose) {
    enum class Gesture { Click, DoubleClick, PressThenLeave };
    struct Case {
        const char *what;
        Gesture gesture;
        QPoint place;
        int closeRequests;
        int contentClicks;
    };
    // Places are in window coordinates, which the frame shares because it covers the whole window.
    const QRect bar = frame_->TitleBar();
    const QPoint close = frame_->CloseBox().center();
    const Case cases[] = {
        {"a click on the close box", Gesture::Click, close, 1, 0},
        // Two clicks, each asking; in the game the first one's question holds the second off.
        {"a double click on the close box", Gesture::DoubleClick, close, 2, 0},
        {"a press on the close box let go elsewhere", Gesture::PressThenLeave, close, 0, 0},
        {"a click where a maximise button would stand", Gesture::Click, close - QPoint(23, 0), 0,
         0},
        {"a click where a minimise button would stand", Gesture::Click, close - QPoint(46, 0), 0,
         0},
        {"a double click on the title", Gesture::DoubleClick, bar.center(), 0, 0},
        {"a click on the border", Gesture::Click, QPoint(0, window_.height() - 1), 0, 0},
        {"a click on the contents", Gesture::Click, content_->geometry().center(), 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        window_.closeRequests = 0;
        int contentClicks = 0;
        // The lambda refers to this round's counter, so the connection is cut below before the
        // counter goes out of scope.
        const auto counted =
            QObject::connect(content_, &QPushButton::clicked, [&] { ++contentClicks; });
        switch (c.gesture) {
        case Gesture::Click:
            QTest::mouseClick(Handle(), Qt::LeftButton, {}, c.place);
            break;
        case Gesture::DoubleClick:
            QTest::mouseDClick(Handle(), Qt::LeftButton, {}, c.place);
            break;
        case Gesture::PressThenLeave:
            QTest::mousePress(Handle(), Qt::LeftButton, {}, c.place);
            QTest::mouseRelease(Handle(), Qt::LeftButton, {}, bar.center());
            break;
        }
        QObject::disconnect(counted);
        EXPECT_EQ(window_.closeRequests, c.closeRequests);
        EXPECT_EQ(contentClicks, c.contentClicks);
        // A double click on the title must not maximise the window, nor may any other case change
        // its state.
        EXPECT_EQ(window_.windowState(), Qt::WindowNoState);
        // The 4 is two borders of 2, which makes the window 204 wide.
        EXPECT_EQ(window_.size(), QSize(200, 100) + QSize(4, 4 + WaylandFrame::TitleBarHeight()));
        EXPECT_TRUE(window_.isVisible());
    }
}

TEST_F(WaylandFrameTest, TheIconOpensASystemMenuWithClose) {
    QStringList entries;
    // Set before the click because the open menu holds up mouseClick() in its own event loop,
    // where this timer fires. Triggering an entry from code does not close the menu, so close() is
    // needed to let the click return.
    QTimer::singleShot(0, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (const QAction *entry : menu->actions()) {
            entries << entry->text();
        }
        menu->actions().value(0)->trigger();
        menu->close();
    });
    QTest::mouseClick(Handle(), Qt::LeftButton, {}, frame_->Icon().center());
    EXPECT_EQ(entries, QStringList{"&Close"});
    EXPECT_EQ(window_.closeRequests, 1);
}

TEST_F(WaylandFrameTest, TheWidthForATitleWritesItWhole) {
    const QString title = window_.windowTitle();
    constexpr int border = WaylandFrame::kBorder;
    // WidthFor() counts both borders, while the content lies between them; taking them off makes
    // the window exactly that wide.
    content_->setFixedWidth(WaylandFrame::WidthFor(title) - 2 * border);
    // Applies the new width at once instead of waiting for a posted layout event.
    window_.layout()->activate();
    EXPECT_EQ(frame_->ShownTitle(), title);
    content_->setFixedWidth(WaylandFrame::WidthFor(title) - 2 * border - 10);
    window_.layout()->activate();
    EXPECT_NE(frame_->ShownTitle(), title);
    // Ten pixels too few cut the title short, and it then ends in an ellipsis character.
    EXPECT_TRUE(frame_->ShownTitle().endsWith(QChar(0x2026)));
}

} // namespace
} // namespace zorp::test
