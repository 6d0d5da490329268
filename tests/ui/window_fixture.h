#pragma once

#include "launch/start_up.h"
#include "media/builtin_media.h"
#include "media/wave_samples.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <random>

namespace zorp::test {

// Answers the modal boxes as they come up, in order, and keeps what each one said.
class BoxAnswerer : public QObject {
public:
    struct Seen {
        QString title;
        QString text;
        QMessageBox::StandardButton defaultButton;
        QMessageBox::StandardButtons buttons;
        QMessageBox::Icon icon;
    };
    std::vector<Seen> seen;
    // Runs while each box is open, when it is first seen.
    std::function<void()> onBox;
    // How long each box stays open before it is answered, so that what was queued meanwhile
    // runs inside the box's own event loop.
    int holdMs = 0;

    explicit BoxAnswerer(std::deque<QMessageBox::StandardButton> answers)
        : answers_(std::move(answers)) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
        timer_.start();
    }
    bool Done() const { return answers_.empty(); }

private:
    void Poll() {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box == nullptr || answers_.empty() || box == answered_) {
            return;
        }
        if (box != last_) {
            last_ = box;
            held_.start();
            if (onBox) {
                onBox();
            }
            QPushButton *defaultButton = box->defaultButton();
            seen.push_back(
                {box->windowTitle(), box->text(),
                 defaultButton ? box->standardButton(defaultButton) : QMessageBox::NoButton,
                 box->standardButtons(), box->icon()});
        }
        if (held_.elapsed() < holdMs) {
            return;
        }
        answered_ = box;
        QAbstractButton *button = box->button(answers_.front());
        answers_.pop_front();
        if (button != nullptr) {
            button->click();
        }
    }

    std::deque<QMessageBox::StandardButton> answers_;
    QTimer timer_;
    QElapsedTimer held_;
    QMessageBox *last_ = nullptr;
    QMessageBox *answered_ = nullptr;
};

// Plays nothing, and tells which of the built-in sounds it was given.
class SoundRecorder : public sound::SoundOutput {
public:
    explicit SoundRecorder(std::function<void(Sound)> heard) : heard_(std::move(heard)) {}

    void Play(sound::Samples samples) override {
        for (Sound sound :
             {Sound::StartSound, Sound::SoundMove, Sound::SoundSlide, Sound::SoundSlideRinkel}) {
            const QByteArray wave = media::WaveSamples(media::SoundWave(sound));
            if (std::ranges::equal(samples, wave, {}, {},
                                   [](char byte) { return static_cast<std::uint8_t>(byte); })) {
                heard_(sound);
                return;
            }
        }
        ADD_FAILURE() << "samples of none of the built-in sounds: " << samples.size();
    }

private:
    std::function<void(Sound)> heard_;
};

// A fresh settings folder with the started window in it.
class WindowTest : public ::testing::Test {
protected:
    std::filesystem::path configHome;
    std::filesystem::path iniPath;
    // The sounds asked for, in order, from the start sound on.
    std::vector<Sound> played;
    std::optional<launch::StartedGame> game;
    ui::SplashWindow *splash = nullptr;
    ui::Zorp *zorp = nullptr;
    int ended = 0;

    void SetUp() override {
        std::random_device seed;
        configHome = std::filesystem::temp_directory_path() /
                     ("zorp-ui-" + std::to_string(seed()) + std::to_string(seed()));
        std::filesystem::create_directories(configHome / "zorp");
        iniPath = configHome / "zorp" / "zorp.ini";
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(configHome.string()));
    }

    void TearDown() override {
        End();
        std::error_code ignored;
        std::filesystem::remove_all(configHome, ignored);
    }

    void WriteIni(const std::string &bytes) { std::ofstream(iniPath, std::ios::binary) << bytes; }

    std::string ReadIni() const {
        std::ifstream in(iniPath, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // The game's own start-up, with sounds that are only recorded, the tests' application,
    // and a confirmed quit that is only counted.
    virtual launch::StartupPieces Pieces() {
        launch::StartupPieces pieces;
        pieces.soundOutput = [this] {
            return std::make_unique<SoundRecorder>(
                [this](Sound sound) { played.push_back(sound); });
        };
        // The tests' main() opened it.
        pieces.openWindowSystem = [] { return std::unique_ptr<QApplication>(); };
        pieces.windowBuilt = [this](ui::Zorp &window) {
            window.SetEndProgram([this] { ++ended; });
        };
        return pieces;
    }

    void Start() {
        game.emplace(launch::StartUp(Pieces()));
        splash = game->splash.get();
        zorp = game->zorp.get();
        zorp->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(zorp));
    }

    // Ends the program's windows, as the end of main() would.
    void End() {
        zorp = nullptr;
        splash = nullptr;
        game.reset();
    }

    template <class T = QWidget> T *Find(const QString &name) const {
        T *child = zorp->findChild<T *>(name);
        EXPECT_NE(child, nullptr) << name.toStdString();
        return child;
    }

    // Clicks a board target where a player would, inside the window.
    void Click(const QString &name) { QTest::mouseClick(Find(name), Qt::LeftButton); }

    QAction *Action(const QString &name) const {
        QAction *action = zorp->findChild<QAction *>(name);
        EXPECT_NE(action, nullptr) << name.toStdString();
        return action;
    }

    void Type(const QString &box, const QString &text) { QTest::keyClicks(Find(box), text); }
    void Enter(const QString &box) { QTest::keyClick(Find(box), Qt::Key_Return); }

    // "Normal" and both names confirmed.
    void StartGame(const QString &one = "One", const QString &two = "Two") {
        Action("MenuGameNew2PNormal")->trigger();
        Find<QLineEdit>("Text1")->setText(one);
        Enter("Text1");
        Find<QLineEdit>("Text2")->setText(two);
        Enter("Text2");
    }
};

} // namespace zorp::test

