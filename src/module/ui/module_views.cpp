/*
 * Builds the Multi Part and Drum Setup windows out of widgets bound to the controls of
 * ModuleSetup, so the values live in those controls and not in the windows. placeModuleViews is
 * the way in: it leaves each window unbuilt until its panel model is first shown. From then on the
 * window follows the model's visibility, and closing the window writes back to the model. Both
 * windows share the helpers for captioned knobs, file buttons and the metal background.
 */
#include "module/ui/module_views.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "widgets/bind.h"
#include "widgets/knob_widget.h"
#include "widgets/look.h"

namespace velto::ui {

namespace {

constexpr int KnobPixels = 34, KnobWidthPixels = 58;
constexpr int KnobColumns = 2;  // in a part's strip

// Passes the length along, since a string_view need not end in a zero byte.
QString qt(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

void paintMetal(QWidget& widget, const QString& title) {
    QPainter p(&widget);
    p.setRenderHint(QPainter::Antialiasing);
    // Undoes the factor look::Px, by which the area and insets below are multiplied, so drawing
    // code working in those larger units still fills the widget exactly.
    p.scale(1 / look::Px, 1 / look::Px);
    const QRectF area(0, 0, widget.width() * look::Px, widget.height() * look::Px);
    look::metal(p, area);
    if (!title.isEmpty())
        look::sectionFrame(p, area.adjusted(3 * look::Px, 9 * look::Px, -3 * look::Px, -3 * look::Px), title);
}

// Made without a parent: the layout it is added to hands it to the widget that owns the layout,
// which then deletes it.
QLabel* caption(const QString& text) {
    auto* label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    QFont font = look::captionFont();
    font.setPixelSize(int(look::CaptionPixels));
    label->setFont(font);
    look::setCaptionColours(*label);
    return label;
}

// A knob with its caption over it; its value, in its unit, reads under its disc.
QWidget* captionedKnob(KnobControl& model, const PartParameter& parameter, const QString& name,
                       const QString& objectName) {
    auto* cell = new QWidget;
    auto* column = new QVBoxLayout(cell);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(0);
    column->addWidget(caption(qt(parameter.caption)));
    auto* knob = new KnobWidget(model);
    knob->setObjectName(objectName);
    QFont font = knob->font();
    font.setPixelSize(int(look::ValuePixels));
    knob->setFont(font);
    // The extra height is one line of text in the knob's own font, for the value under the disc;
    // the font therefore has to be chosen first.
    knob->setFixedSize(KnobWidthPixels, KnobPixels + QFontMetrics(font).height());
    // Copied out so that the formatter, which is kept after this function returns, does not depend
    // on the reference.
    const PartDisplay display = parameter.display;
    knob->describe(name, [display](int value) { return qt(partValueText(display, value)); });
    column->addWidget(knob, 0, Qt::AlignHCenter);
    return cell;
}

// Each window gets its own buttons on the same three models. The prefix keeps their object names
// apart.
QHBoxLayout* fileButtons(ModuleSetup& module, const QString& prefix) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (Button* model : {&module.loadButton, &module.saveButton, &module.sendButton}) {
        QPushButton* button = boundButton(*model);
        // Dots and spaces go: a caption "Save As..." under the prefix "DrumSetup" would give
        // "DrumSetupSaveAs". The accessible name below keeps its spaces.
        button->setObjectName(prefix + qt(model->caption()).remove('.').remove(' '));
        button->setAccessibleName(qt(model->caption()).remove("..."));
        row->addWidget(button);
    }
    return row;
}

// A window of its own, in the panel's dark look, shown and hidden with `model`.
void makeWindow(QWidget& window, Panel& model, const QString& title) {
    // Works on a copy, as remove changes the string in place and the title is still needed: "Multi
    // Part" gives the name "MultiPart".
    window.setObjectName(QString(title).remove(' '));
    window.setWindowTitle(title);
    window.setAccessibleName(title);
    window.setPalette(look::darkPalette(window.palette()));
    window.setAutoFillBackground(true);
    // Carries visibility from model to window only; the closeEvent of each window covers the other
    // direction.
    follow(model, &window, [](QWidget& w, Panel& m) { w.setVisible(m.visible()); });
}

// One part's column: its select button, the name of its voice, then its knobs in two columns.
// `part` counts from 0, while the texts and object names count from 1.
class PartStrip : public QWidget {
public:
    PartStrip(MultiPart& parts, int part, QRadioButton* select) : part_(part) {
        auto* grid = new QGridLayout(this);
        // The larger top margin keeps the select button clear of the frame and its title, as the
        // frame starts 9 pixels down.
        grid->setContentsMargins(6, 18, 6, 6);
        grid->setSpacing(0);
        select->setText("SELECT");
        // The button comes from the view, made with another parent; adding it here moves it into
        // this strip.
        grid->addWidget(select, 0, 0, 1, KnobColumns, Qt::AlignHCenter);
        QLabel* voice = boundElidedLabel(parts.voiceNames[std::size_t(part)]);
        voice->setObjectName(QString("PartVoice%1").arg(part + 1));
        voice->setAccessibleName(QString("Part %1 voice").arg(part + 1));
        voice->setAlignment(Qt::AlignCenter);
        // A fixed 120 pixels, so a long voice name is shortened instead of widening the strip.
        voice->setFixedWidth(KnobColumns * 60);
        grid->addWidget(voice, 1, 0, 1, KnobColumns);
        // The index serves both the parameter table and the part's knobs, so the two must keep the
        // same order.
        for (std::size_t row = 0; row < MultiPart::ParameterCount; ++row) {
            const PartParameter& parameter = MultiPartParameters[row];
            const QString name = QString("Part %1 %2").arg(part + 1).arg(qt(parameter.caption));
            // Rows 0 and 1 are taken, so the sixth parameter, index 5, lands in row 4, column 1.
            // The object name ends in the address as two hex digits: part 3's volume is
            // "Part3_0b".
            grid->addWidget(captionedKnob(parts.knobs[std::size_t(part)][row], parameter, name,
                                          QString("Part%1_%2").arg(part + 1).arg(parameter.address, 2, 16, QChar('0'))),
                            2 + int(row) / KnobColumns, int(row) % KnobColumns);
        }
    }

protected:
    void paintEvent(QPaintEvent*) override { paintMetal(*this, QString("PART %1").arg(part_ + 1)); }

private:
    int part_;
};

}  // namespace

// Qt::Window makes it a window of its own although it has a parent; the panel still deletes it.
MultiPartView::MultiPartView(ModuleSetup& module, QWidget* panel) : QWidget(panel, Qt::Window), module_(module) {
    makeWindow(*this, module.multiPartView, "Multi Part");
    auto* strips = new QWidget;
    auto* row = new QHBoxLayout(strips);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // One button for each part is expected, in part order, since the loop below picks them by part
    // number.
    const std::vector<QRadioButton*> selects = boundOptions(module.multiPart.partSelect, strips, "Part");
    for (int part = 0; part < PartCount; ++part)
        row->addWidget(new PartStrip(module.multiPart, part, selects[std::size_t(part)]));
    auto* scroll = new QScrollArea;
    scroll->setObjectName("MultiPartStrips");
    // Comes after the strips are filled: the scroll area does not resize its widget, which takes
    // its size from its size hint at this point.
    scroll->setWidget(strips);
    scroll->setWidgetResizable(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll, 1);
    layout->addLayout(fileButtons(module, "MultiPart"));
    // Wide enough for all strips up to 1280 pixels; beyond that the user scrolls sideways.
    resize(std::min(strips->sizeHint().width() + 24, 1280), strips->sizeHint().height() + 70);
}

// Without this the model would still say visible after the user closed the window. The window is
// only hidden, so it can be shown again with its widgets intact.
void MultiPartView::closeEvent(QCloseEvent* event) {
    module_.multiPartView.setVisible(false);
    event->accept();
}

// There is a single set of knobs, and the two scroll bars choose the setup and the drum note
// through the same DrumSetup model the knobs are bound to.
DrumSetupView::DrumSetupView(ModuleSetup& module, QWidget* panel) : QWidget(panel, Qt::Window), module_(module) {
    makeWindow(*this, module.drumSetupView, "Drum Setup");
    DrumSetup& drums = module.drumSetup;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 24, 12, 12);

