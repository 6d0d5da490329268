// The floor of a main window of the game's kind: a QMainWindow with a menu bar of three
// menus, a label, and a 300 x 300 area painted from a QPixmap, shown and painted once. With
// "--stay" it stays open.
#include "quit_on_first_paint.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <cstring>
#include <memory>

namespace {

class PictureArea : public QWidget {
public:
    explicit PictureArea(QWidget *parent) : QWidget(parent), picture_(300, 300) {
        picture_.fill(QColor(0, 0, 255));
        QPainter painter(&picture_);
        painter.setBrush(Qt::black);
        painter.drawEllipse(QRect(2, 2, 96, 96));
        setGeometry(60, 40, 300, 300);
    }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).drawPixmap(0, 0, picture_); }

private:
    QPixmap picture_;
};

} // namespace

int main(int argc, char *argv[]) {
    const bool stay = argc > 1 && std::strcmp(argv[1], "--stay") == 0;
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle("floor main window");
    for (const char *title : {"&Game", "&Options", "&Help"})
        window.menuBar()->addMenu(title)->addAction("&Entry");
    auto *central = new QWidget(&window);
    auto *label = new QLabel("Status", central);
    label->setGeometry(0, 0, 472, 20);
    new PictureArea(central);
    window.setCentralWidget(central);
    window.setFixedSize(472, 350);
    std::unique_ptr<zorp::bench::QuitOnFirstPaint> quit;
    if (!stay)
        quit = std::make_unique<zorp::bench::QuitOnFirstPaint>(window);
    window.show();
    return QApplication::exec();
}
