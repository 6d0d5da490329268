// Picture5, the skin browser: drives, folders, skin files and their titles.

#include "ui/browser/skin_browser.h"

#include "store/setting_values.h"
#include "store/skin_folder.h"
#include "ui/browser/type_ahead.h"
#include "ui/game_message.h"
#include "ui/text/ansi_text.h"
#include "ui/text/fonts.h"
#include "ui/text/local_text.h"
#include "ui/text/name_text.h"
#include "ui/text/text_fit.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>
#include <filesystem>
#include <system_error>

namespace zorp::ui {

namespace {

namespace fs = std::filesystem;

// Each entry of the folder list keeps the bytes of its path here.
constexpr int kBytesRole = Qt::UserRole;

void AddEntry(QListWidget *list, const QString &text, const std::string &bytes) {
    auto *item = new QListWidgetItem(text, list);
    item->setData(kBytesRole, QByteArray::fromStdString(bytes));
    // A screen reader reads a folder without the blanks that indent it.
    item->setData(Qt::AccessibleTextRole, text.trimmed());
}

std::string BytesOf(const QListWidgetItem *item) {
    return item->data(kBytesRole).toByteArray().toStdString();
}

// All entries in one insertion: the view lays them out once and a screen reader hears of
// one change, not of every entry, so a folder of 100,000 skins lists at once.
void FillAtOnce(QListWidget *list, const QStringList &texts) {
    list->clear();
    list->addItems(texts);
}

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
class FolderList : public TypeAheadView<QListWidget> {
public:
    using TypeAheadView::TypeAheadView;

protected:
    void keyPressEvent(QKeyEvent *event) override {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentItem()) {
            emit itemActivated(currentItem());
            return;
        }
        TypeAheadView::keyPressEvent(event);
    }
};

// Return and Enter on a title load it, as a double-click does, for a player without a mouse.
class TitleList : public TypeAheadView<QListWidget> {
public:
    using TypeAheadView::TypeAheadView;

protected:
    void keyPressEvent(QKeyEvent *event) override {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentItem()) {
            // The entry the keys stand at may show no selection yet; a double-click's first
            // press would have selected it.
            currentItem()->setSelected(true);
            emit itemDoubleClicked(currentItem());
            return;
        }
        TypeAheadView::keyPressEvent(event);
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

    file1_ = new TypeAheadView<QListWidget>;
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
    connect(dir1_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *item) { OpenFolder(BytesOf(item)); });
    connect(list1_, &QListWidget::itemDoubleClicked, this, &SkinBrowser::ChooseTitle);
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
    }
    Panel::showEvent(event);
}

void SkinBrowser::ShowFolder(const std::string &folder,
                             const std::vector<std::string> &subfolders) {
    dir1_->clear();
    // The folder's parents above it, then its subfolders, indented like a tree.
    fs::path walk;
    int depth = 0;
    for (const fs::path &part : fs::path(folder)) {
        walk /= part;
        const std::string name =
            depth == 0 ? fs::path(part).make_preferred().string() : part.string();
        AddEntry(dir1_, QString(depth * 2, ' ') + FromLocal(name), walk.string());
        ++depth;
    }
    dir1_->setCurrentRow(dir1_->count() - 1);
    for (const std::string &sub : subfolders) {
        AddEntry(dir1_, QString(depth * 2, ' ') + FromLocal(sub),
                 (fs::path(folder) / sub).string());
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
    std::vector<std::string> files;
    // The folder was read just now when it was opened; one that fails since shows no titles.
    (void)ListSkinFiles(folder_, files);
    const std::vector<std::string> titles = ReadSkinTitles(folder_, files);
    QStringList names;
    names.reserve(static_cast<qsizetype>(files.size()));
    for (const std::string &file : files) {
        names.append(FromLocal(file));
    }
    QStringList shown;
    shown.reserve(static_cast<qsizetype>(titles.size()));
    for (const std::string &title : titles) {
        shown.append(WithoutControls(FromAnsi(title)));
    }
    files_ = std::move(files);
    FillAtOnce(file1_, names);
    FillAtOnce(list1_, shown);
}

void SkinBrowser::ChooseTitle() {
    const int index = list1_->currentRow();
    if (index < 0 || static_cast<std::size_t>(index) >= files_.size() ||
        list1_->selectedItems().isEmpty()) {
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
