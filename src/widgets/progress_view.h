#pragma once

// The view of a Progress, for a status bar: its caption, a bar that counts
// what is done of the whole, and Cancel where the work can stop; hidden while
// no work goes on. While it shows, it asks the work how far it is at each
// frame, so that work read from elsewhere (the output queue) moves on.

#include <QWidget>

#include "controls/progress.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace velto::ui {

class ProgressView : public QWidget {
    Q_OBJECT
public:
    explicit ProgressView(Progress& model, QWidget* parent = nullptr);

private:
    void refresh();

    Progress& model_;
    QLabel* caption_;
    QProgressBar* bar_;
    QPushButton* cancel_;
    QTimer* frames_;
};

}  // namespace velto::ui
