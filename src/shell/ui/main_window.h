#pragma once

#include <QMainWindow>

#include "shell/velto_window.h"
#include "widgets/twips_canvas.h"

namespace velto::ui {

// The editor's one window: the menu bar, the front panel scaled with the
// window with the panels that pop up over it, and the status bar, all bound
// to the core window `VeltoWindow`.
class MainWindow : public QMainWindow {
public:
    explicit MainWindow(VeltoWindow& form);
    TwipsCanvas* canvas() const { return canvas_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildMidiPanel();
    // At the first show: the remembered place kept on a screen, or at a first start the largest
    // scale that fits the screen.
    void openAtItsPlace();
    void rememberPlace();
    // The panel's height follows the sequencer panel below it: the window grows or shrinks to
    // keep the scale, as far as the screen allows.
    void followPanelHeight();
    void placeAbout();
    // The library's dock, beside the panel.
    void placeLibrary();
    // The reverb, chorus and variation panels and their selector, at their place on the panel.

    VeltoWindow& form_;
    TwipsCanvas* canvas_;
    bool placed_ = false;
    int heightWithoutBelow_ = 0;  // while the sequencer panel holds room below the panel: the height before
};

}  // namespace velto::ui
