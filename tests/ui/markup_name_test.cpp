// Names, titles and file names that look like markup are shown and read as the characters they
// are: nothing in them is bold, breaks a line, links or loads a picture.

#include "skin_fixture.h"

#include "ui/game_message.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <cerrno>
#include <sys/inotify.h>
#include <unistd.h>

namespace zorp::test {
namespace {

// Tells whether a file was opened since the watch began, by anyone in the system.
class OpenWatch {
public:
    explicit OpenWatch(const fs::path &file) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        EXPECT_GE(fd_, 0) << errno;
        EXPECT_GE(inotify_add_watch(fd_, file.c_str(), IN_OPEN | IN_ACCESS), 0) << errno;
    }
    ~OpenWatch() { close(fd_); }
    OpenWatch(const OpenWatch &) = delete;
    OpenWatch &operator=(const OpenWatch &) = delete;

    bool Opened() {
        alignas(inotify_event) char events[4096];
        while (read(fd_, events, sizeof events) > 0) {
            opened_ = true;
        }
        return opened_;
    }

private:
    int fd_;
    bool opened_ = false;
};

// A name as typed; its picture, where it names one, is kPicture in the current folder.
struct MarkupCase {
    const char *label;
    QString name; // at most the 16 characters a name box holds
};

constexpr const char *kPicture = "p.gif";

class MarkupNameTest : public SkinTest, public ::testing::WithParamInterface<MarkupCase> {
protected:
    fs::path pictures;
    fs::path picture;
    fs::path before;

    void SetUp() override {
        SkinTest::SetUp();
        pictures = configHome / "pictures";
        fs::create_directories(pictures);
        picture = pictures / kPicture;
        WriteGif(picture, kOak1);
        // A picture named without a folder is looked for in the current one.
        before = fs::current_path();
        fs::current_path(pictures);
    }
    void TearDown() override {
        fs::current_path(before);
        SkinTest::TearDown();
    }

    // A skin title has room for the whole path of the picture.
    QString Title() const {
        return QString(GetParam().name).replace(kPicture, QString::fromStdString(picture.string()));
    }
    // A file or folder name cannot hold "/".
    std::string FileName() const { return QString(GetParam().name).remove('/').toStdString(); }

    // Shows the text as typed, as plain characters, and has room for them as such.
    static void ExpectPlain(QLabel *label, const QString &text) {
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), text);
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        // Laid out for what it shows, every line break of the text included.
        label->grab();
        const int flags =
            static_cast<int>(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        const QRect room = label->contentsRect();
        const QSize needed = QFontMetrics(label->font()).boundingRect(room, flags, text).size();
        EXPECT_LE(needed.width(), room.width()) << text.toStdString();
        EXPECT_LE(needed.height(), room.height()) << text.toStdString();
    }

    static QString SpokenName(QObject *object) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(object);
        return accessible != nullptr ? accessible->text(QAccessible::Name) : QString("(none)");
    }
    static std::vector<QString> SpokenEntries(QWidget *list) {
        std::vector<QString> spoken;
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(list);
        for (int i = 0; accessible != nullptr && i < accessible->childCount(); ++i) {
            spoken.push_back(accessible->child(i)->text(QAccessible::Name));
        }
        return spoken;
    }

    // While a "Game Message:" box is open: its text as plain characters, to the eye and to a
    // screen reader.
    static void ExpectPlainBox(const QString &text) {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        ExpectPlain(box->findChild<QLabel *>("qt_msgbox_label"), text);
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(box);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->text(QAccessible::Value), text);
        EXPECT_EQ(SpokenName(box->findChild<QLabel *>("qt_msgbox_label")), text);
    }
};

TEST_P(MarkupNameTest, ShowsTheCharactersAsTypedAndLoadsNothing) {
    const QString name = GetParam().name;
    ASSERT_LE(name.size(), 16);
    const fs::path skin = skins / (FileName() + ".zrp");
    WriteFile(skin, SkinBytes(Title().toStdString(), {"oak1", "oak2", "oak3", "oakh"}, kOakBars));
    fs::create_directories(skins / FileName());
    OpenWatch watch(picture);
    Start();

    StartGame("Ann", name);
    ASSERT_EQ(Find<QLineEdit>("Text2")->text(), name);
    auto *label1 = Find<QLabel>("Label1");
    ExpectPlain(label1, "Ann vs. " + name);
    EXPECT_EQ(SpokenName(label1), "Ann vs. " + name);

    // Yellow, the name, moves first and fills the first column.
    BoxAnswerer answers({QMessageBox::Yes});
    answers.onBox = [&] {
        ExpectPlain(label1, name + " wins!");
        EXPECT_EQ(SpokenName(label1), name + " wins!");
        ExpectPlainBox("Victory for " + name + "!\nAre you addicted yet?");
    };
    for (const char *column : {"Row1", "Row2", "Row1", "Row2", "Row1"}) {
        Click(column);
    }
    ASSERT_EQ(answers.seen.size(), 1u);
    EXPECT_EQ(answers.seen[0].text, "Victory for " + name + "!\nAre you addicted yet?");

    // The notices that name files carry them the same way.
    const QString notice = "Cannot read " + Title();
    BoxAnswerer noticed({QMessageBox::Ok});
    noticed.onBox = [&] { ExpectPlainBox(notice); };
    ui::ShowGameMessage(zorp, notice);
    EXPECT_TRUE(noticed.Done());

    OpenBrowserAt(skins);
    const QString file = QString::fromStdString(FileName());
    EXPECT_EQ(Items(List1()), std::vector<QString>{Title()});
    EXPECT_EQ(SpokenEntries(List1()), std::vector<QString>{Title()});
    EXPECT_EQ(Items(Browser()->File1()), std::vector<QString>{file + ".zrp"});
    const std::vector<QString> folders = SpokenEntries(Browser()->Dir1());
    EXPECT_NE(std::find(folders.begin(), folders.end(), file), folders.end());
    Browser()->grab();

    EXPECT_FALSE(watch.Opened());
}

INSTANTIATE_TEST_SUITE_P(Names, MarkupNameTest,
                         ::testing::Values(MarkupCase{"Bold", "<b>x</b>"},
                                           MarkupCase{"Entities", "&lt;Bo&amp;b&gt;"},
                                           MarkupCase{"LineBreak", "A<br>B"},
                                           MarkupCase{"Picture", "<img src=p.gif>"},
                                           MarkupCase{"Link", "<a href=x>y</a>"}),
                         [](const auto &info) { return std::string(info.param.label); });

} // namespace
} // namespace zorp::test
