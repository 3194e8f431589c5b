#pragma once

// The windowing toolkit's dialogs and pointer shapes, as the core asks for
// them. The real ones are Qt's; the tests answer from a script.

#include <string>

namespace velto {

class Dialogs {
public:
    enum class Icon { None, Question, Exclamation };
    enum class Answer { Yes, No, Cancel };
    struct SaveChoice {
        std::string path;     // empty when cancelled
        int filterIndex = 0;  // which entry of the filter was chosen
    };

    virtual ~Dialogs() = default;

    // Opens the help viewer on the help file at its contents page.
    virtual void showHelpContents(const std::string& helpFile) = 0;
    // The busy pointer while true, the default pointer while false.
    virtual void setBusy(bool busy) = 0;

    // Filters read "MIDI Files (*.mid)|*.mid", pairs of a description and a
    // pattern joined by '|', several pairs one after another.
    // The path chosen in a file-open dialog that starts in `startFolder`
    // (empty: wherever the toolkit likes); empty when cancelled.
    virtual std::string openFile(const std::string& title, const std::string& filter,
                                 const std::string& startFolder = {}) = 0;
    // The path chosen in a file-save dialog, and the filter it was chosen under.
    virtual SaveChoice saveFile(const std::string& title, const std::string& filter,
                                const std::string& startFolder = {}) = 0;
    // An OK box.
    virtual void showMessage(const std::string& text, const std::string& title, Icon icon) = 0;
    // A Yes/No box: Yes or No.
    virtual Answer askYesNo(const std::string& text, const std::string& title, Icon icon) = 0;
    // A Yes/No/Cancel box.
    virtual Answer askYesNoCancel(const std::string& text, const std::string& title, Icon icon) = 0;
    // A text input box with `initial` in it; the text typed, empty when cancelled.
    virtual std::string askText(const std::string& prompt, const std::string& title, const std::string& initial) = 0;
};

}  // namespace velto
