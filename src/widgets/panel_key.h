#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

namespace velto::ui {

// A small key of the panel drawn in code. Either mouse button reaches
// `pressed` (1 left, 2 right, 4 middle); `lit`, when given, lights its LED.
// Assistive technology sees a button whose actions press it as those mouse
// buttons do: the press action is the left button, and `more` names further
// actions with the button each stands for.
class PanelKey : public QWidget {
    Q_OBJECT

public:
    struct Action {
        QString name;
        int button;
    };

    PanelKey(QString caption, std::function<void(int button)> pressed, std::function<bool()> lit = {},
             std::vector<Action> more = {});

    const std::vector<Action>& actions() const { return actions_; }
    void press(int button) { pressed_(button); }
    bool lights() const { return bool(lit_); }
    bool lit() const { return lit_ && lit_(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString caption_;
    std::function<void(int)> pressed_;
    std::function<bool()> lit_;
    std::vector<Action> actions_;
    bool down_ = false;
};

}  // namespace velto::ui
