/*
 * Puts the Librarian on screen as a dock: a table model reads its rows directly, while the search
 * field and filters write into its query and start a search. Edits, sorting and button actions go
 * to the Librarian too, which calls onRows when the table must be reset. The dock's contents are
 * built when it is first shown, so table_ is null until then, though the model and the import
 * action already work. Row pointers belong to the Librarian's current list, so code that changes
 * the library or opens a dialog works from copied ids.
 */
#include "library/ui/library_view.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <tuple>

#include "library/voice_facts.h"
#include "voice/bank.h"
#include "widgets/bind.h"
#include "widgets/look.h"
#include "widgets/progress_view.h"

namespace velto::ui {

namespace {

// Both arrays are indexed by the column number that is also cast to LibraryColumn, so their order
// must match that enum or a heading stands over another column's data.
constexpr const char* ColumnTitles[LibraryColumnCount] = {"Name",   "Category", "Elements",     "Wave 1",
                                                          "Wave 2", "Tags",     "First source", "Added"};
constexpr int ColumnWidths[LibraryColumnCount] = {150, 130, 70, 130, 130, 120, 220, 90};

QString qt(const std::string& text) { return QString::fromStdString(text); }

// The part after the last slash: "banks/old/A.syx" has it at 9, so the text from 10 on, "A.syx",
// is shown. A source without a slash is shown whole.
QString sourceText(const std::string& source) {
    const qsizetype slash = qt(source).lastIndexOf('/');
    return slash < 0 ? qt(source) : qt(source).mid(slash + 1);
}

// A category is one of the list (or none): it is chosen, not typed.
class CategoryDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* list = new QComboBox(parent);
        list->setAccessibleName("Category");
        // The blank entry comes first so that a voice's category can be taken away again.
        list->addItem("");
        for (const auto category : VoiceCategories)
            list->addItem(QString::fromUtf8(category.data(), qsizetype(category.size())));
        return list;
    }
    // A list that cannot be typed into ignores text it does not hold, so a category outside
    // VoiceCategories leaves the blank first entry chosen.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        static_cast<QComboBox*>(editor)->setCurrentText(index.data(Qt::EditRole).toString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        // No role is given, so the model receives Qt::EditRole, the one its setData expects for a
        // category.
        model->setData(index, static_cast<QComboBox*>(editor)->currentText());
    }
};

}  // namespace

// The librarian's rows; the name column carries the favourite mark, tags and
// category are edited in place.
class LibraryModel : public QAbstractTableModel {
public:
    LibraryModel(Librarian& librarian, QObject* parent) : QAbstractTableModel(parent), librarian_(librarian) {}

