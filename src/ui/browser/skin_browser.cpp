// Picture5, the skin browser: drives, folders, skin files and their titles.

#include "ui/browser/skin_browser.h"

#include "store/setting_values.h"
#include "store/skin_folder.h"
#include "ui/browser/memory_return.h"
#include "ui/browser/text_list_view.h"
#include "ui/game_message.h"
#include "ui/text/ansi_text.h"
#include "ui/text/fonts.h"
#include "ui/text/local_text.h"
#include "ui/text/name_text.h"
#include "ui/text/text_fit.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHideEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <filesystem>
#include <system_error>

namespace zorp::ui {

namespace {

namespace fs = std::filesystem;

// Absolute, with no "." or ".." and no separator at the end but the root's.
std::string AbsoluteFolder(const std::string &folder) {
    std::error_code ignored;
    fs::path path = fs::absolute(fs::path(folder), ignored).lexically_normal();
    if (!path.has_filename() && path != path.root_path()) {
        path = path.parent_path();
    }
    return path.string();
}

// The folder's visible subfolders in name order, letter case ignored. A folder that is gone
// or cannot be read gives its reason and leaves `names` as they were.
[[nodiscard]] std::error_code Subfolders(const std::string &folder,
                                         std::vector<std::string> &names) {
    std::error_code error;
    // Its "." can be looked at only when the folder may be entered, not just listed.
    if (!fs::is_directory(fs::path(folder) / ".", error)) {
        return error ? error : std::make_error_code(std::errc::not_a_directory);
    }
    fs::directory_iterator it(fs::path(folder), error);
    std::vector<std::string> found;
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        std::string name = it->path().filename().string();
        std::error_code typeError;
        if (it->is_directory(typeError) && name.front() != '.') {
            found.push_back(std::move(name));
        }
    }
    if (error) {
        return error;
    }
    std::sort(found.begin(), found.end(), [](const std::string &a, const std::string &b) {
        const int order = FromLocal(a).compare(FromLocal(b), Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
    names = std::move(found);
    return {};
}

// Enter in the folder list opens the folder, as a double-click does.
class FolderList : public TextListView {
public:
    using TextListView::TextListView;

protected:
    void keyPressEvent(QKeyEvent *event) override {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            currentIndex().isValid()) {
            emit activated(currentIndex());
            return;
        }
        TextListView::keyPressEvent(event);
    }
};

// Return and Enter on a title load it, as a double-click does, for a player without a mouse.
class TitleList : public TextListView {
public:
    using TextListView::TextListView;

protected:
    void keyPressEvent(QKeyEvent *event) override {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            currentIndex().isValid()) {
            // The entry the keys stand at may show no selection yet; a double-click's first
            // press would have selected it.
            selectionModel()->select(currentIndex(), QItemSelectionModel::ClearAndSelect);
            emit doubleClicked(currentIndex());
            return;
        }
        TextListView::keyPressEvent(event);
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

    file1_ = new TextListView;
    file1_->setObjectName("File1");
    Place(file1_, 2520, 120, 1815, 255);
    file1_->hide();

    list1_ = new TitleList;
    list1_->setObjectName("List1");
    Place(list1_, 2400, 480, 1935, 1815);

    auto *label6 = new QLabel("Double-click skin to load.");
    label6->setObjectName("Label6");
    label6->setWordWrap(true);
    Place(label6, 2400, 2400, 975, 375);
    FitLabelWhenShown(label6, SansSerifFont(8.25, false));

    command3_ = new QPushButton("Cancel");
    command3_->setObjectName("Command3");
    Place(command3_, 3480, 2400, 855, 375);

    // The lists stand at the program's current folder; the titles wait for a change.
    std::error_code ignored;
    folder_ = fs::current_path(ignored).string();
    for (const QFileInfo &drive : QDir::drives()) {
        drive1_->addItem(QDir::toNativeSeparators(drive.absolutePath()));
    }
    const QString currentRoot = FromLocal(fs::path(folder_).root_path().make_preferred().string());
    drive1_->setCurrentIndex(std::max(0, drive1_->findText(currentRoot)));

    drive1_->setAccessibleName("Drives");
    // Where a drop-down list is read by the entry it shows, it says what it is beside.
    drive1_->setAccessibleDescription("Drives");
    dir1_->setAccessibleName("Folders");
    file1_->setAccessibleName("Skin files");
    list1_->setAccessibleName("Skins");

    connect(drive1_, &QComboBox::activated, this, &SkinBrowser::ChooseDrive);
    connect(dir1_, &QAbstractItemView::activated, this,
            [this](const QModelIndex &index) { OpenFolderAt(index.row()); });
    connect(list1_, &QAbstractItemView::doubleClicked, this, &SkinBrowser::ChooseTitle);
    connect(command3_, &QPushButton::clicked, this, &QWidget::hide);
}

void SkinBrowser::showEvent(QShowEvent *event) {
    // The folder list is filled when it is first seen, not at start-up: the current folder
    // may be a large one, and most games never open the browser. Once filled it always holds
    // at least the folder itself.
    if (dir1_->count() == 0) {
        std::vector<std::string> subfolders;
        // One that cannot be read shows the folder alone.
        (void)Subfolders(folder_, subfolders);
        ShowFolder(folder_, subfolders);
        if (titlesListed_) {
            RebuildTitles();
            if (currentTitle_ >= 0 && currentTitle_ < list1_->count()) {
                list1_->setCurrentRow(currentTitle_);
            }
        }
    }
    Panel::showEvent(event);
}

void SkinBrowser::hideEvent(QHideEvent *event) {
    // Not when the whole window is minimized: the browser is still open then.
    if (!event->spontaneous()) {
        LetListsGo();
    }
    Panel::hideEvent(event);
}

void SkinBrowser::LetListsGo() {
    currentTitle_ = list1_->currentRow();
    dir1_->Clear();
    file1_->Clear();
    list1_->Clear();
    std::vector<std::string>().swap(folders_);
    std::vector<std::string>().swap(files_);
    ReturnFreedMemory();
}

void SkinBrowser::ShowFolder(const std::string &folder,
                             const std::vector<std::string> &subfolders) {
    // The folder's parents above it, then its subfolders, indented like a tree.
    QStringList shown;
    std::vector<std::string> paths;
    fs::path walk;
    int depth = 0;
    for (const fs::path &part : fs::path(folder)) {
        walk /= part;
        const std::string name =
            depth == 0 ? fs::path(part).make_preferred().string() : part.string();
        shown.append(QString(depth * 2, ' ') + FromLocal(name));
        paths.push_back(walk.string());
        ++depth;
    }
    const int opened = static_cast<int>(shown.size()) - 1;
    for (const std::string &sub : subfolders) {
        shown.append(QString(depth * 2, ' ') + FromLocal(sub));
        paths.push_back((fs::path(folder) / sub).string());
    }
    folders_ = std::move(paths);
    dir1_->Fill(shown);
    dir1_->setCurrentRow(opened);
}

void SkinBrowser::OpenFolderAt(int row) {
    if (row >= 0 && static_cast<std::size_t>(row) < folders_.size()) {
        // A copy: the opening replaces the list it came from.
        const std::string folder = folders_[static_cast<std::size_t>(row)];
        OpenFolder(folder);
    }
}

void SkinBrowser::OpenFolder(const std::string &folder) {
    const std::string opened = AbsoluteFolder(folder);
    std::vector<std::string> subfolders;
    if (Subfolders(opened, subfolders)) {
        ShowGameMessage(this, "This folder cannot be read.");
        return;
    }
    ShowFolder(opened, subfolders);
    if (opened != folder_) {
        folder_ = opened;
        RebuildTitles();
    }
}

void SkinBrowser::ChooseDrive(int index) {
    const std::string root = Local(QDir::fromNativeSeparators(drive1_->itemText(index)));
    const bool sameDrive = fs::path(folder_).root_path() == fs::path(root).root_path();
    OpenFolder(sameDrive ? folder_ : root);
}

void SkinBrowser::RebuildTitles() {
    ListTitles();
    // What the last listing held, and what this one needed on the way, is free now; the
    // system has it back.
    ReturnFreedMemory();
}

void SkinBrowser::ListTitles() {
    std::vector<std::string> files;
    // The folder was read just now when it was opened; one that fails since shows no titles.
    (void)ListSkinFiles(folder_, files);
    QStringList shown;
    {
        const std::vector<std::string> titles = ReadSkinTitles(folder_, files);
        shown.reserve(static_cast<qsizetype>(titles.size()));
        for (const std::string &title : titles) {
            shown.append(WithoutControls(FromAnsi(title)));
        }
    }
    list1_->Fill(shown);
    shown = QStringList();
    QStringList names;
    names.reserve(static_cast<qsizetype>(files.size()));
    for (const std::string &file : files) {
        names.append(FromLocal(file));
    }
    file1_->Fill(names);
    files_ = std::move(files);
    titlesListed_ = true;
}

void SkinBrowser::ChooseTitle() {
    const int index = list1_->currentRow();
    if (index < 0 || static_cast<std::size_t>(index) >= files_.size() ||
        !list1_->selectionModel()->hasSelection()) {
        return;
    }
    const std::string path = JoinFolder(folder_, files_[static_cast<std::size_t>(index)]);
    // A path that zorp.ini cannot hold would be lost at the next start.
    if (!FitsOnOneLine("Skin=", path)) {
        ShowGameMessage(this, "This skin's file name cannot be stored.");
        return;
    }
    hide();
    emit SkinChosen(path);
}

} // namespace zorp::ui
