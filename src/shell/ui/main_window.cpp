#include "shell/ui/main_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QWindow>
#include <cmath>
#include <utility>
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
#include "shell/window_place.h"
#include "module/ui/module_views.h"

namespace velto::ui {

namespace {

// Below three quarters of its size the panel's smallest captions would stop
// shrinking with it (the canvas keeps fonts at six pixels or more) and run
// into each other.
constexpr double MinimumScale = 0.75;
constexpr int LibraryWidth = 560;  // the dock's first width beside the panel
constexpr const char* WindowSection = "Window";
constexpr const char* PlaceKey = "Place";

ScreenRect screenRect(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }
QRect qRect(const ScreenRect& r) { return {r.x, r.y, r.width, r.height}; }

// The screens' available areas, the primary first.
std::vector<ScreenRect> availableScreens() {
    std::vector<ScreenRect> screens;
    QScreen* primary = QGuiApplication::primaryScreen();
    if (primary) screens.push_back(screenRect(primary->availableGeometry()));
    for (QScreen* screen : QGuiApplication::screens())
        if (screen != primary) screens.push_back(screenRect(screen->availableGeometry()));
    return screens;
}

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
    resize(sizeHint());  // the panel at 100 %, until the first show puts the window in its place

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
    form.play.sequencer.panel.observe([self] {
        if (self) self->followPanelHeight();
    });
}

void MainWindow::followPanelHeight() {
    // Read before the canvas changes: a larger minimum size may resize the window at once.
    const double scale = canvas_->scale();
    const QRect before = geometry();
    const int panelBefore = canvas_->height();
    const bool opening = form_.panelHeight() > canvas_->logicalSize().height();
    canvas_->setLogicalSize({form_.windowPanel.width(), form_.panelHeight()});
    canvas_->setMinimumSize(canvas_->sizeHint() * MinimumScale);
    layout()->activate();  // the window's own minimum follows at once
    if (!isVisible() || isMaximized() || isFullScreen()) return;
    const int fitted = before.height() + int(std::lround(canvas_->logicalSize().height() * scale)) - panelBefore;
    if (opening) heightWithoutBelow_ = before.height();
    // Closing, the window gets back the height it had; the frame counts too,
    // so that the title bar stays on the screen.
    const int height = !opening && heightWithoutBelow_ > 0 ? std::exchange(heightWithoutBelow_, 0) : fitted;
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QRect wanted = QRect(before.topLeft(), QSize(before.width(), height)) + frame;
    setGeometry(qRect(keptOnScreen(screenRect(wanted), availableScreens())) - frame);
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
    if (placed_) return;
    placed_ = true;
    openAtItsPlace();
}

void MainWindow::openAtItsPlace() {
    const QSize panel = canvas_->sizeHint();
    const PixelSize bars{double(width() - canvas_->width()), double(height() - canvas_->height())};
    const auto remembered = form_.platform.settings.read(SettingsApp, WindowSection, PlaceKey);
    setGeometry(qRect(openingPlace(remembered, {double(panel.width()), double(panel.height())}, bars, MinimumScale,
                                   availableScreens())));
}

// The place without the room the sequencer panel took below the panel: it opens hidden.
void MainWindow::rememberPlace() {
    QRect place = normalGeometry();
    if (heightWithoutBelow_ > 0) place.setHeight(heightWithoutBelow_);
    form_.platform.settings.write(SettingsApp, WindowSection, PlaceKey, placeText(screenRect(place)));
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!form_.queryUnload()) {
        event->ignore();
        return;
    }
    form_.platform.settings.write("Velto", "Library", "WindowState", saveState().toBase64().toStdString());
    rememberPlace();
    form_.unloadWindow();
    event->accept();
}

}  // namespace velto::ui
