/*
 * Shows the MIDI record as a live table. A timer runs readBatch, which lets the model drain the
 * record and announce the rows that left and arrived, then scrolls the list and renews the count.
 * Cells, tooltips, the detail pane and Copy look their messages up by row through
 * MonitorModel::message, which answers null for a row the record no longer holds. The monitor's
 * window model decides whether the window shows, and closing the window goes through that model
 * too.
 */
#include "shell/ui/midi_monitor_view.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "shell/message_text.h"
#include "widgets/bind.h"
#include "widgets/look.h"

namespace velto::ui {

namespace {

// ColumnCount comes last so that it sizes the tables below. The order must also match the array of
// texts in MonitorModel::text, which is indexed by the same values.
enum Column { TimeColumn, DirectionColumn, HexColumn, MeaningColumn, ColumnCount };
constexpr const char* ColumnTitles[ColumnCount] = {"Time (s)", "Direction", "Bytes", "Meaning"};
constexpr int ColumnWidths[ColumnCount] = {70, 80, 340, 300};
// The columns of numbers read in a fixed font; the words in the panel's.
constexpr bool FixedColumns[ColumnCount] = {true, false, true, false};

const QColor ReceivedColour{120, 196, 255};

QString qt(const std::string& text) { return QString::fromStdString(text); }

// Splits hex text into lines of 16 bytes for a tooltip or the detail pane.
QString hexLines(const Bytes& bytes) {
    QString lines;
    // For 40 bytes the lines start at 0, 16 and 32, and min() cuts the last one to 8 bytes. No
    // bytes give an empty string.
    for (std::size_t at = 0; at < bytes.size(); at += 16) {
        const auto end = bytes.begin() + std::ptrdiff_t(std::min(bytes.size(), at + 16));
        if (!lines.isEmpty()) lines += '\n';
        lines += qt(hexText(Bytes(bytes.begin() + std::ptrdiff_t(at), end)));
    }
    return lines;
}

}  // namespace

// The record's messages as rows. Row r shows the message with serial
// first_ + r; rows leave at the top when the record drops its oldest and
// arrive at the bottom after a batch, each change announced before it shows.
class MonitorModel : public QAbstractTableModel {
public:
    MonitorModel(MidiMonitor& monitor, QObject* parent)
        : QAbstractTableModel(parent), monitor_(monitor), fixed_(QFontDatabase::systemFont(QFontDatabase::FixedFont)) {}

    // Drains the record and brings the rows level with it.
    void sync() {
        MidiRecord& record = monitor_.record;
        record.drain();
        // Capped at rows_, because messages can arrive and be dropped between two batches without
        // ever having had a row. With first_ 0, rows_ 100 and the record now holding serials 30 to
        // 129, gone is 30, which leaves first_ at 30 and rows_ at 70; added is then 130 - 100 =
        // 30.
        const long long gone = std::min<long long>(record.firstSerial() - first_, rows_);
        if (gone > 0) {
            beginRemoveRows({}, 0, int(gone) - 1);
            first_ += gone;
            rows_ -= int(gone);
            endRemoveRows();
        }
        // Skips serials that never had a row. With first_ 0, rows_ 10 and a record that now starts
        // at 50, the removal stops at first_ 10; without this step the insert would count 40
        // messages that are gone. It moves first_ only when no rows are left, so no shown row
        // changes its message.
        first_ = std::max(first_, record.firstSerial());
        const int added = int(record.endSerial() - (first_ + rows_));
        if (added > 0) {
            beginInsertRows({}, rows_, rows_ + added - 1);
            rows_ += added;
            endInsertRows();
        }
    }

    const RecordedMessage* message(int row) const {
        const MidiRecord& record = monitor_.record;
        // Turns the row into a position in the record as it is now, which may have moved on since
        // the last sync. The pointer leads into the record's own messages, so use it at once and
        // don't keep it past the next drain.
        const long long at = first_ + row - record.firstSerial();
        if (row < 0 || row >= rows_ || at < 0 || at >= (long long)record.messages().size()) return nullptr;
        return &record.messages()[std::size_t(at)];
    }

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : rows_; }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : ColumnCount; }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < ColumnCount)
            return QString(ColumnTitles[section]);
        return {};
    }

    QVariant data(const QModelIndex& index, int role) const override {
        const RecordedMessage* m = message(index.row());
        if (!m) return {};
        switch (role) {
            case Qt::DisplayRole: return text(*m, index.column());
            case Qt::ToolTipRole:
                // Only bytes too long for the short form get a tooltip; an empty QVariant means
                // none.
                return index.column() == HexColumn && m->bytes.size() > ShortHexBytes ? hexLines(m->bytes) : QVariant();
            case Qt::FontRole: return FixedColumns[index.column()] ? fixed_ : QVariant();
            case Qt::ForegroundRole:
                return index.column() == DirectionColumn && m->direction == Direction::Received ? ReceivedColour
                                                                                                : QVariant();
            default: return {};
        }
    }

