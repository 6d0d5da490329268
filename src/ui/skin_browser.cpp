#include "ui/skin_browser.h"

#include "store/skin_file.h"
#include "store/skin_folder.h"
#include "ui/fonts.h"
#include "ui/local_text.h"
#include "ui/text_fit.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace zorp::ui {

namespace {

constexpr int kFolderRole = Qt::UserRole;

// Enter in the folder list opens the folder, as a double-click does.
class FolderList : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    void keyPressEvent(QKeyEvent *event) override {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentItem()) {
            emit itemActivated(currentItem());
            return;
        }
        QListWidget::keyPressEvent(event);
    }
};

} // namespace

SkinBrowser::SkinBrowser(QWidget *parent) : Panel("Picture5", parent) {
    drive1_ = new QComboBox;
    drive1_->setObjectName("Drive1");
    Place(drive1_, 120, 120, 4215, 315);

    dir1_ = new FolderList;
    dir1_->setObjectName("Dir1");
    Place(dir1_, 120, 480, 2175, 2280);

    file1_ = new QListWidget;
    file1_->setObjectName("File1");
    Place(file1_, 2520, 120, 1815, 255);
    file1_->hide();

    list1_ = new QListWidget;
    list1_->setObjectName("List1");
    Place(list1_, 2400, 480, 1935, 1815);

    label6_ = new QLabel("Double-click skin to load.");
    label6_->setObjectName("Label6");
    label6_->setWordWrap(true);
    Place(label6_, 2400, 2400, 975, 375);
    FitLabelWhenShown(label6_, SansSerifFont(8.25, false));

    command3_ = new QPushButton("Cancel");
    command3_->setObjectName("Command3");
    Place(command3_, 3480, 2400, 855, 375);

    // The lists stand at the program's current folder; the titles wait for a change.
    folder_ = QDir::currentPath();
    for (const QFileInfo &drive : QDir::drives()) {
        drive1_->addItem(QDir::toNativeSeparators(drive.absolutePath()));
    }
    const QString currentRoot = QDir::toNativeSeparators(QDir(folder_).rootPath());
    drive1_->setCurrentIndex(std::max(0, drive1_->findText(currentRoot)));

    connect(drive1_, &QComboBox::activated, this, &SkinBrowser::ChooseDrive);
    connect(dir1_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *item) { OpenFolder(item->data(kFolderRole).toString()); });
    connect(list1_, &QListWidget::itemDoubleClicked, this, &SkinBrowser::ChooseTitle);
    connect(command3_, &QPushButton::clicked, this, &QWidget::hide);
}

void SkinBrowser::showEvent(QShowEvent *event) {
    // The folder list is filled when it is first seen, not at start-up: the current folder
    // may be a large one, and most games never open the browser. Once filled it always holds
    // at least the folder itself.
    if (dir1_->count() == 0) {
        ShowFolder(folder_);
    }
    Panel::showEvent(event);
}

void SkinBrowser::ShowFolder(const QString &folder) {
    dir1_->clear();
    // The folder's parents above it, then its subfolders, indented like a tree.
    QStringList chain;
    QDir walk(folder);
    chain.prepend(walk.absolutePath());
    while (walk.cdUp()) {
        chain.prepend(walk.absolutePath());
    }
    int depth = 0;
    for (const QString &path : chain) {
        const QString name =
            depth == 0 ? QDir::toNativeSeparators(path) : QFileInfo(path).fileName();
        auto *item = new QListWidgetItem(QString(depth * 2, ' ') + name, dir1_);
        item->setData(kFolderRole, path);
        ++depth;
    }
    dir1_->setCurrentRow(dir1_->count() - 1);
    const QFileInfoList subfolders = QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot,
                                                                QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &sub : subfolders) {
        auto *item = new QListWidgetItem(QString(depth * 2, ' ') + sub.fileName(), dir1_);
        item->setData(kFolderRole, sub.absoluteFilePath());
    }
}

void SkinBrowser::OpenFolder(const QString &folder) {
    if (!QFileInfo(folder).isDir()) {
        return;
    }
    const bool changed = QDir(folder).absolutePath() != QDir(folder_).absolutePath();
    folder_ = QDir(folder).absolutePath();
    if (changed) {
        RebuildTitles();
    }
}

void SkinBrowser::ChooseDrive(int index) {
    const QString root = QDir::fromNativeSeparators(drive1_->itemText(index));
    // A drive that is not ready leaves the lists where they were.
    if (!QFileInfo(root).isDir() || !QDir(root).isReadable()) {
        return;
    }
    const bool sameDrive = QDir(folder_).rootPath() == QDir(root).rootPath();
    OpenFolder(sameDrive ? folder_ : root);
}

void SkinBrowser::RebuildTitles() {
    const std::string folder = Local(QDir::toNativeSeparators(folder_));
    std::vector<std::string> files;
    // A folder that cannot be read shows no titles.
    (void)ListSkinFiles(folder, files);
    const std::vector<std::string> titles = ReadSkinTitles(folder, files);
    file1_->clear();
    list1_->clear();
    for (const std::string &file : files) {
        file1_->addItem(FromLocal(file));
    }
    for (const std::string &title : titles) {
        list1_->addItem(FromLocal(title));
    }
}

void SkinBrowser::ChooseTitle() {
    const int index = list1_->currentRow();
    if (index < 0 || index >= file1_->count() || list1_->selectedItems().isEmpty()) {
        return;
    }
    const std::string path =
        JoinFolder(Local(QDir::toNativeSeparators(folder_)), Local(file1_->item(index)->text()));
    hide();
    emit SkinChosen(FromLocal(path));
}

} // namespace zorp::ui