    auto* choose = new QGridLayout;
    QLabel* setup = boundLabel(drums.setupCaption);
    setup->setObjectName("DrumSetupCaption");
    QScrollBar* setupBar = boundScrollBar(drums.setupSelect, Qt::Horizontal);
    setupBar->setObjectName("DrumSetupSelect");
    setupBar->setAccessibleName("Drum setup");
    QLabel* note = boundLabel(drums.noteCaption);
    note->setObjectName("DrumNoteCaption");
    QScrollBar* noteBar = boundScrollBar(drums.noteSelect, Qt::Horizontal);
    noteBar->setObjectName("DrumNoteSelect");
    noteBar->setAccessibleName("Drum note");
    noteBar->setMinimumWidth(320);
    choose->addWidget(setup, 0, 0);
    choose->addWidget(setupBar, 0, 1);
    choose->addWidget(note, 1, 0);
    choose->addWidget(noteBar, 1, 1);
    layout->addLayout(choose);

    auto* knobs = new QGridLayout;
    constexpr int PerRow = 8;
    // Fills the grid row by row: index 10 lands in row 1, column 2. As in the part strips, table
    // and knobs share the index.
    for (std::size_t row = 0; row < DrumSetup::ParameterCount; ++row) {
        const PartParameter& parameter = DrumSetupParameters[row];
        knobs->addWidget(captionedKnob(drums.knobs[row], parameter, "Drum " + qt(parameter.caption),
                                       QString("Drum_%1").arg(parameter.address, 2, 16, QChar('0'))),
                         int(row) / PerRow, int(row) % PerRow);
    }
    layout->addLayout(knobs);
    layout->addLayout(fileButtons(module, "DrumSetup"));
}

// The window paints its own frame, while in the Multi Part window each strip does.
void DrumSetupView::paintEvent(QPaintEvent*) { paintMetal(*this, "DRUM SETUP"); }

void DrumSetupView::closeEvent(QCloseEvent* event) {
    module_.drumSetupView.setVisible(false);
    event->accept();
}

// The windows are created with the panel as parent, which is why nothing here deletes them. The
// handlers keep a reference to `module`, so it has to outlive them.
void placeModuleViews(ModuleSetup& module, QWidget* panel) {
    whenFirstShown(module.multiPartView, panel, [&module, panel] { new MultiPartView(module, panel); });
    whenFirstShown(module.drumSetupView, panel, [&module, panel] { new DrumSetupView(module, panel); });
}

}  // namespace velto::ui
