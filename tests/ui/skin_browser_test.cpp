#include "skin_fixture.h"

#include <QAccessible>
#include <QComboBox>
#include <map>

#include <unistd.h>

namespace zorp::test {
namespace {

// An entry of the folder list: its name and how many steps it is indented.
struct FolderEntry {
    QString name;
    int depth;
    bool operator==(const FolderEntry &) const = default;
};

void PrintTo(const FolderEntry &entry, std::ostream *out) {
    *out << entry.depth << ':' << entry.name.toStdString();
}

bool IsRoot() {
    return geteuid() == 0;
}

class SkinBrowserTest : public SkinTest {
protected:
    ui::TextListView *Dir1() const { return Browser()->Dir1(); }

    std::vector<FolderEntry> Folders() const {
        std::vector<FolderEntry> entries;
        for (const QString &text : Items(Dir1())) {
            // Two spaces a step.
            const qsizetype indent = text.size() - text.trimmed().size();
            entries.push_back({text.trimmed(), static_cast<int>(indent / 2)});
        }
        return entries;
    }
    // The last entries of the folder list, from the one named `from` on.
    std::vector<FolderEntry> FoldersFrom(const QString &from) const {
        const std::vector<FolderEntry> all = Folders();
        auto start = std::find_if(all.begin(), all.end(),
                                  [&](const FolderEntry &e) { return e.name == from; });
        return {start, all.end()};
    }

    int FolderRow(const QString &name) const {
        for (int i = 0; i < Dir1()->count(); ++i) {
            if (Dir1()->Text(i).trimmed() == name) {
                return i;
            }
        }
        ADD_FAILURE() << "no folder " << name.toStdString();
        return -1;
    }
    void DoubleClickFolder(const QString &name) {
        const int row = FolderRow(name);
        ASSERT_GE(row, 0);
        Dir1()->scrollTo(Dir1()->model()->index(row, 0));
        DoubleClick(Dir1()->viewport(), RowRect(Dir1(), row).center());
    }
    void EnterFolder(const QString &name) {
        const int row = FolderRow(name);
        ASSERT_GE(row, 0);
        Dir1()->setCurrentRow(row);
        QTest::keyClick(Dir1(), Qt::Key_Return);
    }
    static QString CurrentText(const ui::TextListView *list) {
        return list->Text(list->currentRow());
    }

    // What the three lists show and where they stand.
    struct Lists {
        std::vector<QString> dir1, file1, list1;
        bool operator==(const Lists &) const = default;
    };
    Lists Shown() const { return {Items(Dir1()), Items(Browser()->File1()), Items(List1())}; }

