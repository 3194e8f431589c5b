#pragma once

// Qt widgets bound to the core's control models. A widget repaints from its
// model when the model changes, and forwards the user's action to the model;
// signals are blocked while it refreshes, so nothing echoes back.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <vector>

#include "controls/controls.h"

namespace velto::ui {

QLabel* boundLabel(Label& model, QWidget* parent = nullptr);
QComboBox* boundList(ListControl& model, QWidget* parent = nullptr);
QScrollBar* boundScrollBar(ScrollBar& model, Qt::Orientation orientation, QWidget* parent = nullptr);
QCheckBox* boundCheckBox(CheckBox& model, QWidget* parent = nullptr);
QPushButton* boundButton(Button& model, QWidget* parent = nullptr);
QLineEdit* boundTextBox(TextBox& model, QWidget* parent = nullptr);
std::vector<QRadioButton*> boundOptions(OptionGroup& model, QWidget* parent = nullptr);
class TwipsCanvas;
// Places the widget on the canvas at the model's place and size, and shows,
// hides and moves it with the model.
void placePanel(TwipsCanvas& canvas, Panel& model, QWidget* widget);
// A menu bar of the models' menus; an item captioned "-" is a separator and a
// top-level menu without items is itself clickable.
void buildMenuBar(QMenuBar* bar, const std::vector<MenuItem*>& menus);

}  // namespace velto::ui
