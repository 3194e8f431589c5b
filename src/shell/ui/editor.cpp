#include "shell/ui/editor.h"

#include <QDir>

#include "library/voice_library.h"
#include "midi/ui/window_thread.h"

namespace velto::ui {

Editor::Editor(QApplication& app)
    : ports_(windowThreadPoster(&app)),
      stepTimer_(TickLead),
      form_({ports_.output(), ports_.input(), settings_, dialogs_,
             QDir(QApplication::applicationDirPath()).absolutePath().toStdString(), VoiceLibrary::defaultPath()},
            {&stepTimer_, &inputWatch_, nullptr, windowThreadPoster(&app)}),
      window_(form_) {
    dialogs_.setWindow(&window_);
    form_.startUp();
}

}  // namespace velto::ui