    static void ExpectOneMessage(const BoxAnswerer &answerer, const QString &text) {
        ASSERT_EQ(answerer.seen.size(), 1u);
        EXPECT_EQ(answerer.seen[0].title, "Game Message:");
        EXPECT_EQ(answerer.seen[0].text, text);
        EXPECT_EQ(answerer.seen[0].buttons, QMessageBox::Ok);
        EXPECT_EQ(answerer.seen[0].icon, QMessageBox::NoIcon);
    }
};

// Down two levels and back up: each opened folder stands with its parents above it and its own
// subfolders below, so a skin in a subfolder of a subfolder can be reached.
TEST_F(SkinBrowserTest, OpenedFolderStandsWithItsParentsAboveAndItsSubfoldersBelow) {
    fs::create_directories(skins / "a" / "b");
    fs::create_directories(skins / "z");
    WriteOak();
    const BarValues deepBars = {7, 8, 9, 10, 11, 12};
    WriteFile(skins / "a" / "b" / "deep.zrp", SkinBytes("Deep", {}, deepBars));
    Start();
    OpenBrowserAt(skins);
    ASSERT_FALSE(FoldersFrom("skins").empty());
    const int depth = FoldersFrom("skins")[0].depth;
    EXPECT_EQ(FoldersFrom("skins"),
              (std::vector<FolderEntry>{{"skins", depth}, {"a", depth + 1}, {"z", depth + 1}}));

    DoubleClickFolder("a");
    EXPECT_EQ(FoldersFrom("skins"),
              (std::vector<FolderEntry>{{"skins", depth}, {"a", depth + 1}, {"b", depth + 2}}));
    EXPECT_EQ(CurrentText(Dir1()).trimmed(), "a");
    EXPECT_EQ(List1()->count(), 0);

    EnterFolder("b");
    EXPECT_EQ(FoldersFrom("skins"),
              (std::vector<FolderEntry>{{"skins", depth}, {"a", depth + 1}, {"b", depth + 2}}));
    EXPECT_EQ(CurrentText(Dir1()).trimmed(), "b");
    EXPECT_EQ(Items(Browser()->File1()), std::vector<QString>{"deep.zrp"});
    ASSERT_EQ(Items(List1()), std::vector<QString>{"Deep"});
    DoubleClickTitle(0);
    EXPECT_EQ(zorp->Skin(), Path("a/b/deep.zrp"));
    EXPECT_EQ(Bars(), deepBars);

    Action("MenuOptionsLoadSkin")->trigger();
    EnterFolder("skins");
    EXPECT_EQ(FoldersFrom("skins"),
              (std::vector<FolderEntry>{{"skins", depth}, {"a", depth + 1}, {"z", depth + 1}}));
    EXPECT_EQ(Items(List1()), std::vector<QString>{"Oak"});
}

// Gone, every permission taken, or (a folder) listable but not to be entered.
enum class Loss { Vanished, Unreadable, ListedOnly };

std::string LossName(const ::testing::TestParamInfo<Loss> &info) {
    const char *names[] = {"Vanished", "Unreadable", "ListedOnly"};
    return names[static_cast<int>(info.param)];
}

void Lose(const fs::path &path, Loss loss) {
    if (loss == Loss::Vanished) {
        fs::remove_all(path);
    } else {
        fs::permissions(path, loss == Loss::Unreadable ? fs::perms::none : fs::perms::owner_read);
    }
}

class LostFolderTest : public SkinBrowserTest, public ::testing::WithParamInterface<Loss> {
protected:
    // So the folder can be removed with the others.
    void TearDown() override {
        std::error_code ignored;
        fs::permissions(skins / "lost", fs::perms::owner_all, fs::perm_options::add, ignored);
        SkinBrowserTest::TearDown();
    }
};

TEST_P(LostFolderTest, LeavesTheListsAsTheyWereAndSaysSo) {
    if (GetParam() != Loss::Vanished && IsRoot()) {
        GTEST_SKIP() << "permissions do not stop this user (root)";
    }
    WriteOak();
    fs::create_directories(skins / "lost");
    WriteFile(skins / "lost" / "pine.zrp", SkinBytes("Pine", {}, {}));
    Start();
    OpenBrowserAt(skins);
    const Lists before = Shown();
    ASSERT_EQ(before.list1, std::vector<QString>{"Oak"});
    Lose(skins / "lost", GetParam());

    BoxAnswerer answerer({QMessageBox::Ok});
    DoubleClickFolder("lost");
    EXPECT_TRUE(answerer.Done());
    ExpectOneMessage(answerer, "This folder cannot be read.");
    EXPECT_EQ(Shown(), before);
    EXPECT_TRUE(Browser()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Losses, LostFolderTest,
                         ::testing::Values(Loss::Vanished, Loss::Unreadable, Loss::ListedOnly),
                         LossName);

class LostSkinFileTest : public SkinBrowserTest, public ::testing::WithParamInterface<Loss> {};

// The skin loaded before stays, on screen and in zorp.ini.
TEST_P(LostSkinFileTest, LoadsNothingAndKeepsTheSkin) {
    if (GetParam() != Loss::Vanished && IsRoot()) {
        GTEST_SKIP() << "permissions do not stop this user (root)";
    }
    const QString oak = WriteOak();
    WriteFile(skins / "pine.zrp", SkinBytes("Pine", {"oak3", "oak2", "oak1", "oakh"}, {}));
    Start();
    zorp->LoadSkin(oak.toStdString());
    OpenBrowserAt(skins);
    ASSERT_EQ(Items(List1()), (std::vector<QString>{"Oak", "Pine"}));
    Lose(skins / "pine.zrp", GetParam());

    BoxAnswerer answerer({QMessageBox::Ok});
    DoubleClickTitle(1);
    EXPECT_TRUE(answerer.Done());
    ExpectOneMessage(answerer, "This skin cannot be opened.");
    EXPECT_EQ(zorp->Skin(), oak);
    ExpectOakLook();

    const auto quit = Quit({QMessageBox::Yes});
    ASSERT_TRUE(quit->Done());
    EXPECT_EQ(ReadIni(), WrittenSettings(oak.toStdString(), kOakBars, "", ""));
}

INSTANTIATE_TEST_SUITE_P(Losses, LostSkinFileTest,
                         ::testing::Values(Loss::Vanished, Loss::Unreadable), LossName);

const BarValues kPineBars = {1, 2, 3, 4, 5, 6};

struct ControlNameCase {
    const char *label;
    std::string file; // the skin file's name
    bool stored;      // whether one line of zorp.ini can hold its path
};

class ControlNameTest : public SkinBrowserTest,
                        public ::testing::WithParamInterface<ControlNameCase> {};

// A path is saved as it stands or not taken at all: one that lost bytes on the way to
// zorp.ini would name no file at the next start.
TEST_P(ControlNameTest, SkinIsTakenOnlyWhenItsPathCanBeSaved) {
    const ControlNameCase &c = GetParam();
    const QString oak = WriteOak();
    WriteFile(skins / c.file, SkinBytes("Pine", {"oak3", "oak2", "oak1", "oakh"}, kPineBars));
    const QString path = QString::fromStdString((skins / c.file).string());
    Start();
    zorp->LoadSkin(oak.toStdString());
    OpenBrowserAt(skins);
    ASSERT_EQ(Items(List1()), (std::vector<QString>{"Oak", "Pine"}));

    BoxAnswerer answerer({QMessageBox::Ok});
    DoubleClickTitle(1);
    if (c.stored) {
        EXPECT_EQ(zorp->Skin(), path);
        EXPECT_TRUE(answerer.seen.empty());
        EXPECT_FALSE(Browser()->isVisible());
    } else {
        EXPECT_TRUE(answerer.Done());
        ExpectOneMessage(answerer, "This skin's file name cannot be stored.");
        EXPECT_EQ(zorp->Skin(), oak);
        ExpectOakLook();
        EXPECT_TRUE(Browser()->isVisible());
    }

    const auto quit = Quit({QMessageBox::Yes});
    ASSERT_TRUE(quit->Done());
    const QString saved = c.stored ? path : oak;
    EXPECT_EQ(ReadIni(),
              WrittenSettings(saved.toStdString(), c.stored ? kPineBars : kOakBars, "", ""));
    Restart();
    EXPECT_EQ(zorp->Skin(), saved);
}

INSTANTIATE_TEST_SUITE_P(
    Names, ControlNameTest,
    ::testing::Values(ControlNameCase{"LineFeedAndEscape", "p\nb\x1b.zrp", false},
                      ControlNameCase{"LoneCr", "p\rb.zrp", false},
                      ControlNameCase{"EscapeTabAndDelete", "p\x1b\tb\x7f.zrp", true}),
    [](const auto &info) { return std::string(info.param.label); });

// A screen reader asks the title list for its size, the entry the keys stand at and the
// selection, and gets them without walking the entries: a table of one column whose current
// cell is the focused one.
TEST_F(SkinBrowserTest, TitleListTellsAScreenReaderItsSizeCurrentTitleAndSelection) {
    WriteOak(SkinBytes("Beech", {"oak1", "oak2", "oak3", "oakh"}, kOakBars));
    WriteFile(skins / "pine.zrp", SkinBytes("Oak", {}, {}));
    WriteFile(skins / "yew.zrp", SkinBytes("Birch", {}, {}));
    Start();
    OpenBrowserAt(skins);
    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(List1());
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->role(), QAccessible::Table);
    EXPECT_EQ(reader->text(QAccessible::Name), "Skins");
    QAccessibleTableInterface *table = reader->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowCount(), 3);
    EXPECT_EQ(table->columnCount(), 1);
    EXPECT_EQ(reader->childCount(), 3);
    EXPECT_EQ(table->selectedRowCount(), 0);

