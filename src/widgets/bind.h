#pragma once

// Qt widgets bound to the core's control models. A widget repaints from its
// model when the model changes, and forwards the user's action to the model;
// signals are blocked while it refreshes, so nothing echoes back.

#include <QCheckBox>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <functional>
#include <map>
#include <vector>

#include "controls/controls.h"
#include "widgets/look.h"

namespace velto::ui {

// Runs refresh(widget, model) now and whenever the model changes, while the
// widget lives, with the widget's signals blocked.
template <typename W, typename M, typename F>
void follow(M& model, W* widget, F refresh) {
    QPointer<W> guard(widget);
    auto run = [guard, &model, refresh] {
        if (!guard) return;
        const QSignalBlocker block(guard.data());
        refresh(*guard, model);
    };
    run();
    auto subscription = model.observe(run);
    QObject::connect(widget, &QObject::destroyed, [subscription]() mutable { subscription.cancel(); });
}

// The object name the window tests look up, and the name assistive technology reads.
template <typename W>
W* named(W* widget, const QString& objectName, const QString& accessibleName) {
    widget->setObjectName(objectName);
    widget->setAccessibleName(accessibleName);
    return widget;
}

// A control drawn in the panel's control style.
template <typename W>
W* styled(W* widget) {
    widget->setStyle(look::controlStyle());
    return widget;
}

QLabel* boundLabel(Label& model, QWidget* parent = nullptr);
// A label that cuts its text short with an ellipsis where it does not fit and
// shows the whole text as its tooltip, so a long text never widens its window.
QLabel* boundElidedLabel(Label& model, QWidget* parent = nullptr);
QComboBox* boundList(ListControl& model, QWidget* parent = nullptr);
// The same for a drop-down list of its own kind.
QComboBox* bindList(QComboBox* list, ListControl& model);
QScrollBar* boundScrollBar(ScrollBar& model, Qt::Orientation orientation, QWidget* parent = nullptr);
QCheckBox* boundCheckBox(CheckBox& model, QWidget* parent = nullptr);
QPushButton* boundButton(Button& model, QWidget* parent = nullptr);
QLineEdit* boundTextBox(TextBox& model, QWidget* parent = nullptr);
// A label printed beside a list, made a widget so that assistive technology
// finds it as the list's label (on Linux it reads a list's name from there).
QLabel* listLabel(const QString& text, QComboBox* list);
// Each button's accessible name is the group's name and the button's caption ("Element Select 1").
std::vector<QRadioButton*> boundOptions(OptionGroup& model, QWidget* parent = nullptr, const QString& groupName = {});
// Binds one button of an exclusive group to option `index` of the model: it
// shows whether the option is selected, and selecting it, by click, key or
// assistive technology, selects the option.
void bindOption(QAbstractButton* button, OptionGroup& model, int index);
class TwipsCanvas;
// Places the widget on the canvas at the model's place and size, and shows,
// hides and moves it with the model.
void placePanel(TwipsCanvas& canvas, Panel& model, QWidget* widget);
// Runs build once, the first time the model shows (at once if it shows now),
// while owner lives: a panel or window hidden at start costs nothing until
// it is opened.
void whenFirstShown(Panel& model, QObject* owner, std::function<void()> build);
// placePanel for the widget build makes the first time the model shows.
void placePanelWhenShown(TwipsCanvas& canvas, Panel& model, std::function<QWidget*()> build);
// A menu bar of the models' menus; an item captioned "-" is a separator and a
// top-level menu without items is itself clickable. Every caption gets a
// mnemonic: its own "&" where it has one, else the first letter free among
// its siblings, word initials first; a numbered series ("Part 1" to "Part 16")
// takes the numbers, and captions that siblings repeat get none. Items named
// in `shortcuts` get their key.
using Shortcuts = std::map<const MenuItem*, QKeySequence>;
// The items as entries of `menu`, each following its model.
void fillMenu(QMenu* menu, const std::vector<MenuItem*>& items);
void buildMenuBar(QMenuBar* bar, const std::vector<MenuItem*>& menus, const Shortcuts& shortcuts = {});

}  // namespace velto::ui
