/*
 * Shows a LibraryPicker as a window-modal dialog and keeps the two in step. The picker holds the
 * state: the widgets are bound to its controls, a chosen row goes to its list model, and its
 * window panel decides whether the dialog shows. Closing from the Qt side goes through done(),
 * which passes the cancel back to the picker.
 */
#include "library/ui/library_picker_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/bind.h"
#include "widgets/look.h"

namespace velto::ui {

namespace {

// The list shows the model's rows and its selection; choosing a row selects it in the model.
QListWidget* boundRows(ListControl& model) {
    auto* rows = new QListWidget;
    // The rows are rebuilt only when their texts differ, so a mere change of selection does not
    // empty the list and lose its scroll position.
    follow(model, rows, [](QListWidget& list, ListControl& m) {
        QStringList items;
        for (const auto& item : m.items()) items << QString::fromStdString(item);
        QStringList shown;
        for (int i = 0; i < list.count(); ++i) shown << list.item(i)->text();
        if (shown != items) {
            list.clear();
            list.addItems(items);
        }
        list.setCurrentRow(m.selected());
    });
    QObject::connect(rows, &QListWidget::currentRowChanged, rows, [&model](int row) {
        // Clearing the list reports row -1; without this test a rebuild would pass that on as a
        // choice.
        if (row >= 0) model.select(row);
    });
    return rows;
}

}  // namespace

LibraryPickerView::LibraryPickerView(LibraryPicker& picker, QWidget* parent) : QDialog(parent), picker_(picker) {
    setObjectName("LibraryPicker");
    setWindowTitle("Voice from the Library");
    setAccessibleName("Voice from the Library");
    setWindowModality(Qt::WindowModal);
    setPalette(look::darkPalette(palette()));
    resize(460, 420);

    auto* layout = new QVBoxLayout(this);
    auto* prompt = boundLabel(picker.prompt);
    prompt->setObjectName("LibraryPickerPrompt");
    layout->addWidget(prompt);
    auto* search = named(boundTextBox(picker.search), "LibraryPickerSearch", "Search library voices");
    search->setPlaceholderText("Search: a part of a name, tag, wave or file");
    search->setClearButtonEnabled(true);
    layout->addWidget(search);
    auto* rows = named(boundRows(picker.voices), "LibraryPickerVoices", "Library voices");
    // A double click makes its row current first, so the model has the selection by the time the
    // Use button is clicked.
    connect(rows, &QListWidget::itemActivated, this, [&picker] { picker.useButton.click(); });
    layout->addWidget(rows, 1);
    auto* status = named(boundLabel(picker.status), "LibraryPickerStatus", "Library status");
    status->setWordWrap(true);
    layout->addWidget(status);
    prompt->setBuddy(search);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* use = named(boundButton(picker.useButton), "LibraryPickerUse", "Use the chosen voice");
    use->setDefault(true);
    auto* cancel = named(boundButton(picker.cancelButton), "LibraryPickerCancel", "Cancel");
    buttons->addWidget(use);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    follow(picker.window, this, [search](QDialog& dialog, Panel& window) {
        // Nothing to do when both already agree, as after done() has hidden the dialog; this also
        // keeps the search field from taking the focus again while the dialog is open.
        if (window.visible() == dialog.isVisible()) return;
        if (!window.visible()) {
            dialog.hide();
            return;
        }
        dialog.show();
        search->setFocus();
    });
}

// Escape and the title bar's close button cancel as the Cancel button does.
void LibraryPickerView::done(int result) {
    QDialog::done(result);
    // A window still visible in the picker means the dialog was closed from its own side; if the
    // picker has already closed it, there is nothing left to cancel.
    if (picker_.window.visible()) picker_.cancel();
}

}  // namespace velto::ui