    List1()->setFocus();
    List1()->setCurrentRow(2);
    QAccessibleInterface *current = reader->focusChild();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->text(QAccessible::Name), "Birch");
    EXPECT_EQ(current->role(), QAccessible::Cell);
    EXPECT_TRUE(current->state().focused);
    EXPECT_TRUE(current->state().selected);
    ASSERT_NE(current->tableCellInterface(), nullptr);
    EXPECT_EQ(current->tableCellInterface()->rowIndex(), 2);
    EXPECT_EQ(reader->indexOfChild(current), 2);
    EXPECT_EQ(current->parent(), reader);
    EXPECT_EQ(table->selectedRows(), QList<int>{2});
    EXPECT_EQ(table->selectedCellCount(), 1);
    EXPECT_FALSE(reader->child(0)->state().selected);
    EXPECT_FALSE(reader->child(0)->state().focused);

    // The reader chooses an entry: the keys stand there and it is selected.
    EXPECT_TRUE(table->selectRow(1));
    EXPECT_EQ(List1()->currentRow(), 1);
    EXPECT_EQ(table->selectedRows(), QList<int>{1});
    EXPECT_EQ(reader->focusChild()->text(QAccessible::Name), "Oak");
    EXPECT_TRUE(table->unselectRow(1));
    EXPECT_EQ(table->selectedRowCount(), 0);
    EXPECT_FALSE(table->selectRow(3));
    EXPECT_EQ(reader->child(3), nullptr);

