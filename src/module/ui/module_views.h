#pragma once

#include <QWidget>

#include "module/module_setup.h"

namespace velto::ui {

// The Multi Part window: a strip per part, side by side as on a mixer, each
// with its part button, the voice it plays and a knob for every parameter,
// its value printed under it; Load, Save and Send to Module below.
class MultiPartView : public QWidget {
public:
    MultiPartView(ModuleSetup& module, QWidget* panel);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    ModuleSetup& module_;
};

// The Drum Setup window: the setup and drum note chosen, and a knob for
// every parameter of that note.
class DrumSetupView : public QWidget {
public:
    DrumSetupView(ModuleSetup& module, QWidget* panel);

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    ModuleSetup& module_;
};

// Opens both windows from their models, beside the panel.
void placeModuleViews(ModuleSetup& module, QWidget* panel);

}  // namespace velto::ui
