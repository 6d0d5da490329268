// Every designed text shows whole in its designed box with the fonts this machine has.
// Also run with QT_SCALE_FACTOR=2 (ui_tests_dense_screen).
#include "splash_drawing.h"
#include "window_fixture.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QStyleOptionButton>

namespace zorp::test {
namespace {

const QString kWideName(16, 'W');

// The text as the label lays it out (alignment, wrapping) against the label's own box.
testing::AssertionResult LabelShowsItAll(const QLabel *label) {
    const QRectF box = label->contentsRect();
    const int flags =
        static_cast<int>(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    const QSizeF needed =
        QFontMetricsF(label->font(), label).boundingRect(box, flags, label->text()).size();
    if (needed.width() <= box.width() && needed.height() <= box.height()) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << label->objectName().toStdString() << " \"" << label->text().toStdString()
           << "\" needs " << needed.width() << " x " << needed.height() << " in " << box.width()
           << " x " << box.height() << " at " << label->font().pointSizeF() << " pt";
}

// A button draws its caption on one line inside the style's contents rectangle.
testing::AssertionResult ButtonShowsItAll(const QPushButton *button) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QRect box =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    const QFontMetricsF metrics(button->font(), button);
    const double width = metrics.horizontalAdvance(button->text());
    if (width <= box.width() && metrics.height() <= box.height()) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << button->objectName().toStdString() << " needs " << width << " in " << box.width();
}

// Where the line edit puts its cursor, as painted (a line edit scrolls when it paints).
int CursorX(QLineEdit *box) {
    box->repaint();
    return box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
}

// The line edit itself says where its cursor stands: when the name fits, going from its
// first to its last letter scrolls nothing, so the cursor moves by the text's whole width
// and stays inside the box.
testing::AssertionResult NameBoxShowsItAll(QLineEdit *box) {
    box->home(false);
    const int first = CursorX(box);
    box->end(false);
    const int last = CursorX(box);
    const double width = QFontMetricsF(box->font(), box).horizontalAdvance(box->text());
    if (first >= 0 && last < box->width() && std::abs(last - first - width) <= 1.0) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << box->objectName().toStdString() << " \"" << box->text().toStdString()
           << "\": cursor from " << first << " to " << last << " for a text " << width
           << " wide in " << box->width();
}

class TextFitTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Start();
    }
    QLabel *Status() { return Find<QLabel>("Label1"); }
};

// As they are drawn into the splash's picture at build time.
TEST_F(TextFitTest, SplashTextsShowWhole) {
    const tools::SplashDrawing drawing;
    const auto *title = drawing.findChild<QLabel *>("Label1");
    const auto *text = drawing.findChild<QLabel *>("Label2");
    ASSERT_NE(title, nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(LabelShowsItAll(title));
    EXPECT_TRUE(LabelShowsItAll(text));
    // Made smaller only as far as needed: a quarter point more would not fit.
    QFont larger = title->font();
    larger.setPointSizeF(larger.pointSizeF() + 0.25);
    if (larger.pointSizeF() <= 21.75) {
        const QSizeF needed = QFontMetricsF(larger, title).boundingRect(title->text()).size();
        EXPECT_GT(needed.width(), title->contentsRect().width());
    }
}

TEST_F(TextFitTest, PanelLabelsAndButtonsShowWhole) {
    // As the players see them: with the panels open.
    for (const char *menu : {"MenuGameNew2PNormal", "MenuOptionsBackgroundColor",
                             "MenuOptionsFontColor", "MenuOptionsLoadSkin"}) {
        Action(menu)->trigger();
    }
    for (const QString &name : QStringList{"Label2", "Label3", "Label4", "Label5", "Label6"}) {
        auto *label = Find<QLabel>(name);
        EXPECT_TRUE(LabelShowsItAll(label));
        EXPECT_TRUE(label->parentWidget()->rect().contains(label->geometry()))
            << name.toStdString();
    }
    EXPECT_EQ(Find<QLabel>("Label6")->text(), "Double-click skin to load.");
    for (const QString &name : QStringList{"Command1", "Command2", "Command3"}) {
        EXPECT_TRUE(ButtonShowsItAll(Find<QPushButton>(name)));
    }
}

TEST_F(TextFitTest, NameBoxesShowSixteenWideLettersAndKeepTheDesignedSizeForShortNames) {
    Action("MenuGameNew2PNormal")->trigger();
    for (const QString &name : QStringList{"Text1", "Text2"}) {
        auto *box = Find<QLineEdit>(name);
        for (const QString &text :
             QStringList{"Ann", kWideName, QString(16, 'M'), "Wm@%WWmMW#WMmWWw"}) {
            box->setText(text);
            EXPECT_TRUE(NameBoxShowsItAll(box));
        }
        box->clear();
        QTest::keyClicks(box, "Ann");
        EXPECT_EQ(box->font().pointSizeF(), 15.75);
        EXPECT_TRUE(NameBoxShowsItAll(box));
    }
}

TEST_F(TextFitTest, StatusLineShowsTwoLongNamesAndTheWinner) {
    StartGame("Ann", "Bob");
    EXPECT_TRUE(LabelShowsItAll(Status()));
    EXPECT_EQ(Status()->font().pointSizeF(), 12);

    StartGame(kWideName, kWideName);
    EXPECT_EQ(Status()->text(), kWideName + " vs. " + kWideName);
    EXPECT_TRUE(LabelShowsItAll(Status()));

    // Yellow moves first and fills the first column; the result stands while the box is up.
    BoxAnswerer answerer({QMessageBox::Yes});
    QString shownWhileAsked;
    answerer.onBox = [&] {
        shownWhileAsked = Status()->text();
        EXPECT_TRUE(LabelShowsItAll(Status()));
    };
    for (const char *column : {"Row1", "Row2", "Row1", "Row2", "Row1"}) {
        Click(column);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return answerer.Done(); }));
    EXPECT_EQ(shownWhileAsked, kWideName + " wins!");
}

} // namespace
} // namespace zorp::test