    // Return loads what the reader chose, as a double-click would.
    QTest::keyClick(List1(), Qt::Key_Return);
    EXPECT_EQ(zorp->Skin(), Path("pine.zrp"));
}

// A reader walking a long list gets each entry made when it asks; the entries made are not all
// kept, but the one the keys stand at stays the same object.
TEST_F(SkinBrowserTest, TitleListKeepsAFewOfTheEntriesAReaderWalkedAndTheCurrentOne) {
    constexpr int kTitles = 5000;
    ui::TextListView list;
    QStringList texts;
    for (int i = 0; i < kTitles; ++i) {
        texts.append("Title " + QString::number(i));
    }
    list.Fill(texts);
    list.setCurrentRow(kTitles / 2);
    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(&list);
    ASSERT_NE(reader, nullptr);
    const QAccessible::Id first = QAccessible::uniqueId(reader->child(0));
    const QAccessible::Id current = QAccessible::uniqueId(reader->child(kTitles / 2));
    for (int i = 0; i < kTitles; ++i) {
        QAccessibleInterface *row = reader->child(i);
        ASSERT_NE(row, nullptr) << i;
        ASSERT_EQ(row->text(QAccessible::Name), texts[i]);
    }
    EXPECT_EQ(QAccessible::uniqueId(reader->child(kTitles / 2)), current);
    // Made again when asked for again, so a walk of the whole list holds no object per entry.
    EXPECT_NE(QAccessible::accessibleInterface(first), reader->child(0));
    EXPECT_EQ(reader->child(0)->text(QAccessible::Name), "Title 0");

    // Emptied, the list's entries are gone for the reader too.
    list.Clear();
    EXPECT_EQ(reader->childCount(), 0);
    EXPECT_EQ(QAccessible::accessibleInterface(current), nullptr);
}

// A folder of many skins fills each list in one insertion, so the view lays the entries out
// once and a screen reader hears of one change (each insertion is one accessibility event)
// rather than of every entry, which kept a reader's user waiting for seconds.
TEST_F(SkinBrowserTest, TitlesAreListedInOneInsertionNotOnePerEntry) {
    constexpr int kSkins = 300;
    for (int i = 0; i < kSkins; ++i) {
        WriteFile(skins / ("skin" + std::to_string(1000 + i) + ".zrp"),
                  SkinBytes("Skin " + std::to_string(i), {}, {}));
    }
    Start();
    OpenBrowserAt(skins.parent_path());
    // An insertion or a reset: either is one change.
    std::map<QString, int> insertions;
    // Counts until the test ends; the browser lets its lists go later, when it closes.
    QObject counting;
    for (ui::TextListView *list : {Browser()->File1(), List1()}) {
        const auto count = [&insertions, list] { ++insertions[list->objectName()]; };
        QObject::connect(list->model(), &QAbstractItemModel::rowsInserted, &counting, count);
        QObject::connect(list->model(), &QAbstractItemModel::modelReset, &counting, count);
    }
    DoubleClickFolder("skins");

    ASSERT_EQ(List1()->count(), kSkins);
    EXPECT_EQ(List1()->Text(kSkins - 1), "Skin " + QString::number(kSkins - 1));
    EXPECT_EQ(Browser()->File1()->Text(0), "skin1000.zrp");
    EXPECT_EQ(insertions["List1"], 1);
    EXPECT_EQ(insertions["File1"], 1);
}

// A key typed into a list, and the entry it then stands at.
struct TypedKey {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QString current;
};

void ExpectTypeAhead(ui::TextListView *list, const std::vector<TypedKey> &keys) {
    for (const TypedKey &typed : keys) {
        QTest::keyClick(list, typed.key, typed.modifiers);
        ASSERT_GE(list->currentRow(), 0);
        EXPECT_EQ(list->Text(list->currentRow()).trimmed(), typed.current)
            << list->objectName().toStdString() << " after key " << typed.key;
    }
}

