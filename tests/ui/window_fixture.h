#pragma once

#include "ui/splash_window.h"
#include "ui/zorp_window.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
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
    // Runs while each box is open, before it is answered.
    std::function<void()> onBox;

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
        if (box == nullptr || answers_.empty() || box == last_) {
            return;
        }
        last_ = box;
        if (onBox) {
            onBox();
        }
        QPushButton *defaultButton = box->defaultButton();
        seen.push_back({box->windowTitle(), box->text(),
                        defaultButton ? box->standardButton(defaultButton) : QMessageBox::NoButton,
                        box->standardButtons(), box->icon()});
        QAbstractButton *button = box->button(answers_.front());
        answers_.pop_front();
        if (button != nullptr) {
            button->click();
        }
    }

    std::deque<QMessageBox::StandardButton> answers_;
    QTimer timer_;
    QMessageBox *last_ = nullptr;
};

// A fresh settings folder with the started window in it.
class WindowTest : public ::testing::Test {
protected:
    std::filesystem::path configHome;
    std::filesystem::path iniPath;
    std::unique_ptr<ui::SplashWindow> form2;
    std::unique_ptr<ui::Zorp> zorp;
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
        zorp.reset();
        form2.reset();
        std::error_code ignored;
        std::filesystem::remove_all(configHome, ignored);
    }

    void WriteIni(const std::string &bytes) {
        std::ofstream(iniPath, std::ios::binary) << bytes;
    }

    std::string ReadIni() const {
        std::ifstream in(iniPath, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    void Start() {
        form2 = std::make_unique<ui::SplashWindow>();
        zorp = std::make_unique<ui::Zorp>();
        zorp->SetEndProgram([this] { ++ended; });
        zorp->Startup(*form2);
        zorp->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(zorp.get()));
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

    void Type(const QString &box, const QString &text) {
        QTest::keyClicks(Find(box), text);
    }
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
