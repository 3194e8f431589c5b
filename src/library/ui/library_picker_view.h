#pragma once

// The library's voice chooser as a dialog: the search field, the voices that
// answer it, what the picker says, Use and Cancel. Enter or a double click on
// a voice uses it.

#include <QDialog>

#include "library/library_picker.h"

namespace velto::ui {

class LibraryPickerView : public QDialog {
public:
    explicit LibraryPickerView(LibraryPicker& picker, QWidget* parent = nullptr);

protected:
    void done(int result) override;

private:
    LibraryPicker& picker_;
};

}  // namespace velto::ui
