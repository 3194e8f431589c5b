#include "shell/ui/main_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>

#include "widgets/bind.h"
#include "shell/ui/front_panel.h"
#include "widgets/look.h"
#include "effects/ui/effects_view.h"
#include "sequencer/ui/play_views.h"
#include "shell/ui/about_view.h"

namespace velto::ui {

MainWindow::MainWindow(frmVelto& form) : form_(form), canvas_(new FrontPanel(form)) {
    setObjectName("frmVelto");
    setCentralWidget(canvas_);

    buildMenuBar(menuBar(), form.menuBar());
    statusBar()->addWidget(boundLabel(form.StatusText), 1);

    placeEffectPanels();
    placePlayViews(*canvas_, form.play);
    buildMidiPanel();
    placeAbout();
    resize(sizeHint());  // the panel at 100 %, also where the screen would suggest less

    QPointer<MainWindow> self(this);
    auto follow = [self, &form] {
        if (!self) return;
        self->setWindowTitle(QString::fromStdString(form.Caption.caption()));
        self->setVisible(form.Form.visible());
    };
    follow();
    form.Caption.observe(follow);
    form.Form.observe(follow);
    form.Unload = [self] {
        if (self) self->close();
    };
}

void MainWindow::placeAbout() {
    auto* about = new AboutView(form_);
    placePanel(*canvas_, form_.About, about);
}

void MainWindow::placeEffectPanels() { placeEffectViews(*canvas_, form_.effects); }

void MainWindow::buildMidiPanel() {
    auto* panel = new TwipsCanvas(form_.MidiPanel.width(), form_.MidiPanel.height());
    panel->setObjectName("MidiPanel");
    panel->setAutoFillBackground(true);
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, QColor(24, 24, 30));
    p.setColor(QPalette::WindowText, Qt::white);
    panel->setPalette(p);
    placePanel(*canvas_, form_.MidiPanel, panel);

    auto* title = new QLabel("MIDI SETUP");
    panel->place(title, {150, 100, 2500, 300}, 13);
    auto* out = boundList(form_.ComboMidiOut);
    out->setObjectName("ComboMidiOut");
    panel->place(out, {150, 500, 2600, 330});
    panel->place(new QLabel("MIDI OUT"), {2850, 530, 900, 280});
    auto* in = boundList(form_.ComboMidiIn);
    in->setObjectName("ComboMidiIn");
    panel->place(in, {150, 1000, 2600, 330});
    panel->place(new QLabel("MIDI IN"), {2850, 1030, 900, 280});
    auto* ok = boundButton(form_.CmdOk);
    ok->setObjectName("CmdOk");
    panel->place(ok, {150, 1550, 1000, 380});
    for (auto* list : {out, in}) list->setStyleSheet(look::BlackListSheet);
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
    if (!form_.Form_QueryUnload()) {
        event->ignore();
        return;
    }
    form_.Form_Unload();
    event->accept();
}

}  // namespace velto::ui
