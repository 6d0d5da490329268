#include "window_fixture.h"

#include "ui/game_message.h"

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QProxyStyle>
#include <QStyleFactory>

namespace zorp::test {
namespace {

// A style that puts icons on dialog buttons, as the desktop themes under a window manager do.
class ButtonIconStyle : public QProxyStyle {
public:
    ButtonIconStyle() : QProxyStyle(QStyleFactory::create("fusion")) {}
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returned) const override {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons) {
            return 1;
        }
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

class GameMessageTest : public ::testing::Test {
protected:
    void SetUp() override {
        styleName_ = QApplication::style()->name();
        QApplication::setStyle(new ButtonIconStyle);
    }
    void TearDown() override { QApplication::setStyle(QStyleFactory::create(styleName_)); }

    // What a title bar needs at least: the title in the bold application font, and four
    // buttons (icon, minimise, maximise, close) each as wide as two lines of that font.
    static int TitleBarNeeds(const QString &title) {
        QFont font = QApplication::font("QMdiSubWindowTitleBar");
        font.setBold(true);
        const QFontMetrics metrics(font);
        return metrics.horizontalAdvance(title) + 4 * 2 * metrics.height();
    }

    // Opens the box and checks it while it is up.
    void CheckBox(const std::function<void()> &open, QMessageBox::StandardButton answer) {
        BoxAnswerer answerer({answer});
        bool checked = false;
        answerer.onBox = [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            checked = true;
            EXPECT_EQ(box->windowTitle(), "Game Message:");
            EXPECT_GE(box->minimumWidth(), TitleBarNeeds(box->windowTitle()));
            EXPECT_GE(box->width(), TitleBarNeeds(box->windowTitle()));
            for (const QAbstractButton *button : box->buttons()) {
                EXPECT_TRUE(button->icon().isNull()) << button->text().toStdString();
            }
            const auto *icon = box->findChild<QLabel *>("qt_msgboxex_icon_label");
            if (icon != nullptr) {
                EXPECT_TRUE(icon->isHidden() || icon->width() == 0);
            }
            // The text starts at the box's margin, in line with the buttons' row.
            const auto *text = box->findChild<QLabel *>("qt_msgbox_label");
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->x(), box->layout()->contentsMargins().left());
            EXPECT_EQ(text->x(), box->findChild<QDialogButtonBox *>()->x());
            // And it shows whole.
            const QRect room = text->contentsRect();
            const int flags =
                static_cast<int>(text->alignment()) | (text->wordWrap() ? Qt::TextWordWrap : 0);
            const QSize needed =
                QFontMetrics(text->font()).boundingRect(room, flags, text->text()).size();
            EXPECT_LE(needed.width(), room.width()) << text->text().toStdString();
            EXPECT_LE(needed.height(), room.height()) << text->text().toStdString();
        };
        open();
        EXPECT_TRUE(answerer.Done());
        EXPECT_TRUE(checked);
    }

private:
    QString styleName_;
};

TEST_F(GameMessageTest, TheStyleUsedHereWouldPutIconsOnPlainBoxButtons) {
    QMessageBox plain(QMessageBox::NoIcon, "Game Message:", "Really Quit?",
                      QMessageBox::Yes | QMessageBox::No);
    EXPECT_FALSE(plain.button(QMessageBox::Yes)->icon().isNull());
}

TEST_F(GameMessageTest, QuestionAndNoticeShowNoIconsAndTheirWholeTitle) {
    for (const QString &text :
         QStringList{"Really Quit?", "x", "Reset skin to Standard the next time you ZORP?"}) {
        CheckBox([&] { EXPECT_TRUE(ui::AskGameMessage(nullptr, text)); }, QMessageBox::Yes);
        CheckBox([&] { ui::ShowGameMessage(nullptr, text); }, QMessageBox::Ok);
    }
}

} // namespace
} // namespace zorp::test
