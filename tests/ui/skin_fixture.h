#pragma once

#include "window_fixture.h"

#include "ui/board/image_control_widget.h"
#include "ui/browser/skin_browser.h"
#include "ui/browser/text_list_view.h"

#include <QAbstractItemModel>
#include <QDir>
#include <gif_lib.h>
#include <string>
#include <vector>

namespace zorp::test {

namespace fs = std::filesystem;

// The worked example: "Oak", pictures oak1, oak2, oak3 and oakh, background 96, 64, 32 and
// font 255, 240, 200.
inline const std::string kOak = "\x67Oak\x68oak1\x68oak2\x68oak3\x68oakh\x60\x40\x20\xFF\xF0\xC8";
inline const BarValues kOakBars = {96, 64, 32, 255, 240, 200};

// A skin file's bytes: each text behind its length byte, then the six colour bytes.
inline std::string SkinBytes(const std::string &title, const std::array<std::string, 4> &names,
                             const BarValues &bars) {
    std::string bytes(1, static_cast<char>(100 + title.size()));
    bytes += title;
    for (const std::string &name : names) {
        bytes += static_cast<char>(100 + name.size());
        bytes += name;
    }
    for (int value : bars) {
        bytes += static_cast<char>(value);
    }
    return bytes;
}

inline void WriteFile(const fs::path &path, const std::string &bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A GIF89a picture, 4 x 4 unless told: its left three quarters of one colour, the right quarter
// transparent, so each control's picture can be told from the others and the transparency seen.
inline void WriteGif(const fs::path &path, const QColor &colour, int width = 4, int height = 4) {
    int error = 0;
    GifFileType *gif = EGifOpenFileName(path.c_str(), false, &error);
    ASSERT_NE(gif, nullptr) << GifErrorString(error);
    EGifSetGifVersion(gif, true);
    const GifColorType table[2] = {{0, 0, 0},
                                   {static_cast<GifByteType>(colour.red()),
                                    static_cast<GifByteType>(colour.green()),
                                    static_cast<GifByteType>(colour.blue())}};
    ColorMapObject *map = GifMakeMapObject(2, table);
    EXPECT_EQ(EGifPutScreenDesc(gif, width, height, 1, 0, map), GIF_OK);
    // Transparent flag set, no delay, index 0 transparent.
    const GifByteType control[4] = {0x01, 0, 0, 0};
    EXPECT_EQ(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control), GIF_OK);
    EXPECT_EQ(EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr), GIF_OK);
    std::vector<GifPixelType> line(static_cast<std::size_t>(width), 1);
    std::fill(line.begin() + width * 3 / 4, line.end(), 0);
    for (int y = 0; y < height; ++y) {
        EXPECT_EQ(EGifPutLine(gif, line.data(), width), GIF_OK);
    }
    EXPECT_EQ(EGifCloseFile(gif, &error), GIF_OK);
    GifFreeMapObject(map);
}

inline const QColor kOak1(200, 0, 0);
inline const QColor kOak2(0, 200, 0);
inline const QColor kOak3(0, 0, 200);
inline const QColor kOakH(200, 200, 0);

inline std::vector<QString> Items(const ui::TextListView *list) {
    std::vector<QString> items;
    for (int i = 0; i < list->count(); ++i) {
        items.push_back(list->Text(i));
    }
    return items;
}

// Where entry `row` of the list is drawn in its viewport.
inline QRect RowRect(const ui::TextListView *list, int row) {
    return list->visualRect(list->model()->index(row, 0));
}

// What a system sends for a double-click: press, release, double-click, release.
inline void DoubleClick(QWidget *widget, QPoint at) {
    QTest::mousePress(widget, Qt::LeftButton, {}, at);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
}

class SkinTest : public RestartableWindowTest {
protected:
    fs::path skins;

    void SetUp() override {
        RestartableWindowTest::SetUp();
        skins = configHome / "skins";
        fs::create_directories(skins);
    }

    // oak.zrp with its four pictures in the skins folder.
    QString WriteOak(const std::string &bytes = kOak) {
        WriteGif(skins / "oak1.gif", kOak1);
        WriteGif(skins / "oak2.gif", kOak2);
        WriteGif(skins / "oak3.gif", kOak3);
        WriteGif(skins / "oakh.gif", kOakH);
        WriteFile(skins / "oak.zrp", bytes);
        return Path("oak.zrp");
    }
    QString Path(const std::string &name) const {
        return QString::fromStdString((skins / name).string());
    }

    ui::SkinBrowser *Browser() const { return Find<ui::SkinBrowser>("Picture5"); }
    ui::TextListView *List1() const { return Find<ui::TextListView>("List1"); }

    void OpenBrowserAt(const fs::path &folder) {
        Action("MenuOptionsLoadSkin")->trigger();
        ASSERT_TRUE(Browser()->isVisible());
        Browser()->OpenFolder(folder.string());
    }

    void DoubleClickTitle(int row) {
        ASSERT_TRUE(row >= 0 && row < List1()->count()) << row;
        const QRect place = RowRect(List1(), row);
        ASSERT_FALSE(place.isEmpty()) << row;
        DoubleClick(List1()->viewport(), place.center());
    }

    ui::ImageControlWidget *Control(const QString &name) const {
        return Find<ui::ImageControlWidget>(name);
    }
    // The colour of a picture's top-left pixel; the 4 x 4 test pictures are solid there.
    QColor PictureColour(const QString &name) const {
        const QImage image = Control(name)->Picture().toImage();
        return image.isNull() ? QColor() : image.pixelColor(0, 0).toRgb();
    }
    // The size a control is drawn at, in device pixels.
    QSize DeviceSize(const QString &name) const {
        const ui::ImageControlWidget *control = Control(name);
        return control->size() * control->devicePixelRatioF();
    }
    static QString SliderName(int h) { return QString("Slider(%1)").arg(h); }

    void ExpectOakLook() {
        EXPECT_EQ(PictureColour("Row1"), kOak1);
        EXPECT_EQ(PictureColour("Row2"), kOak2);
        EXPECT_EQ(PictureColour("Row3"), kOak3);
        for (int h = 1; h <= 12; ++h) {
            EXPECT_EQ(PictureColour(SliderName(h)), kOakH) << h;
        }
        // Kept at the size it is drawn at; the transparent quarter stays transparent, so the
        // window shows through.
        const QImage row1 = Control("Row1")->Picture().toImage();
        ASSERT_EQ(row1.size(), DeviceSize("Row1"));
        EXPECT_EQ(row1.pixelColor(row1.width() - 1, 0).alpha(), 0);
        EXPECT_EQ(row1.pixelColor(row1.width() / 2, 0).alpha(), 255);
        EXPECT_EQ(Bars(), kOakBars);
        EXPECT_EQ(Swatch("BGSample"), QColor(96, 64, 32));
        EXPECT_EQ(Swatch("FontSample"), QColor(255, 240, 200));
        EXPECT_EQ(WindowBackground(), QColor(96, 64, 32));
        EXPECT_EQ(Label1Colour(), QColor(255, 240, 200));
    }
};

} // namespace zorp::test

inline void PrintTo(const QSize &size, std::ostream *out) {
    *out << size.width() << " x " << size.height();
}