private:
    QString text(const RecordedMessage& m, int column) const {
        // The row is formatted whole for each cell asked for, and the pointers lead into this
        // local, so the chosen text is converted before it goes out of scope.
        const MonitorRow row = monitor_.row(m);
        const std::string* texts[ColumnCount] = {&row.time, &row.direction, &row.hex, &row.meaning};
        return qt(*texts[column]);
    }

    MidiMonitor& monitor_;
    QFont fixed_;
    long long first_ = 0;
    int rows_ = 0;
};

QPoint placeBeside(const QRect& panel, const QSize& size, const QRect& room) {
    // QRect::right() is the last pixel inside, hence the + 1 and - 1 that set the frames edge to
    // edge. A panel at 100 with width 800 ends at 899, so a window 960 wide starts at 900 and ends
    // at 1859, which fits a room ending at 1919.
    QRect frame({panel.right() + 1, panel.top()}, size);
    if (frame.right() > room.right()) frame.moveRight(panel.left() - 1);
    // The low bound is applied last and wins, so a window larger than the room keeps its top left
    // corner on the screen and runs over at the right or bottom.
    const auto keep = [](int at, int low, int high) { return std::max(low, std::min(at, high)); };
    frame.moveLeft(keep(frame.left(), room.left(), room.right() + 1 - frame.width()));
    frame.moveTop(keep(frame.top(), room.top(), room.bottom() + 1 - frame.height()));
    return frame.topLeft();
}

MidiMonitorView::MidiMonitorView(MidiMonitor& monitor, QWidget* panel)
    : QWidget(panel, Qt::Window),
      monitor_(monitor),
      panel_(panel),
      model_(new MonitorModel(monitor, this)),
      list_(new QTableView),
      detail_(new QPlainTextEdit),
      count_(new QLabel) {
    setObjectName("MidiMonitor");
    setWindowTitle("MIDI Monitor");
    setAccessibleName("MIDI Monitor");
    setPalette(look::darkPalette(palette()));
    setAutoFillBackground(true);
    setFont(QFont("DejaVu Sans"));
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);

    auto* pause = new QPushButton(qt(monitor.pauseBox.caption()));
    pause->setObjectName("MonitorPause");
    pause->setAccessibleName("Pause");
    pause->setCheckable(true);
    // The button and the model drive each other. That settles because a QPushButton emits toggled
    // only when its state really changes.
    follow(monitor.pauseBox, pause, [](QPushButton& b, CheckBox& m) { b.setChecked(m.checked()); });
    connect(pause, &QPushButton::toggled, this, [this](bool on) { monitor_.pauseBox.setChecked(on); });
    auto* clear = boundButton(monitor.clearButton);
    clear->setObjectName("MonitorClear");
    clear->setAccessibleName("Clear");
    // Reads a batch at the click itself, without waiting for the next tick of the timer.
    connect(clear, &QPushButton::clicked, this, &MidiMonitorView::readBatch);
    auto* copy = new QPushButton("Copy");
    copy->setObjectName("MonitorCopy");
    copy->setAccessibleName("Copy");
    copy->setToolTip("Copy the selected rows, or every row when none is selected");
    connect(copy, &QPushButton::clicked, this, &MidiMonitorView::copyRows);
    count_->setObjectName("MonitorCount");
    count_->setAccessibleName("Message count");

    auto* buttons = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(pause), static_cast<QWidget*>(clear), static_cast<QWidget*>(copy)})
        buttons->addWidget(w);
    buttons->addStretch(1);
    buttons->addWidget(count_);

    list_->setObjectName("MonitorList");
    list_->setAccessibleName("Messages");
    // The model goes in before the column widths and the connection to the selection model below:
    // the columns exist only with it, and setModel gives the view a new selection model.
    list_->setModel(model_);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setAlternatingRowColors(true);
    list_->setWordWrap(false);
    list_->setShowGrid(false);
    list_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    list_->verticalHeader()->hide();
    // One fixed height for all rows spares the view from measuring them as batches arrive.
    list_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    list_->verticalHeader()->setDefaultSectionSize(list_->fontMetrics().height() + 4);
    list_->horizontalHeader()->setStretchLastSection(true);
    for (int column = 0; column < ColumnCount; ++column) list_->setColumnWidth(column, ColumnWidths[column]);
    connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &MidiMonitorView::showDetail);

    detail_->setObjectName("MonitorDetail");
    detail_->setAccessibleName("Message bytes");
    detail_->setReadOnly(true);
    detail_->setFont(fixed);
    detail_->setPlaceholderText("Select a message to see all its bytes.");

    auto* split = new QSplitter(Qt::Vertical);
    split->addWidget(list_);
    split->addWidget(detail_);
    split->setStretchFactor(0, 4);
    split->setStretchFactor(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(split, 1);
    resize(960, 520);

    // The timer belongs to the view and is never stopped here, so the record is drained while the
    // window is hidden as well. The direct call fills the list before it first shows.
    auto* batches = new QTimer(this);
    connect(batches, &QTimer::timeout, this, &MidiMonitorView::readBatch);
    batches->start(BatchPeriodMs);
    readBatch();

    QPointer<MidiMonitorView> self(this);
    auto showOrHide = [self, &monitor] {
        if (!self) return;
        if (!monitor.window.visible()) return self->hide();
        self->show();
        self->raise();
        self->activateWindow();
    };
    auto subscription = monitor.window.observe(showOrHide);
    // The window model can outlive this view, so the subscription ends with it; the QPointer in
    // the callback covers a call that still comes late.
    connect(this, &QObject::destroyed, [subscription]() mutable { subscription.cancel(); });
    showOrHide();  // built as it opens
}

