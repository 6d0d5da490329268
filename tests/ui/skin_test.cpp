/*
 * Drives the real window through loading a skin, then checks what the load changed and what it had
 * to leave alone. A test lays skin and picture files in the fixture's skins folder, starts the
 * program, loads through LoadSkin or a double-click in the browser, and compares pictures, the six
 * colour values and the reported skin path. Stored settings have to be written before Start(),
 * while Quit() and Restart() show what survives a session. Where a picture must stay as it was,
 * the test copies it after Start() and before the load, so the comparison is with what that start
 * put on screen.
 */
#include "skin_fixture.h"

#include "media/builtin_media.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include <sys/stat.h>

namespace zorp::test {
namespace {

enum class LoadedBy { Browser, LoadSkin };

// Runs one test body for both ways of loading, so the browser and a direct LoadSkin call are held
// to the same result.
class WorkedExampleTest : public SkinTest, public ::testing::WithParamInterface<LoadedBy> {};

TEST_P(WorkedExampleTest, LoadsEveryPictureAndBothColours) {
    // A title of 1 + 3 bytes, four names of 1 + 4 and six colours make 4 + 20 + 6 = 30. This
    // guards the literal itself: a hex escape swallows any hex digits that follow it, which would
    // shift the bytes without a compile error.
    ASSERT_EQ(kOak.size(), 30u);
    const QString path = WriteOak();
    Start();
    if (GetParam() == LoadedBy::Browser) {
        OpenBrowserAt(skins);
        ASSERT_EQ(Items(List1()), std::vector<QString>{"Oak"});
        DoubleClickTitle(0);
        EXPECT_FALSE(Browser()->isVisible());
    } else {
        zorp->LoadSkin(path.toStdString());
    }
    EXPECT_EQ(zorp->Skin(), path);
    ExpectOakLook();
    // Only the look changed: the board still waits for a game.
    EXPECT_FALSE(Find("Row1")->isVisible());
    EXPECT_EQ(zorp->State().Row()[0].cursor, CursorPicture::IconYellow);
}

INSTANTIATE_TEST_SUITE_P(Ways, WorkedExampleTest,
                         ::testing::Values(LoadedBy::Browser, LoadedBy::LoadSkin),
                         [](const auto &info) {
                             // The returned text becomes the last part of the test's name, so it
                             // may hold only letters, digits and underscores and must differ for
                             // each value.
                             return info.param == LoadedBy::Browser ? "Browser" : "LoadSkin";
                         });

TEST_F(SkinTest, SkinLoadedDuringAGameChangesOnlyTheLook) {
    const QString path = WriteOak();
    Start();
    StartGame();
    // One move makes the board differ from the empty one. Without it the later comparison would
    // also pass if loading a skin cleared the board.
    Click("Row2");
    const std::string board = zorp->State().Hokjes();
    const CursorPicture mover = zorp->State().Row()[0].cursor;
    ASSERT_NE(board, "000000000");

    zorp->LoadSkin(path.toStdString());
    ExpectOakLook();
    EXPECT_EQ(zorp->State().Hokjes(), board);
    EXPECT_EQ(zorp->State().Row()[0].cursor, mover);
    EXPECT_TRUE(Find("Row1")->isVisible());
    EXPECT_TRUE(Find("Row1")->isEnabled());
    EXPECT_EQ(Find<QLabel>("Label1")->text(), "One vs. Two");
}

TEST_F(SkinTest, TitlesStandInFileNameOrderAndEachLoadsItsOwnFile) {
    struct SkinCase {
        std::string file;
        std::string bytes;
        BarValues bars;
    };
    // The cases stand in the order the list must show, which ignores case: plain byte order would
    // give B, D, a, c. Two files share the title "Same", so a lookup by title would load the wrong
    // one of them; the colours tell which file was really read. The empty braces give four empty
    // picture names, each just a length byte of 100.
    const std::vector<SkinCase> cases = {
        {"a.zrp", SkinBytes("Same", {}, {1, 2, 3, 4, 5, 6}), {1, 2, 3, 4, 5, 6}},
        {"B.ZRP", SkinBytes("Same", {}, {11, 12, 13, 14, 15, 16}), {11, 12, 13, 14, 15, 16}},
        // A length byte of 100: an empty title that still loads.
        {"c.zrp", SkinBytes("", {}, {21, 22, 23, 24, 25, 26}), {21, 22, 23, 24, 25, 26}},
        {"D.Zrp", SkinBytes("Alpha", {}, {31, 32, 33, 34, 35, 36}), {31, 32, 33, 34, 35, 36}},
    };
    for (const SkinCase &c : cases) {
        WriteFile(skins / c.file, c.bytes);
    }
    // Both hold well-formed skin bytes, so only their file names can keep them out. By name they
    // would sort between a.zrp and B.ZRP and push the later rows out of step with the cases.
    WriteFile(skins / "aa.txt", SkinBytes("Text", {}, {}));
    WriteFile(skins / "a.zrp.bak", SkinBytes("Backup", {}, {}));
    Start();
    OpenBrowserAt(skins);
    EXPECT_EQ(Items(List1()), (std::vector<QString>{"Same", "Same", "", "Alpha"}));
    EXPECT_EQ(Items(Browser()->File1()),
              (std::vector<QString>{"a.zrp", "B.ZRP", "c.zrp", "D.Zrp"}));

    for (int k = 0; k < static_cast<int>(cases.size()); ++k) {
        SCOPED_TRACE(cases[k].file);
        // The first pass finds the browser open; each double-click then hides it. It is reopened
        // through the menu alone, without OpenFolder, so the later rows also depend on the lists
        // outliving the hiding.
        if (!Browser()->isVisible()) {
            Action("MenuOptionsLoadSkin")->trigger();
        }
        DoubleClickTitle(k);
        EXPECT_FALSE(Browser()->isVisible());
        EXPECT_EQ(zorp->Skin(), Path(cases[k].file));
        EXPECT_EQ(Bars(), cases[k].bars);
        EXPECT_EQ(Label1Colour(), Rgb(cases[k].bars, 3));
    }
    // Hiding the browser keeps its lists.
    Action("MenuOptionsLoadSkin")->trigger();
    // Still 4 and not 8: reopening must not add the titles a second time.
    EXPECT_EQ(List1()->count(), 4);
}

TEST_F(SkinTest, PictureNameWithBackslashReachesIntoASubfolder) {
    fs::create_directories(skins / "sub");
    WriteGif(skins / "sub" / "pic.gif", kOak1);
    WriteGif(skins / "oakh.gif", kOakH);
    // The backslash is one byte in the file, so this name is 7 bytes long behind a length byte of
    // 107. On Linux a backslash is an ordinary character in a file name, so the picture is found
    // only if the loader turns it into a folder separator.
    WriteFile(skins / "sub.zrp",
              SkinBytes("Sub", {"sub\\pic", "sub\\pic", "sub\\pic", "oakh"}, kOakBars));
    Start();
    zorp->LoadSkin(Path("sub.zrp").toStdString());
    for (const char *name : {"Row1", "Row2", "Row3"}) {
        EXPECT_EQ(PictureColour(name), kOak1) << name;
    }
    EXPECT_EQ(PictureColour("Slider(12)"), kOakH);
}

// Cuts the 30-byte example at each length from 0 to 30, then adds one pass with extra bytes at the
// end. A text counts only when its last byte is there, a colour value as soon as its own byte is.
// At length 8, Row1 keeps its grey because its name needs 9 bytes; at length 26 the four names and
// two values are whole, so the bars read 96, 64, 3, 4, 5, 6.
TEST_F(SkinTest, TruncatedSkinAppliesWhatWasReadWhole) {
    WriteOak();
    Start();
    // A grey that none of the four pictures has, so a control left alone cannot be mistaken for
    // one that was loaded. The sentinel bars likewise differ from the skin's value at each
    // position.
    QImage grey(2, 2, QImage::Format_RGB32);
    grey.fill(QColor(90, 90, 90));
    const QPixmap before = QPixmap::fromImage(grey);
    const BarValues sentinel = {1, 2, 3, 4, 5, 6};
    // Each text ends at these many bytes: title, Row1, Row2, Row3, handles.
    const int rowEnds[3] = {9, 14, 19};
    // The title ends at 1 + 3 = 4 and each name adds 1 + 4, giving 9, 14, 19 and 24. Colour value
    // i, counted from 0, is therefore present from length 25 + i on.
    const int handleEnd = 24;

    for (std::size_t length = 0; length <= kOak.size() + 1; ++length) {
        SCOPED_TRACE(length);
        std::string bytes = kOak.substr(0, length);
        // At length 31 substr has already stopped at the 30 bytes there are, so this pass is the
        // whole skin followed by bytes that must be ignored.
        if (length > kOak.size()) {
            bytes += "junk after the colours";
        }
        WriteFile(skins / "oak.zrp", bytes);
        // The same window serves all passes. Without this reset a picture loaded in an earlier
        // pass would still be showing and hide a later pass that failed to load it.
        for (const char *name : {"Row1", "Row2", "Row3"}) {
            Control(name)->SetPicture(before);
        }
        for (int h = 1; h <= 12; ++h) {
            Control(SliderName(h))->SetPicture(before);
        }
        SetBars(sentinel);

        zorp->LoadSkin(Path("oak.zrp").toStdString());
        // Holds from length 0 on: even an empty file counts as loaded and becomes the current
        // skin.
        EXPECT_EQ(zorp->Skin(), Path("oak.zrp"));
        const QColor rows[3] = {kOak1, kOak2, kOak3};
        for (int i = 0; i < 3; ++i) {
            const QString name = QString("Row%1").arg(i + 1);
            EXPECT_EQ(PictureColour(name),
                      static_cast<int>(length) >= rowEnds[i] ? rows[i] : QColor(90, 90, 90))
                << name.toStdString();
        }
        for (int h = 1; h <= 12; ++h) {
            EXPECT_EQ(PictureColour(SliderName(h)),
                      static_cast<int>(length) >= handleEnd ? kOakH : QColor(90, 90, 90))
                << h;
        }
        BarValues expected = sentinel;
        for (int i = 0; i < 6; ++i) {
            if (static_cast<int>(length) >= handleEnd + 1 + i) {
                expected[i] = kOakBars[i];
            }
        }
        EXPECT_EQ(Bars(), expected);
        // A colour may be cut in the middle. At length 26 the background is red 96 and green 64
        // from the file with blue 3 from before.
        EXPECT_EQ(WindowBackground(), Rgb(expected, 0));
        EXPECT_EQ(Label1Colour(), Rgb(expected, 3));
    }
}

TEST_F(SkinTest, MissingOrUnreadablePictureKeepsTheControlsPicture) {
    WriteOak();
    fs::remove(skins / "oak2.gif");
    WriteFile(skins / "oak3.gif", "this is not a picture");
    // A GIF cut off after its screen descriptor.
    std::ifstream whole(skins / "oakh.gif", std::ios::binary);
    const std::string gif{std::istreambuf_iterator<char>(whole), {}};
    whole.close();
    // Thirteen bytes are the 6-byte signature and the 7-byte screen descriptor: enough to look
    // like a GIF and give its size, with no image data behind it.
    WriteFile(skins / "oakh.gif", gif.substr(0, 13));
    Start();
    const QImage row2 = Control("Row2")->Picture().toImage();
    const QImage row3 = Control("Row3")->Picture().toImage();
    const QImage handle = Control("Slider(1)")->Picture().toImage();
    // Two null images compare equal, so without this check the comparison for Row2 could pass with
    // no picture at all.
    ASSERT_FALSE(row2.isNull());

    zorp->LoadSkin(Path("oak.zrp").toStdString());
    EXPECT_EQ(PictureColour("Row1"), kOak1);
    EXPECT_EQ(Control("Row2")->Picture().toImage(), row2);
    EXPECT_EQ(Control("Row3")->Picture().toImage(), row3);
    for (int h = 1; h <= 12; ++h) {
        EXPECT_EQ(Control(SliderName(h))->Picture().toImage(), handle) << h;
    }
    // A picture that fails does not end the load: the colours, which come after the names in the
    // file, are still applied.
    EXPECT_EQ(Bars(), kOakBars);
}

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer holds freed memory back on purpose, so resident memory says nothing.
constexpr bool kFreedMemoryIsReturned = false;
#else
constexpr bool kFreedMemoryIsReturned = true;
#endif

// Resident memory of this process, in bytes.
long long ResidentBytes() {
    // The first number is the total program size, read only to get to the second, the resident
    // size. Both count pages, hence the product with the page size.
    std::ifstream statm("/proc/self/statm");
    long long pages = 0;
    long long resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// A few kilobytes on disk, 5000 x 5000 pixels each: kept at the size its control is drawn at,
// four such pictures cost next to nothing once loaded.
TEST_F(SkinTest, HugePicturesAreKeptAtTheSizeTheyAreDrawnAt) {
    const std::array<std::pair<const char *, QColor>, 4> pictures = {
        {{"oak1", kOak1}, {"oak2", kOak2}, {"oak3", kOak3}, {"oakh", kOakH}}};
    for (const auto &[name, colour] : pictures) {
        const fs::path path = skins / (std::string(name) + ".gif");
        WriteGif(path, colour, 5000, 5000);
        // Keeps the premise true: a flat colour compresses so well that 25 million pixels stay
        // under 100 kB, so the file's size gives no hint of the memory it needs.
        ASSERT_LT(fs::file_size(path), 100'000u);
    }
    WriteFile(skins / "oak.zrp", kOak);
    Start();
    // Taken after Start(), so that the window's own memory is not counted as the skin's.
    const long long before = ResidentBytes();
    zorp->LoadSkin(Path("oak.zrp").toStdString());
    const long long grown = ResidentBytes() - before;
    for (const char *name : {"Row1", "Row2", "Row3"}) {
        EXPECT_EQ(Control(name)->Picture().size(), DeviceSize(name)) << name;
    }
    for (int h = 1; h <= 12; ++h) {
        EXPECT_EQ(Control(SliderName(h))->Picture().size(), DeviceSize(SliderName(h))) << h;
    }
    ExpectOakLook();
    // Each picture decoded whole would keep 100 MB.
    if (kFreedMemoryIsReturned) {
        // The limit leaves room for ordinary growth, yet one picture kept whole, 5000 x 5000 x 4
        // bytes = 100 MB, already exceeds it.
        EXPECT_LT(grown, 30'000'000) << "resident memory grew by " << grown << " bytes";
    }
}

// A picture whose logical screen of 8000 x 8000 pixels holds a 4 x 4 frame: tiny on disk,
// 256 MB once decoded.
void WriteGifBomb(const fs::path &path) {
    int error = 0;
    GifFileType *gif = EGifOpenFileName(path.c_str(), false, &error);
    // A fatal assertion only leaves this helper, not the test that called it, and it compiles only
    // in a function returning void.
    ASSERT_NE(gif, nullptr) << GifErrorString(error);
    const GifColorType table[2] = {{0, 0, 0}, {255, 255, 255}};
    ColorMapObject *map = GifMakeMapObject(2, table);
    // At 4 bytes a pixel the screen takes 8000 x 8000 x 4 = 256,000,000 bytes, while the frame
    // below supplies just 16 pixels.
    EXPECT_EQ(EGifPutScreenDesc(gif, 8000, 8000, 1, 0, map), GIF_OK);
    EXPECT_EQ(EGifPutImageDesc(gif, 0, 0, 4, 4, false, nullptr), GIF_OK);
    GifPixelType line[4] = {1, 1, 1, 1};
    for (int y = 0; y < 4; ++y) {
        EXPECT_EQ(EGifPutLine(gif, line, 4), GIF_OK);
    }
    EXPECT_EQ(EGifCloseFile(gif, &error), GIF_OK);
    // giflib works on its own copy of the colour map, so this one remains the caller's to free.
    GifFreeMapObject(map);
}

TEST_F(SkinTest, PictureBeyondTheAllocationLimitIsRefusedAndSaidSo) {
    WriteOak();
    WriteGifBomb(skins / "oak1.gif");
    Start();
    const QImage row1 = Control("Row1")->Picture().toImage();
    ::testing::internal::CaptureStderr();
    // Has to run between the start and the end of the capture, as the refusal is reported on
    // standard error while the skin loads.
    zorp->LoadSkin(Path("oak.zrp").toStdString());
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(said, ::testing::HasSubstr((skins / "oak1.gif").string()));
    EXPECT_EQ(Control("Row1")->Picture().toImage(), row1);
    // The refusal concerns one picture only; the next name in the skin is still loaded.
    EXPECT_EQ(PictureColour("Row2"), kOak2);
}

// A picture name from the skin in Windows-1252 reads right in the message, as titles do.
TEST_F(SkinTest, RefusedPictureWithAWindows1252NameIsNamedReadably) {
    WriteOak(SkinBytes("Oak", {"caf\xE9", "oak2", "oak3", "oakh"}, kOakBars));
    // The file name holds the same single byte E9 as the skin, which is e with an acute accent in
    // Windows-1252. The message is expected in UTF-8, where that letter is the two bytes C3 A9.
    WriteGifBomb(skins / "caf\xE9.gif");
    Start();
    ::testing::internal::CaptureStderr();
    zorp->LoadSkin(Path("oak.zrp").toStdString());
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(said, ::testing::HasSubstr(skins.string() + "/caf\xC3\xA9.gif not loaded"));
}

TEST_F(SkinTest, PictureInAnotherFormatUnderAGifNameIsNotLoaded) {
    WriteOak();
    QImage png(4, 4, QImage::Format_RGB32);
    png.fill(Qt::magenta);
    // The format is given explicitly because save would otherwise choose it from the .gif ending.
    // A loader that went by content alone would show this magenta picture.
    ASSERT_TRUE(png.save(QString::fromStdString((skins / "oak1.gif").string()), "PNG"));
    Start();
    const QImage row1 = Control("Row1")->Picture().toImage();
    zorp->LoadSkin(Path("oak.zrp").toStdString());
    EXPECT_EQ(Control("Row1")->Picture().toImage(), row1);
    EXPECT_EQ(PictureColour("Row2"), kOak2);
}

// Named pipes as the stored skin, as a skin in the folder and as a picture: none stalls the
// window; each counts as a file that is not there.
TEST_F(SkinTest, PipesWhereFilesShouldBeDoNotStallTheWindow) {
    WriteOak();
    // mkfifo fails on a path that already exists, so the picture has to go first.
    fs::remove(skins / "oak2.gif");
    ASSERT_EQ(::mkfifo((skins / "oak2.gif").c_str(), 0600), 0);
    // Opening a pipe for reading normally waits until someone opens it for writing, which nobody
    // does here. A loader that opened it that way would hang the test rather than fail it.
    ASSERT_EQ(::mkfifo((skins / "pipe.zrp").c_str(), 0600), 0);
    WriteIni(WrittenSettings(Path("pipe.zrp").toStdString(), {1, 2, 3, 4, 5, 6}, "", ""));
    Start();
    // The pipe is treated like a stored skin that is gone: its name stays and the stored colours
    // are used.
    EXPECT_EQ(zorp->Skin(), Path("pipe.zrp"));
    EXPECT_EQ(Bars(), (BarValues{1, 2, 3, 4, 5, 6}));
    const QImage row2 = Control("Row2")->Picture().toImage();

    zorp->LoadSkin(Path("oak.zrp").toStdString());
    EXPECT_EQ(PictureColour("Row1"), kOak1);
    EXPECT_EQ(Control("Row2")->Picture().toImage(), row2);
    EXPECT_EQ(PictureColour("Row3"), kOak3);
    EXPECT_EQ(Bars(), kOakBars);

    OpenBrowserAt(skins);
    // pipe.zrp has the right ending but is no regular file, so it gets no entry, not even an empty
    // title.
    EXPECT_EQ(Items(List1()), std::vector<QString>{"Oak"});
}

TEST_F(SkinTest, SkinFileThatIsGoneChangesNothing) {
    Start();
    SetBars({1, 2, 3, 4, 5, 6});
    const QImage row1 = Control("Row1")->Picture().toImage();
    EXPECT_EQ(zorp->LoadSkin(Path("gone.zrp").toStdString()), std::errc::no_such_file_or_directory);
    // A failed load while the program runs does not take over the name, unlike a missing skin
    // named in the settings at start, whose name is kept.
    EXPECT_EQ(zorp->Skin(), "");
    EXPECT_EQ(Bars(), (BarValues{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Control("Row1")->Picture().toImage(), row1);
}

// The skin may be back at the next start, on a disk plugged in again: zorp.ini keeps naming it.
TEST_F(SkinTest, SkinNamedAtStartThatIsGoneKeepsItsNameAndTheStoredColours) {
    const BarValues stored = {1, 2, 3, 4, 5, 6};
    WriteIni(WrittenSettings(Path("gone.zrp").toStdString(), stored, "", ""));
    Start();
    EXPECT_EQ(zorp->Skin(), Path("gone.zrp"));
    EXPECT_EQ(Bars(), stored);
    EXPECT_EQ(WindowBackground(), Rgb(stored, 0));
    EXPECT_EQ(Label1Colour(), Rgb(stored, 3));
}

TEST_F(SkinTest, FolderWithoutSkinsEmptiesTheTitleList) {
    WriteOak();
    const fs::path plain = configHome / "plain";
    // Three near misses: a folder with the right ending, and two files with valid skin bytes but
    // the wrong ending.
    fs::create_directories(plain / "folder.zrp");
    WriteFile(plain / "readme.txt", kOak);
    WriteFile(plain / "oak.zrp.old", kOak);
    Start();
    OpenBrowserAt(skins);
    // The list must hold something first, or the count of 0 below would not show that changing
    // folder empties it.
    ASSERT_EQ(List1()->count(), 1);
    Browser()->OpenFolder(plain.string());
    EXPECT_EQ(List1()->count(), 0);
    EXPECT_EQ(Browser()->File1()->count(), 0);
}

TEST_F(SkinTest, DoubleClickWithNothingSelectedDoesNothing) {
    WriteOak();
    Start();
    OpenBrowserAt(skins);
    ASSERT_EQ(List1()->count(), 1);
    List1()->clearSelection();
    // Qt keeps the selection and the current row apart, so clearing one leaves the other; a
    // handler could act on either.
    List1()->setCurrentRow(-1);
    const BarValues bars = Bars();
    // Below the only title.
    const QRect only = RowRect(List1(), 0);
    DoubleClick(List1()->viewport(), QPoint(only.center().x(), only.bottom() + 40));
    EXPECT_TRUE(Browser()->isVisible());
    EXPECT_EQ(zorp->Skin(), "");
    EXPECT_EQ(Bars(), bars);

    Browser()->OpenFolder(configHome.string());
    // The second half covers a list with no rows at all, where there is no valid row number to
    // fall back on.
    ASSERT_EQ(List1()->count(), 0);
    DoubleClick(List1()->viewport(), QPoint(10, 10));
    EXPECT_TRUE(Browser()->isVisible());
    EXPECT_EQ(zorp->Skin(), "");
}

// The browser opens at the program's current folder, read when it is first opened rather than
// at start-up: a folder made in between is listed.
TEST_F(SkinTest, FolderListShowsTheCurrentFolderAsItStandsWhenFirstOpened) {
    // The current folder belongs to the whole process, so it has to be put back for the tests that
    // run after this one.
    const QString saved = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(skins.string())));
    fs::create_directories(skins / "before");
    Start();
    fs::create_directories(skins / "after");
    Action("MenuOptionsLoadSkin")->trigger();
    const std::vector<QString> folders = Items(Browser()->Dir1());
    // Restored before the assertions, because a fatal one returns from the test at once and would
    // skip it.
    QDir::setCurrent(saved);
    // Guards the unsigned subtractions below, which would wrap around on a shorter list.
    ASSERT_GE(folders.size(), 3u);
    // Counted from the end, since the number of folders above skins depends on where the test's
    // home lies. The names are trimmed because entries may carry leading blanks.
    EXPECT_EQ(folders[folders.size() - 3].trimmed(), "skins");
    EXPECT_EQ(folders[folders.size() - 2].trimmed(), "after");
    EXPECT_EQ(folders[folders.size() - 1].trimmed(), "before");
    EXPECT_EQ(Browser()->Folder(), skins.string());
}

TEST_F(SkinTest, CancelHidesTheBrowserAndKeepsItsLists) {
    WriteOak();
    Start();
    // The browser is built when it is first opened.
    EXPECT_EQ(zorp->findChild<QWidget *>("Picture5"), nullptr);
    OpenBrowserAt(skins);
    Find<QPushButton>("Command3")->click();
    EXPECT_FALSE(Browser()->isVisible());
    // Reopened without OpenFolder, so the title seen next can only come from the list as it was
    // before Cancel.
    Action("MenuOptionsLoadSkin")->trigger();
    EXPECT_EQ(Items(List1()), std::vector<QString>{"Oak"});
    EXPECT_EQ(zorp->Skin(), "");
}

struct StandardSkinCase {
    const char *label;
    QMessageBox::StandardButton answer;
    // Loads pine.zrp after the box is answered, to show that a skin chosen later overrides the
    // reset.
    bool loadPineAfter;
    const char *savedSkin; // file name in the skins folder, or "" for none
};

class StandardSkinTest : public SkinTest, public ::testing::WithParamInterface<StandardSkinCase> {};

// Begins with oak.zrp from the settings, answers the box, may load a second skin, then quits and
// restarts. The answer shows at once in Skin() and in the saved settings, but in the pictures only
// after the restart.
TEST_P(StandardSkinTest, AnswerDecidesWhichSkinIsSaved) {
    const StandardSkinCase &c = GetParam();
    const QString oak = WriteOak();
    const BarValues pineBars = {10, 20, 30, 40, 50, 60};
    // Uses the oak pictures with the first and third swapped, so Row1 alone tells the two skins
    // apart: oak1's colour for Oak, oak3's for Pine.
    WriteFile(skins / "pine.zrp", SkinBytes("Pine", {"oak3", "oak2", "oak1", "oakh"}, pineBars));
    WriteIni("[Zorp!]\r\nSkin=" + oak.toStdString() + "\r\n");
    Start();
    ASSERT_EQ(zorp->Skin(), oak);
    ExpectOakLook();

    {
        // Has to exist before the trigger, as the box is expected to be answered by the time the
        // trigger returns.
        BoxAnswerer answerer({c.answer});
        Action("MenuOptionsSnandard")->trigger();
        ASSERT_TRUE(answerer.Done());
        ASSERT_EQ(answerer.seen.size(), 1u);
        const BoxAnswerer::Seen &box = answerer.seen[0];
        EXPECT_EQ(box.title, "Game Message:");
        EXPECT_EQ(box.text, "Reset skin to Standard the next time you ZORP?");
        EXPECT_EQ(box.buttons, QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(box.defaultButton, QMessageBox::Yes);
        EXPECT_EQ(box.icon, QMessageBox::NoIcon);
    }
    // Nothing on screen changes.
    ExpectOakLook();
    if (c.loadPineAfter) {
        OpenBrowserAt(skins);
        ASSERT_EQ(Items(List1()), (std::vector<QString>{"Oak", "Pine"}));
        DoubleClickTitle(1);
    }
    const std::string saved =
        std::string(c.savedSkin).empty() ? "" : Path(c.savedSkin).toStdString();
    EXPECT_EQ(zorp->Skin().toStdString(), saved);
    // Copied now because the restart below replaces the window these values are read from.
    const BarValues bars = Bars();

    const auto quit = Quit({QMessageBox::Yes});
    ASSERT_TRUE(quit->Done());
    EXPECT_EQ(ReadIni(), WrittenSettings(saved, bars, "", ""));

    Restart();
    EXPECT_EQ(zorp->Skin().toStdString(), saved);
    EXPECT_EQ(Bars(), bars);
    if (saved.empty()) {
        // The built-in pictures, with the colours saved at quit.
        EXPECT_EQ(Control("Row1")->Picture().toImage(), media::ColumnPicture().toImage());
        EXPECT_EQ(Control("Slider(7)")->Picture().toImage(), media::HandlePicture().toImage());
        // These are still Oak's colours: the reset drops the skin's name and pictures, while the
        // six values come back from the settings.
        EXPECT_EQ(WindowBackground(), QColor(96, 64, 32));
    } else {
        EXPECT_EQ(PictureColour("Row1"), c.loadPineAfter ? kOak3 : kOak1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, StandardSkinTest,
    ::testing::Values(StandardSkinCase{"No", QMessageBox::No, false, "oak.zrp"},
                      StandardSkinCase{"Yes", QMessageBox::Yes, false, ""},
                      StandardSkinCase{"YesThenPine", QMessageBox::Yes, true, "pine.zrp"}),
    [](const auto &info) { return std::string(info.param.label); });

TEST_F(SkinTest, EqualSkinColoursAreInvertedOnlyAtTheNextStart) {
    // Background and font are the same colour, which leaves the text unreadable. The load itself
    // applies them as they are.
    const QString grey =
        WriteOak(SkinBytes("Grey", {"oak1", "oak2", "oak3", "oakh"}, {50, 60, 70, 50, 60, 70}));
    Start();
    OpenBrowserAt(skins);
    DoubleClickTitle(0);
    EXPECT_EQ(Bars(), (BarValues{50, 60, 70, 50, 60, 70}));
    EXPECT_EQ(Label1Colour(), QColor(50, 60, 70));
    EXPECT_EQ(WindowBackground(), QColor(50, 60, 70));

    // Colours chosen after the skin are saved, yet the skin's replace them at the next start.
    SetBars({1, 2, 3, 4, 5, 6});
    const auto quit = Quit({QMessageBox::Yes});
    ASSERT_TRUE(quit->Done());
    EXPECT_EQ(ReadIni(), WrittenSettings(grey.toStdString(), {1, 2, 3, 4, 5, 6}, "", ""));

    Restart();
    EXPECT_EQ(zorp->Skin(), grey);
    // The skin is read again at start, so its 50, 60, 70 replace the saved 1, 2, 3. The equal font
    // colour is then inverted from 255: 255 - 50 = 205, 255 - 60 = 195, 255 - 70 = 185.
    EXPECT_EQ(Bars(), (BarValues{50, 60, 70, 205, 195, 185}));
    EXPECT_EQ(Label1Colour(), QColor(205, 195, 185));
    EXPECT_EQ(WindowBackground(), QColor(50, 60, 70));
    EXPECT_EQ(PictureColour("Row1"), kOak1);
    EXPECT_EQ(PictureColour("Slider(12)"), kOakH);
}

} // namespace
} // namespace zorp::test