// Each letter moves to the next folder that starts with it, in either case and round to the top;
// a blank or a letter that starts no folder moves nowhere.
TEST_F(SkinBrowserTest, FolderListMovesToTheNextFolderStartingWithTheTypedLetter) {
    for (const char *name : {"quail", "quince", "xylophone", "zebra"}) {
        fs::create_directories(skins / name);
    }
    Start();
    OpenBrowserAt(skins);
    Dir1()->setFocus();
    ExpectTypeAhead(Dir1(), {{Qt::Key_Q, {}, "quail"},
                             {Qt::Key_Q, Qt::ShiftModifier, "quince"},
                             {Qt::Key_Q, {}, "quail"},
                             {Qt::Key_X, {}, "xylophone"},
                             {Qt::Key_Space, {}, "xylophone"},
                             {Qt::Key_J, {}, "xylophone"},
                             {Qt::Key_Z, {}, "zebra"}});
    // Typing only moves; Enter opens the folder it stands at.
    QTest::keyClick(Dir1(), Qt::Key_Return);
    EXPECT_EQ(Browser()->Folder(), (skins / "zebra").string());
}

// Without a mouse: Return or the keypad's Enter on a folder opens it, and on a title loads the
// skin as a double-click does.
TEST_F(SkinBrowserTest, ReturnAndEnterOpenAFolderAndLoadATitle) {
    fs::create_directories(skins / "pines");
    WriteOak();
    const BarValues pineBars = {1, 2, 3, 4, 5, 6};
    WriteFile(skins / "pines" / "pine.zrp", SkinBytes("Pine", {}, pineBars));
    Start();
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        const Qt::KeyboardModifiers keypad =
            key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        OpenBrowserAt(skins);
        ASSERT_EQ(Items(List1()), std::vector<QString>{"Oak"});
        List1()->setFocus();
        QTest::keyClick(List1(), Qt::Key_Home);
        QTest::keyClick(List1(), key, keypad);
        EXPECT_EQ(zorp->Skin(), Path("oak.zrp")) << key;
        EXPECT_EQ(Bars(), kOakBars);
        EXPECT_FALSE(Browser()->isVisible());

        Action("MenuOptionsLoadSkin")->trigger();
        Dir1()->setFocus();
        Dir1()->setCurrentRow(Dir1()->count() - 1);
        ASSERT_EQ(CurrentText(Dir1()).trimmed(), "pines");
        QTest::keyClick(Dir1(), key, keypad);
        EXPECT_EQ(Browser()->Folder(), (skins / "pines").string()) << key;
        ASSERT_EQ(Items(List1()), std::vector<QString>{"Pine"});
        List1()->setFocus();
        QTest::keyClick(List1(), Qt::Key_Home);
        QTest::keyClick(List1(), key, keypad);
        EXPECT_EQ(zorp->Skin(), Path("pines/pine.zrp")) << key;
        EXPECT_EQ(Bars(), pineBars);
    }
}

// Letters typed one after another each move on; they are not joined into one search.
TEST_F(SkinBrowserTest, TitleAndFileListsMoveToTheNextEntryStartingWithTheTypedLetter) {
    WriteOak(SkinBytes("Beech", {"oak1", "oak2", "oak3", "oakh"}, kOakBars));
    WriteFile(skins / "pine.zrp", SkinBytes("Oak", {}, {}));
    WriteFile(skins / "yew.zrp", SkinBytes("Birch", {}, {}));
    Start();
    OpenBrowserAt(skins);
    ASSERT_EQ(Items(List1()), (std::vector<QString>{"Beech", "Oak", "Birch"}));
    List1()->setFocus();
    List1()->setCurrentRow(0);
    ExpectTypeAhead(List1(), {{Qt::Key_B, {}, "Birch"},
                              {Qt::Key_B, {}, "Beech"},
                              {Qt::Key_O, Qt::ShiftModifier, "Oak"},
                              {Qt::Key_B, {}, "Birch"}});
    DoubleClickTitle(List1()->currentRow());
    EXPECT_EQ(zorp->Skin(), Path("yew.zrp"));

    // Opened again, the browser lists the same folder anew.
    Action("MenuOptionsLoadSkin")->trigger();
    ui::TextListView *file1 = Browser()->File1();
    file1->setCurrentRow(0);
    ExpectTypeAhead(
        file1,
        {{Qt::Key_Y, {}, "yew.zrp"}, {Qt::Key_P, {}, "pine.zrp"}, {Qt::Key_O, {}, "oak.zrp"}});
}

