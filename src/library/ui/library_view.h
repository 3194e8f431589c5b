#pragma once

// The library beside the panel: a dock that can float, with the search field,
// the filters, the table of voices and the buttons that act on the selected
// ones. Files and folders dropped on it are imported.

#include <QDockWidget>

#include "library/librarian.h"

class QTableView;

namespace velto::ui {

class LibraryModel;

class LibraryView : public QDockWidget {
public:
    explicit LibraryView(Librarian& librarian, QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QWidget* buildBody();
    QWidget* buildFilters();
    QWidget* buildButtons();
    std::vector<const LibraryRow*> selectedRows() const;
    std::vector<VoiceId> selectedIds() const;
    // File > "Import to Library…": files, or a folder with all within it.
    void chooseImport();
    void offerFreshLibrary();

    Librarian& librarian_;
    LibraryModel* model_;
    QTableView* table_ = nullptr;
};

}  // namespace velto::ui
