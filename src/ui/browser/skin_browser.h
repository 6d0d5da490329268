// Picture5, the skin browser: drives, folders, skin files and their titles.

#pragma once

#include "ui/panels/panel.h"

#include <string>
#include <vector>

class QComboBox;
class QPushButton;

namespace zorp::ui {

class TextListView;

// The skin browser: a drive list, a classic folder list, the hidden list of "*.zrp" files
// and the titles of those files, entry k of the titles belonging to entry k of the files.
// Folders and files are kept as the file system's bytes; the lists show them as text.
// Hidden, it lets its lists go and gives their memory back; shown again, it lists the same
// folder anew.
class SkinBrowser : public Panel {
    Q_OBJECT
public:
    explicit SkinBrowser(QWidget *parent);

    QComboBox *Drive1() const { return drive1_; }
    TextListView *Dir1() const { return dir1_; }
    TextListView *File1() const { return file1_; }
    TextListView *List1() const { return list1_; }
    QPushButton *Command3() const { return command3_; }
    const std::string &Folder() const { return folder_; }
    // Opens a folder in the folder list, as a double-click on it would. One that is gone or
    // cannot be read leaves the lists as they were, and the player is told.
    void OpenFolder(const std::string &folder);

signals:
    // The path of the skin whose title was double-clicked.
    void SkinChosen(const std::string &path);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void ShowFolder(const std::string &folder, const std::vector<std::string> &subfolders);
    void ChooseDrive(int index);
    void RebuildTitles();
    void ListTitles();
    void ChooseTitle();
    void OpenFolderAt(int row);
    void LetListsGo();

    QComboBox *drive1_ = nullptr;
    TextListView *dir1_ = nullptr;
    TextListView *file1_ = nullptr;
    TextListView *list1_ = nullptr;
    QPushButton *command3_ = nullptr;
    std::string folder_;
    // The bytes of the paths that `Dir1` shows, entry by entry.
    std::vector<std::string> folders_;
    // The bytes of the names that `File1` shows, entry by entry.
    std::vector<std::string> files_;
    // Whether the titles of `folder_` were listed, and the title the keys stood at, for the
    // lists made anew when the browser is shown again.
    bool titlesListed_ = false;
    int currentTitle_ = -1;
};

} // namespace zorp::ui