    // The rows live in the Librarian, so there is nothing to copy here. The views read everything
    // anew and drop their selection and current row, because old row numbers may now mean other
    // voices.
    void reset() {
        beginResetModel();
        endResetModel();
    }
    // Null for a row outside the list, including the -1 of an invalid index. The pointer is good
    // only while the Librarian keeps its present rows.
    const LibraryRow* row(int r) const {
        const auto& rows = librarian_.rows();
        return r >= 0 && std::size_t(r) < rows.size() ? rows[std::size_t(r)] : nullptr;
    }
    int rowCount(const QModelIndex& parent) const override {
        // A table's cells have no children; only the invalid root index has rows.
        return parent.isValid() ? 0 : int(librarian_.rows().size());
    }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : LibraryColumnCount; }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < LibraryColumnCount)
            return ColumnTitles[section];
        return {};
    }

    // The name takes a tick for the favourite mark but no typing, while tags and category open an
    // editor. The other columns can only be selected and dragged.
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags flags = QAbstractTableModel::flags(index) | Qt::ItemIsDragEnabled;
        const auto column = LibraryColumn(index.column());
        if (column == LibraryColumn::Name) flags |= Qt::ItemIsUserCheckable;
        if (column == LibraryColumn::Tags || column == LibraryColumn::Category) flags |= Qt::ItemIsEditable;
        return flags;
    }

    // Answers the tick and the tooltips first, then one text for both display and editing, so the
    // editor opens with what the cell shows.
    QVariant data(const QModelIndex& index, int role) const override {
        const LibraryRow* voice = row(index.row());
        if (!voice) return {};
        const auto column = LibraryColumn(index.column());
        if (role == Qt::CheckStateRole && column == LibraryColumn::Name)
            return voice->favourite ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::ToolTipRole && column == LibraryColumn::Name) return "Favourite: tick to mark";
        if (role == Qt::ToolTipRole && column == LibraryColumn::Source) return qt(voice->firstSource);
        if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
        switch (column) {
            case LibraryColumn::Name:
                // The suffixes appear only when they tell something: version 1 of a shown voice is
                // "Pad", version 2 of a hidden one "Pad (version 2) (hidden)".
                return qt(voice->name) +
                       (voice->version > 1 ? QString(" (version %1)").arg(voice->version) : QString()) +
                       (voice->hidden ? " (hidden)" : "");
            case LibraryColumn::Category: return qt(voice->category);
            // Returned as a number, not as text, so the view formats it as one.
            case LibraryColumn::Elements: return voice->elements;
            case LibraryColumn::Wave1: return qt(voice->wave1);
            case LibraryColumn::Wave2: return qt(voice->wave2);
            case LibraryColumn::Tags: return qt(voice->tags);
            case LibraryColumn::Source: return sourceText(voice->firstSource);
            // The stored seconds become a date in local time, written as year-month-day.
            case LibraryColumn::Added: return QDateTime::fromSecsSinceEpoch(voice->added).date().toString(Qt::ISODate);
        }
        return {};
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        const LibraryRow* voice = row(index.row());
        if (!voice) return false;
        // The id is copied before the Librarian is called, since a change may replace the rows and
        // leave the pointer dangling.
        const VoiceId id = voice->id;
        const auto column = LibraryColumn(index.column());
        if (role == Qt::CheckStateRole && column == LibraryColumn::Name)
            librarian_.setFavourite(id, value.toInt() == Qt::Checked);
        else if (role == Qt::EditRole && column == LibraryColumn::Tags)
            librarian_.setTags(id, value.toString().simplified().toStdString());
        else if (role == Qt::EditRole && column == LibraryColumn::Category)
            librarian_.setCategory(id, value.toString().toStdString());
        else return false;
        return true;
    }

    // A click on a heading ends here. The Librarian orders the rows itself, so the model keeps no
    // second order that could disagree with it.
    void sort(int column, Qt::SortOrder order) override {
        librarian_.sortBy(LibraryColumn(column), order == Qt::AscendingOrder);
    }

private:
    Librarian& librarian_;
};

LibraryView::LibraryView(Librarian& librarian, QWidget* parent)
    : QDockWidget("Library", parent), librarian_(librarian), model_(new LibraryModel(librarian, this)) {
    setObjectName("LibraryDock");
    setAccessibleName("Library");
    setFeatures(DockWidgetClosable | DockWidgetMovable | DockWidgetFloatable);
    setAcceptDrops(true);
    setPalette(look::darkPalette(palette()));
    setAutoFillBackground(true);

    // Its contents are built as it first opens.
    whenFirstShown(librarian.dock, this, [this] { setWidget(buildBody()); });

    // This may be called before the body exists, so it touches the model and not table_.
    librarian.onRows = [this] { model_->reset(); };
    follow(librarian.dock, this, [this](QDockWidget& dock, Panel& panel) {
        dock.setVisible(panel.visible());
        // A library that did not open is the case for offering a new one. The question waits for
        // the event loop, because a message box opened here would run its own loop inside the
        // panel's notification. With this as the timer's context, the offer lapses if the view is
        // destroyed first.
        if (panel.visible() && !librarian_.isOpen() && librarian_.state() != LibraryState::Open)
            QTimer::singleShot(0, this, [this] { offerFreshLibrary(); });
    });
    librarian.importItem.onClick = [this] { chooseImport(); };
}

