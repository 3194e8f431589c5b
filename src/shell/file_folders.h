#pragma once

// The file dialogs as the window's subsystems see them: each opens in the
// folder last used for its kind of file, remembered in the settings between
// runs, and the first time in the user's home folder.

#include <string>

#include "controls/dialogs.h"
#include "shell/settings.h"

namespace velto {

class FileFolders : public Dialogs {
public:
    FileFolders(Dialogs& dialogs, Settings& settings, std::string homeFolder)
        : dialogs_(dialogs), settings_(settings), home_(std::move(homeFolder)) {}

    // The settings key of a filter's kind of file: its patterns' extensions,
    // "mid.syx" for "MIDI Files (*.mid)|*.mid|SYX Files (*.syx)|*.syx".
    static std::string kindOf(const std::string& filter);
    // The folder a dialog for `filter` opens in.
    std::string folderFor(const std::string& filter);

    std::string openFile(const std::string& title, const std::string& filter, const std::string& = {}) override;
    SaveChoice saveFile(const std::string& title, const std::string& filter, const std::string& = {}) override;

    void showHelpContents(const std::string& helpFile) override { dialogs_.showHelpContents(helpFile); }
    void setBusy(bool busy) override { dialogs_.setBusy(busy); }
    void showMessage(const std::string& text, const std::string& title, Icon icon) override {
        dialogs_.showMessage(text, title, icon);
    }
    Answer askYesNo(const std::string& text, const std::string& title, Icon icon) override {
        return dialogs_.askYesNo(text, title, icon);
    }
    Answer askYesNoCancel(const std::string& text, const std::string& title, Icon icon) override {
        return dialogs_.askYesNoCancel(text, title, icon);
    }
    std::string askText(const std::string& prompt, const std::string& title, const std::string& initial) override {
        return dialogs_.askText(prompt, title, initial);
    }

private:
    void remember(const std::string& filter, const std::string& path);

    Dialogs& dialogs_;
    Settings& settings_;
    std::string home_;
};

}  // namespace velto