// Helpers for the start-up, settings and skin tests.
#include "ui/board/board_view.h"
#include "ui/panels/rectangle_shape.h"

#include <QLabel>
#include <QScrollBar>
#include <array>
#include <string>

namespace zorp::test {

// RScroll, GScroll, Bscroll, RScroll2, GScroll2, BScroll2 in the order the files keep them.
using BarValues = std::array<int, 6>;

inline const std::array<QString, 6> &BarNames() {
    static const std::array<QString, 6> names = {"RScroll",  "GScroll",  "Bscroll",
                                                 "RScroll2", "GScroll2", "BScroll2"};
    return names;
}

// A window with its colours and settings at hand, which can be started again.
class RestartableWindowTest : public WindowTest {
protected:
    // Ends the current window and starts a new one on the same settings folder.
    void Restart() {
        End();
        Start();
    }

    QScrollBar *Bar(int index) const { return Find<QScrollBar>(BarNames().at(index)); }
    BarValues Bars() const {
        BarValues values{};
        for (int i = 0; i < 6; ++i) {
            values[i] = Bar(i)->value();
        }
        return values;
    }
    void SetBars(const BarValues &values) {
        for (int i = 0; i < 6; ++i) {
            Bar(i)->setValue(values[i]);
        }
    }

    QColor WindowBackground() const {
        return static_cast<ui::BoardView *>(zorp->centralWidget())->Background();
    }
    QColor Label1Colour() const {
        return Find<QLabel>("Label1")->palette().color(QPalette::WindowText);
    }
    QColor Swatch(const QString &name) const { return Find<ui::RectangleShape>(name)->Fill(); }

    // Quits through "Exit" with the given answers to the boxes that come up.
    std::unique_ptr<BoxAnswerer> Quit(std::deque<QMessageBox::StandardButton> answers) {
        auto answerer = std::make_unique<BoxAnswerer>(std::move(answers));
        Action("MenuGameExit")->trigger();
        return answerer;
    }
};

// What zorp.ini holds after a confirmed quit, byte for byte.
inline std::string WrittenSettings(const std::string &skin, const BarValues &bars,
                                   const std::string &player1, const std::string &player2) {
    std::string text = "[Zorp!]\r\nSkin=" + skin + "\r\n\r\n";
    const std::array<const char *, 6> keys = {
        "BackColorR=", "BackColorg=", "BackColorb=", "FontColorR=", "FontColorg=", "FontColorb="};
    for (int i = 0; i < 6; ++i) {
        text += keys[i] + std::to_string(bars[i]) + "\r\n";
    }
    return text + "\r\nPlayer1=" + player1 + "\r\nPlayer2=" + player2 + "\r\n\r\n";
}

inline QColor Rgb(const BarValues &values, int first) {
    return QColor(values[first], values[first + 1], values[first + 2]);
}

} // namespace zorp::test

// Readable failure messages for the Qt values that the tests compare.
inline void PrintTo(const QColor &colour, std::ostream *out) {
    *out << "QColor(" << colour.red() << ", " << colour.green() << ", " << colour.blue();
    if (colour.alpha() != 255) {
        *out << ", alpha " << colour.alpha();
    }
    *out << ")";
}
inline void PrintTo(const QString &text, std::ostream *out) {
    *out << '"' << text.toStdString() << '"';
}