QWidget* LibraryView::buildBody() {
    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    auto* search = named(new QLineEdit, "LibrarySearch", "Search voices");
    search->setPlaceholderText("Search voices: a part of a name, tag, wave or file");
    search->setClearButtonEnabled(true);
    // Each change of the text starts a new search, and the filters already set in the query stay
    // in force.
    connect(search, &QLineEdit::textChanged, this, [this](const QString& text) {
        librarian_.query.text = text.toStdString();
        librarian_.search();
    });
    layout->addWidget(search);
    layout->addWidget(buildFilters());

    table_ = named(new QTableView, "LibraryTable", "Voices");
    // The model goes in before the column widths and the selection signal below: without it there
    // are no columns to size, and setting a model gives the table a new selection model, so an
    // earlier connection would go unheard.
    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Leaving out single clicks and selection changes lets the user move through the list without
    // opening an editor.
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    table_->setSortingEnabled(true);
    // Sets the heading's arrow and sorts by name through LibraryModel::sort, so the mark and the
    // rows agree from the start.
    table_->sortByColumn(0, Qt::AscendingOrder);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    // The table does not take ownership of a delegate; being its parent is what frees it.
    table_->setItemDelegateForColumn(int(LibraryColumn::Category), new CategoryDelegate(table_));
    table_->setDragEnabled(true);
    for (int c = 0; c < LibraryColumnCount; ++c) table_->setColumnWidth(c, ColumnWidths[c]);
    layout->addWidget(table_, 1);
    // Arrowing through the list hears each voice; the queue keeps at most one dump waiting.
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // When the current row is cleared its number is -1, row() gives null and nothing
                // is heard.
                if (const LibraryRow* row = model_->row(current.row())) librarian_.hear(row->id);
            });
    layout->addWidget(buildButtons());
    layout->addWidget(new ProgressView(librarian_.importing));
    auto* status = boundElidedLabel(librarian_.status);
    status->setObjectName("LibraryStatus");
    layout->addWidget(status);
    return body;
}

// Each control writes its own field of the shared query and searches again, so the filters add to
// one another and to the search text. The lists are filled before they are connected, because
// adding the first entry changes the current index and would start a search.
QWidget* LibraryView::buildFilters() {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* category = new QComboBox;
    category->addItem("Any category");
    for (const auto name : VoiceCategories) category->addItem(QString::fromUtf8(name.data(), qsizetype(name.size())));
    connect(category, &QComboBox::currentIndexChanged, this, [this, category](int index) {
        // Entry 0 is a caption, not a category; it becomes the empty string, which the catalogue
        // takes as no filter.
        librarian_.query.category = index == 0 ? std::string() : category->currentText().toStdString();
        librarian_.search();
    });
    auto* elements = new QComboBox;
    elements->addItems({"Any elements", "1 element", "2 elements"});
    connect(elements, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The index is itself the number of elements: 0 for no filter, 1 or 2 for voices with just
        // that many.
        librarian_.query.elements = index;
        librarian_.search();
    });
    auto* favourites = named(new QCheckBox("Favourites"), "LibraryFavourites", "Favourites only");
    connect(favourites, &QCheckBox::toggled, this, [this](bool on) {
        librarian_.query.favouritesOnly = on;
        librarian_.search();
    });
    auto* hidden = named(new QCheckBox("Hidden too"), "LibraryHidden", "Show hidden voices");
    connect(hidden, &QCheckBox::toggled, this, [this](bool on) {
        librarian_.query.withHidden = on;
        librarian_.search();
    });
    // The two lists get the same treatment: a label before each, tied to it as its buddy, with the
    // caption serving as the accessible name too.
    for (auto [list, caption, name] :
         {std::tuple{category, "Category", "LibraryCategory"}, std::tuple{elements, "Elements", "LibraryElements"}}) {
        auto* label = new QLabel(caption);
        label->setBuddy(list);
        layout->addWidget(label);
        layout->addWidget(named(list, name, caption));
    }
    layout->addWidget(favourites);
    layout->addWidget(hidden);
    layout->addStretch();
    return row;
}