void MidiMonitorView::readBatch() {
    QScrollBar* bar = list_->verticalScrollBar();
    // Must be read before sync, since new rows raise the maximum. At 40 of 40, five more rows
    // could make it 40 of 45, and the list would seem scrolled up and stop following.
    const bool atEnd = bar->value() >= bar->maximum();
    model_->sync();
    if (atEnd && !monitor_.record.paused()) list_->scrollToBottom();
    showCount();
}

void MidiMonitorView::showCount() {
    QString text = QString("%1 messages").arg(model_->rowCount({}));
    if (const long long lost = monitor_.record.lost()) text += QString(", %1 not recorded").arg(lost);
    if (monitor_.record.paused()) text += " (paused)";
    count_->setText(text);
}

void MidiMonitorView::showDetail() {
    // With no current row the index gives -1, for which message returns null, and the pane is
    // emptied.
    const RecordedMessage* m = model_->message(list_->currentIndex().row());
    if (!m) return detail_->clear();
    detail_->setPlainText(qt(messageMeaning(m->bytes)) + '\n' + hexLines(m->bytes));
}

void MidiMonitorView::copyRows() {
    QModelIndexList chosen = list_->selectionModel()->selectedRows();
    // The selection model gives the rows in no promised order, so they are sorted to copy the
    // messages oldest first.
    std::sort(chosen.begin(), chosen.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    std::vector<const RecordedMessage*> messages;
    if (chosen.isEmpty())
        for (int row = 0; row < model_->rowCount({}); ++row) messages.push_back(model_->message(row));
    else
        for (const QModelIndex& index : chosen) messages.push_back(model_->message(index.row()));
    // Rows whose message has already left the record gave null and are dropped before the text is
    // made.
    std::erase(messages, nullptr);
    QApplication::clipboard()->setText(qt(monitor_.copyText(messages)));
}

void MidiMonitorView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only the first show places the window; later ones leave it where the user put it. The
    // position is worked out after the base class has handled the event, from the frame sizes.
    if (placed_ || !panel_) return;
    placed_ = true;
    const QScreen* screen = panel_->screen();
    if (screen) move(placeBeside(panel_->frameGeometry(), frameGeometry().size(), screen->availableGeometry()));
}

void MidiMonitorView::closeEvent(QCloseEvent* event) {
    // Hiding goes through the model, so that its other observers learn of it and it can report the
    // next opening as a change. The view is hidden, not destroyed, and serves again.
    monitor_.window.setVisible(false);
    event->accept();
}

}  // namespace velto::ui
