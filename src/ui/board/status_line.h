// Label1, the status line, which a screen reader finds as the status bar.

#pragma once

#include <QLabel>

namespace zorp::ui {

// The status line `Label1`; to a screen reader the window's status bar, read by its
// status-bar command ("Ann vs. Bob", "Bob wins!").
class StatusLine : public QLabel {
    Q_OBJECT
public:
    explicit StatusLine(QWidget *parent);
};

} // namespace zorp::ui