// The buttons act on the table's selection at the moment of the click; those that need a voice do
// nothing when none is selected.
QWidget* LibraryView::buildButtons() {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto button = [&](const QString& caption, const QString& name, auto action) {
        auto* b = named(new QPushButton(caption), name, caption.chopped(caption.endsWith(u'\u2026') ? 1 : 0));
        connect(b, &QPushButton::clicked, this, action);
        layout->addWidget(b);
    };
    // Searches again with the query as it stands; the text and the filters are not cleared.
    button("All", "LibraryAll", [this] { librarian_.search(); });
    button("Similar", "LibrarySimilar", [this] {
        // With several voices selected, the first one reported is the one compared.
        if (const auto ids = selectedIds(); !ids.empty()) librarian_.showSimilar(ids.front());
    });
    button("Hide", "LibraryHide", [this] {
        std::vector<std::pair<VoiceId, bool>> hidden;  // the rows go when the first is hidden
        for (const LibraryRow* row : selectedRows()) hidden.emplace_back(row->id, row->hidden);
        // Each voice is turned from its own former state, so in a mixed selection the hidden ones
        // appear and the others hide.
        for (const auto& [id, was] : hidden) librarian_.setHidden(id, !was);
    });
    button(QString("Send to Slot\u2026"), "LibrarySendToSlot", [this] {
        const auto ids = selectedIds();
        if (ids.empty()) return;
        bool chosen = false;
        const int slot = QInputDialog::getInt(this, "Send to Slot", "Bank slot (1-32) for the selected voice:", 1, 1,
                                              int(BankVoices), 1, &chosen);
        // The user counts slots from 1 and the Librarian from 0, so slot 5 is sent as 4.
        // Cancelling leaves chosen false and sends nothing.
        if (chosen) librarian_.sendToSlot(ids.front(), slot - 1);
    });
    button(QString("Export\u2026"), "LibraryExport", [this] {
        // The ids are taken before the file dialog opens, so the export covers what was selected
        // at the click even if the rows are replaced meanwhile.
        const auto ids = selectedIds();
        if (ids.empty()) return;
        const QString target =
            QFileDialog::getSaveFileName(this, "Export Voices", {}, "SysEx banks of 32 (*.syx);;One MIDI file (*.mid)");
        if (!target.isEmpty()) librarian_.exportVoices(ids, target.toStdString());
    });
    layout->addStretch();
    return row;
}

// Gives pointers into the Librarian's rows, to be used before anything that can change them. It
// needs table_, which is there for the buttons because they are built in the same body.
std::vector<const LibraryRow*> LibraryView::selectedRows() const {
    std::vector<const LibraryRow*> rows;
    for (const QModelIndex& index : table_->selectionModel()->selectedRows())
        if (const LibraryRow* row = model_->row(index.row())) rows.push_back(row);
    return rows;
}

// Ids stay meaningful after the rows are replaced, so this is the form to keep across dialogs and
// changes to the library.
std::vector<VoiceId> LibraryView::selectedIds() const {
    std::vector<VoiceId> ids;
    for (const LibraryRow* row : selectedRows()) ids.push_back(row->id);
    return ids;
}

// Asks first because files and folders need different dialogs. Cancel or Escape matches neither
// button, and a cancelled file or folder dialog adds no path, so all of these end at the empty
// check.
void LibraryView::chooseImport() {
    QMessageBox ask(QMessageBox::Question, "Import to Library",
                    "Import voice files, or every voice file in a folder and the folders within it?",
                    QMessageBox::Cancel, this);
    QPushButton* files = ask.addButton("Files…", QMessageBox::AcceptRole);
    QPushButton* folder = ask.addButton("Folder…", QMessageBox::AcceptRole);
    ask.exec();
    std::vector<std::string> paths;
    if (ask.clickedButton() == files) {
        for (const QString& path : QFileDialog::getOpenFileNames(this, "Import to Library", {},
                                                                 "Voice files (*.mid *.midi *.syx);;All files (*)"))
            paths.push_back(path.toStdString());
    } else if (ask.clickedButton() == folder) {
        if (const QString path = QFileDialog::getExistingDirectory(this, "Import to Library"); !path.isEmpty())
            paths.push_back(path.toStdString());
    }
    if (paths.empty()) return;
    // The dock is opened first so that the import's progress and status, which are shown inside
    // it, can be seen.
    librarian_.dock.setVisible(true);
    librarian_.startImport(std::move(paths));
}

// The Librarian's status caption opens the question, so the user reads the reason first. Any
// answer but Yes leaves things as they are.
void LibraryView::offerFreshLibrary() {
    const auto answer = QMessageBox::question(
        this, "Voice Library",
        qt(librarian_.status.caption()) + "\n\nMake a new, empty library beside it? The file is not touched.");
    if (answer == QMessageBox::Yes) librarian_.openFreshBeside();
}

void LibraryView::closeEvent(QCloseEvent* event) {
    QDockWidget::closeEvent(event);
    // The panel must learn of a close made by the user, or it would still count as visible and
    // disagree with the dock.
    librarian_.dock.setVisible(false);
}

void LibraryView::dragEnterEvent(QDragEnterEvent* event) {
    // Any URL is enough to let the drag in; which of them are files is settled at the drop.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void LibraryView::dropEvent(QDropEvent* event) {
    std::vector<std::string> paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) paths.push_back(url.toLocalFile().toStdString());
    librarian_.startImport(std::move(paths));
    event->acceptProposedAction();
}

}  // namespace velto::ui
