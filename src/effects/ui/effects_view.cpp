#include "effects/ui/effects_view.h"

#include <QComboBox>
#include <QLabel>
#include <QPainter>

#include "widgets/bind.h"
#include "widgets/look.h"
#include "widgets/knob_widget.h"
#include "widgets/panel_rows.h"

namespace velto::ui {

using effects::Block;
using effects::Cell;
using effects::Role;
using look::Px;

namespace {

// The grid, in panel twips: eleven columns; the top row holds send, return,
// pan and eight parameter knobs, the bottom row the type list over the
// first three columns and eight more knobs. Each knob's value reads under
// it, and its caption under that.
constexpr int Margin = 120;
constexpr int Columns = 11;
constexpr int ColumnWidth = (EffectsPanel::PanelWidth - 2 * Margin) / Columns;
constexpr int KnobSize = 405;
constexpr int CaptionHeight = 450, CaptionInset = 30;  // two lines of the longest captions
constexpr int TopRow = 45, BottomRow = TopRow + KnobSize + panel::ValueLine + CaptionHeight + 15;
constexpr int ListTop = BottomRow + 75, ListHeight = 330;
constexpr int BlockNameTop = ListTop + ListHeight + 60, BlockNameHeight = 260;

// The blockSelect buttons, stacked inside the EFFECT frame left of the panels.
constexpr QRect EffectFrame{60, EffectsPanel::PanelTop, 1590, EffectsPanel::PanelHeight};
constexpr int SelectorLeft = 240, SelectorTop = 6300, SelectorStep = 500;
constexpr int SelectorWidth = 1350, SelectorHeight = 330;

struct Names {
    const char* panel;
    const char* list;
    const char* knobs;
    const char* labels;
    int firstLabel;  // the variation's captions continue the reverb's RevLab numbers
};

const Names& namesOf(Block block) {
    static const Names names[] = {
        {"RevPanel", "REVLIST", "FX", "RevLab", 0},
        {"ChrPanel", "CHORLIST", "FX", "ChorLab", 0},
        {"VarPanel", "VARLIST", "VAR", "RevLab", 16},
    };
    return names[int(block)];
}

struct Spot {
    int column;
    int top;
};

// Send, return and pan take the first three columns of the top row; the
// captioned knobs fill the remaining eight of each row, top row first.
Spot spotOf(const Cell& cell, int captionedBefore) {
    switch (cell.role) {
        case Role::Send: return {0, TopRow};
        case Role::Return: return {1, TopRow};
        case Role::Pan: return {2, TopRow};
        default: return {3 + captionedBefore % 8, captionedBefore < 8 ? TopRow : BottomRow};
    }
}

int columnLeft(int column) { return Margin + column * ColumnWidth; }

QString knobName(Block block, const Cell& cell) {
    if (cell.role != Role::Send) return QString("%1(%2)").arg(namesOf(block).knobs).arg(cell.address);
    return block == Block::Variation ? QString("VARSend") : QString("FXSend(%1)").arg(cell.send);
}

// "Reverb", "Variation": the block as a name begins.
QString blockName(Block block) {
    const std::string_view caption = effects::info(block).caption;
    const QString name = QString::fromUtf8(caption.data(), caption.size());
    return name.left(1) + name.mid(1).toLower();
}

// The knob is named after its block and the caption under it ("Reverb RETURN",
// "Variation LCH DELAY"; "Variation parameter 6" under an empty caption), and
// its value reads as that caption calls for; under an empty caption it is not in use.
void describeAfter(KnobWidget& knob, Block block, const Cell& cell, const std::string& caption) {
    const QString shown = QString::fromStdString(caption);
    knob.setEnabled(!shown.isEmpty());
    knob.describe(
        blockName(block) + " " + (shown.isEmpty() ? QString("parameter %1").arg(cell.parameter) : shown),
        [cell, caption](int value) { return QString::fromStdString(effects::valueTextOf(cell, caption, value)); });
}

Label& fixedLabel(EffectsPanel& fx, Role role) {
    switch (role) {
        case Role::Send: return fx.sendCaption;
        case Role::Return: return fx.returnCaption;
        default: return fx.panCaption;
    }
}

}  // namespace

EffectPanelView::EffectPanelView(EffectsPanel& fx, Block block, QWidget* parent)
    : PlateCanvas(EffectsPanel::PanelWidth, EffectsPanel::PanelHeight, true, parent) {
    setObjectName(namesOf(block).panel);
    int captioned = 0;
    for (const Cell& cell : effects::info(block).grid) {
        const Spot spot = spotOf(cell, captioned);
        const int left = columnLeft(spot.column);
        auto* knob = new KnobWidget(fx.knob(block, cell));
        knob->setObjectName(knobName(block, cell));
        placeKnob(*this, knob, left + ColumnWidth / 2, spot.top, KnobSize, ColumnWidth);

        Label& captionModel = cell.label >= 0 ? fx.captionLabel(block, cell.label) : fixedLabel(fx, cell.role);
        follow(captionModel, knob,
               [block, cell](KnobWidget& k, Label& shown) { describeAfter(k, block, cell, shown.caption()); });
        QLabel* caption = boundLabel(captionModel);
        if (cell.label >= 0) {
            caption->setObjectName(
                QString("%1(%2)").arg(namesOf(block).labels).arg(namesOf(block).firstLabel + cell.label));
            ++captioned;
        }
        caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        caption->setWordWrap(true);
        // Narrower still than the panel's captions, and a little inside their
        // columns: the longest ("CUTOFF FREQ OFFSET") keep to two lines, apart.
        QFont narrow = look::captionFont();
        narrow.setStretch(look::CaptionStretch - 15);
        caption->setFont(narrow);
        look::setCaptionColours(*caption);
        place(caption,
              {left + CaptionInset, spot.top + KnobSize + panel::ValueLine, ColumnWidth - 2 * CaptionInset,
               CaptionHeight},
              look::CaptionPixels);
    }

    auto* list = boundList(fx.list(block));
    list->setObjectName(namesOf(block).list);
    list->setAccessibleName(blockName(block) + " type");
    QLabel* name =
        listLabel(QString::fromUtf8(effects::info(block).caption.data(), effects::info(block).caption.size()), list);
    name->setAccessibleName(list->accessibleName());
    place(name, {columnLeft(0), BlockNameTop, 3 * ColumnWidth, BlockNameHeight}, look::CaptionPixels);
    list->setStyle(look::controlStyle());
    list->setStyleSheet(look::BlackListSheet);
    list->setMaxVisibleItems(22);
    place(list, {columnLeft(0) + 60, ListTop, 3 * ColumnWidth - 120, ListHeight}, 10);
}

void placeEffectViews(TwipsCanvas& window, EffectsPanel& fx) {
    for (Block block : effects::Blocks)
        placePanelWhenShown(window, fx.panel(block), [&fx, block] { return new EffectPanelView(fx, block); });
    const std::vector<QRadioButton*> buttons = boundOptions(fx.blockSelect, &window, "Effect");
    for (int i = 0; i < int(buttons.size()); ++i) {
        buttons[i]->setObjectName(QString("FXSelect(%1)").arg(i));
        buttons[i]->setStyle(look::controlStyle());
        window.place(buttons[i], {SelectorLeft, SelectorTop + i * SelectorStep, SelectorWidth, SelectorHeight}, 10);
    }
}

void paintEffectsArtwork(QPainter& p) { look::sectionFrame(p, EffectFrame, "EFFECT"); }

}  // namespace velto::ui
