#pragma once

#include <QWidget>

#include "shell/velto_window.h"

namespace velto::ui {

// The About panel: the Velto logo drawn in code, the version and the
// credits. A click anywhere on it hides it.
class AboutView : public QWidget {
public:
    explicit AboutView(VeltoWindow& form, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    VeltoWindow& form_;
};

}  // namespace velto::ui
