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
    void placeAbout();
    // The library's dock, beside the panel.
    void placeLibrary();
    // The reverb, chorus and variation panels and their selector, at their place on the panel.

    VeltoWindow& form_;
    TwipsCanvas* canvas_;
    bool centred_ = false;
};

}  // namespace velto::ui
