#include "shell/ui/editor.h"

#include <QDir>
#include <QTimer>
#include <QWindow>

#include "library/voice_library.h"
#include "midi/ui/window_thread.h"

namespace velto::ui {

namespace {

// A window that never comes on screen (started minimised, say) still gets its MIDI system.
constexpr int LatestMidiMs = 1000;

// Runs `then` once, on the turn of the event loop after the window's first
// expose, when its first picture has been painted; at the latest after LatestMidiMs.
class AfterFirstExpose : public QObject {
public:
    AfterFirstExpose(QWidget& window, std::function<void()> then) : QObject(&window), then_(std::move(then)) {
        if (QWindow* handle = window.windowHandle()) handle->installEventFilter(this);
        QTimer::singleShot(LatestMidiMs, this, [this] { run(); });
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed())
            QTimer::singleShot(0, this, [this] { run(); });
        return false;
    }

private:
    void run() {
        auto once = std::exchange(then_, nullptr);
        if (!once) return;
        deleteLater();
        once();
    }

    std::function<void()> then_;
};

}  // namespace

Editor::Editor(QApplication& app)
    : ports_(windowThreadPoster(&app)),
      stepTimer_(TickLead),
      form_({ports_.output(), ports_.input(), settings_, dialogs_,
             QDir(QApplication::applicationDirPath()).absolutePath().toStdString(), QDir::homePath().toStdString(),
             VoiceLibrary::defaultPath(), windowThreadPoster(&app)},
            {&stepTimer_, &inputWatch_, nullptr, windowThreadPoster(&app)}),
      window_(form_) {
    dialogs_.setWindow(&window_);
    form_.startWindow();  // shows the window
    new AfterFirstExpose(window_, [this] { form_.openMidi(); });
}

}  // namespace velto::ui
