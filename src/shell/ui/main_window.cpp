#include "shell/ui/main_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>

#include "widgets/bind.h"
#include "shell/ui/front_panel.h"
#include "widgets/look.h"
#include "widgets/progress_view.h"
#include "shell/ui/about_view.h"
#include "library/ui/library_view.h"
#include "shell/ui/midi_monitor_view.h"
#include "shell/ui/midi_setup_view.h"
#include "module/ui/module_views.h"

namespace velto::ui {

namespace {

// Below three quarters of its size the panel's smallest captions would stop
// shrinking with it (the canvas keeps fonts at six pixels or more) and run
// into each other.
constexpr double MinimumScale = 0.75;
constexpr int LibraryWidth = 560;  // the dock's first width beside the panel

}  // namespace

MainWindow::MainWindow(VeltoWindow& form) : form_(form), canvas_(new FrontPanel(form)) {
    setObjectName("VeltoWindow");
    setCentralWidget(canvas_);

    buildMenuBar(menuBar(), form.menuBar(),
                 {{&form.exitItem, QKeySequence(Qt::CTRL | Qt::Key_Q)},
                  {&form.chrome.helpContentsItem, QKeySequence(Qt::Key_F1)},
                  {&form.editHistory.undoItem, QKeySequence::Undo},
                  {&form.editHistory.redoItem, QKeySequence::Redo}});
    auto* status = boundElidedLabel(form.statusText);
    status->setObjectName("StatusText");
    statusBar()->addWidget(status, 1);
    statusBar()->addPermanentWidget(new ProgressView(form.sending));
    canvas_->setMinimumSize(canvas_->sizeHint() * MinimumScale);

    buildMidiPanel();
    placeAbout();
    // Windows of their own, opened from View: each is built as it first opens.
    whenFirstShown(form.monitor.window, this, [this] { new MidiMonitorView(form_.monitor, this); });
    placeModuleViews(form.module, this);
    placeLibrary();
    resize(sizeHint());  // the panel at 100 %, also where the screen would suggest less

    QPointer<MainWindow> self(this);
    auto follow = [self, &form] {
        if (!self) return;
        self->setWindowTitle(QString::fromStdString(form.title.caption()));
        self->setVisible(form.windowPanel.visible());
    };
    follow();
    form.title.observe(follow);
    form.windowPanel.observe(follow);
    form.closeWindow = [self] {
        if (self) self->close();
    };
}

void MainWindow::placeLibrary() {
    auto* library = new LibraryView(form_.librarian, this);
    addDockWidget(Qt::RightDockWidgetArea, library);
    resizeDocks({library}, {LibraryWidth}, Qt::Horizontal);
    library->hide();
    // Where it was last: docked or floating, and open or not.
    if (const auto state = form_.platform.settings.read("Velto", "Library", "WindowState"))
        restoreState(QByteArray::fromBase64(QByteArray::fromStdString(*state)));
    if (!library->isHidden()) form_.librarian.viewItem.click();
}

void MainWindow::placeAbout() {
    placePanelWhenShown(*canvas_, form_.chrome.aboutPanel, [this] { return new AboutView(form_); });
}

void MainWindow::buildMidiPanel() {
    placePanelWhenShown(*canvas_, form_.midiSetup.midiPanel,
                        [this] { return buildMidiSetupView(form_.midiSetup, form_.voicePanel.midiLearn); });
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (centred_) return;
    centred_ = true;
    if (QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!form_.queryUnload()) {
        event->ignore();
        return;
    }
    form_.platform.settings.write("Velto", "Library", "WindowState", saveState().toBase64().toStdString());
    form_.unloadWindow();
    event->accept();
}

}  // namespace velto::ui