// The drive list moves by letter too, and a drive reached so is chosen.
TEST_F(SkinBrowserTest, DriveListMovesToTheNextDriveStartingWithTheTypedLetter) {
    Start();
    Action("MenuOptionsLoadSkin")->trigger();
    QComboBox *drive1 = Browser()->Drive1();
    // Drives that are not ready here, so choosing one is told.
    drive1->clear();
    drive1->addItems({"A:\\", "C:\\", "D:\\"});
    drive1->setCurrentIndex(0);
    drive1->setFocus();
    BoxAnswerer answerer({QMessageBox::Ok});
    QTest::keyClick(drive1, Qt::Key_D);
    EXPECT_EQ(drive1->currentText(), "D:\\");
    EXPECT_TRUE(answerer.Done());
    ExpectOneMessage(answerer, "This folder cannot be read.");
}

struct TitleCase {
    const char *label;
    std::string bytes; // the title as the skin file holds it
    QString shown;
};

class SkinTitleTest : public SkinBrowserTest, public ::testing::WithParamInterface<TitleCase> {};

// Titles are 8-bit text: UTF-8 where the bytes are valid UTF-8, else Windows-1252; the entry
// still loads its own file.
TEST_P(SkinTitleTest, TitleIsShownAsUtf8OrElseWindows1252AndLoadsItsSkin) {
    const TitleCase &c = GetParam();
    const QString oak = WriteOak(SkinBytes(c.bytes, {"oak1", "oak2", "oak3", "oakh"}, kOakBars));
    Start();
    OpenBrowserAt(skins);
    ASSERT_EQ(Items(List1()), std::vector<QString>{c.shown});
    DoubleClickTitle(0);
    EXPECT_EQ(zorp->Skin(), oak);
    ExpectOakLook();
}

INSTANTIATE_TEST_SUITE_P(
    Titles, SkinTitleTest,
    ::testing::Values(TitleCase{"Utf8", "Caf\xC3\xA9", QString::fromUtf8("Caf\xC3\xA9")},
                      TitleCase{"Windows1252Acute", "Caf\xE9", QString::fromUtf8("Caf\xC3\xA9")},
                      TitleCase{"Windows1252EmDash", "Pine Forest \x97 a long",
                                QString::fromUtf8("Pine Forest \xE2\x80\x94 a long")},
                      TitleCase{"OverlongUtf8", "\xC0\xAF", QString::fromUtf8("\xC3\x80\xC2\xAF")},
                      TitleCase{"CutSequenceAtTheEnd", "Zo\xC3", QString::fromUtf8("Zo\xC3\x83")},
                      TitleCase{"ByteUndefinedInWindows1252", "A\x81Z",
                                QString::fromUtf8("A\xEF\xBF\xBDZ")},
                      TitleCase{"ControlCharactersDropped", "Oak\r\nTree\t", "OakTree"}),
    [](const auto &info) { return std::string(info.param.label); });

// A folder, a skin file and a picture whose names are Latin-1 bytes, not UTF-8: listed, loaded,
// saved and loaded again at the next start by the very bytes the file system holds.
TEST_F(SkinBrowserTest, NamesThatAreNotUtf8KeepTheirBytesFromListToSettings) {
    const std::string folderName = "caf\xe9";
    const fs::path folder = skins / folderName;
    fs::create_directories(folder);
    WriteGif(folder / "p\xe9.gif", kOak1);
    WriteGif(folder / "oak2.gif", kOak2);
    WriteGif(folder / "oak3.gif", kOak3);
    WriteGif(folder / "oakh.gif", kOakH);
    const fs::path skin = folder / "\xe9t\xe9.zrp";
    WriteFile(skin, SkinBytes("Cafe", {"p\xe9", "oak2", "oak3", "oakh"}, kOakBars));
    Start();
    OpenBrowserAt(skins);

    EnterFolder(QString::fromLocal8Bit(folderName));
    ASSERT_EQ(Items(List1()), std::vector<QString>{"Cafe"});
    EXPECT_EQ(Items(Browser()->File1()),
              std::vector<QString>{QString::fromLocal8Bit("\xe9t\xe9.zrp")});
    DoubleClickTitle(0);
    EXPECT_EQ(zorp->CurrentSettings().skin, skin.string());
    ExpectOakLook();

    const auto quit = Quit({QMessageBox::Yes});
    ASSERT_TRUE(quit->Done());
    EXPECT_EQ(ReadIni(), WrittenSettings(skin.string(), kOakBars, "", ""));
    Restart();
    EXPECT_EQ(zorp->CurrentSettings().skin, skin.string());
    ExpectOakLook();
}

} // namespace
} // namespace zorp::test
