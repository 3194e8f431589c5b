/*
 * Builds the programmer's widgets and paints the frames behind them. Each widget is bound to a
 * control of the Programmer model, named, styled and placed on the panel's canvas, so the model
 * keeps the state and the view holds none of its own. The painting and the placing share one
 * coordinate system, so a frame and the controls inside it must be moved together.
 */
#include "programmer/ui/programmer_view.h"

#include <QAbstractItemView>
#include <QScrollBar>
#include <QStylePainter>

#include "widgets/bind.h"
#include "widgets/look.h"
#include "widgets/panel_rows.h"

namespace velto::ui {

using look::Px;
using namespace panel;

namespace {

// Left, top, width, height. VOICE ends at 90 + 3690 = 3780, which leaves a gap of 90 before
// CHANNEL at 3870.
constexpr QRect VoiceFrame{90, Strip, 3690, StripHeight};
constexpr QRect ChannelFrame{3870, Strip, 1710, StripHeight};
// Ends at 210 + 2520 = 2730; the voice list, the last control inside, ends at 2475 + 240 = 2715.
constexpr QRect DisplayWindow{210, 3660, 2520, 345};  // the amber window of PRESET and name

// The voice list's drop-down at the end of the display: only its arrow shows,
// as the display names the voice; its pop-up is as wide as the names.
class VoiceListButton : public QComboBox {
public:
    void showPopup() override {
        QAbstractItemView* names = view();
        // The widest name, the scroll bar and the frame on both sides. It is measured at each
        // opening, as the names may have changed since.
        names->setMinimumWidth(names->sizeHintForColumn(0) + names->verticalScrollBar()->sizeHint().width() +
                               2 * names->frameWidth());
        QComboBox::showPopup();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter p(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        // The text is cleared and no label is drawn, so only the box and its arrow appear.
        option.currentText.clear();
        p.drawComplexControl(QStyle::CC_ComboBox, option);
    }
};

}  // namespace

void placeProgrammerViews(TwipsCanvas& panel, Programmer& programmer) {
    auto* name = boundLabel(programmer.presetName);
    name->setObjectName("lblVoxName");
    name->setStyleSheet(look::LcdSheet);
    panel.place(name, {285, 3682, 1020, 300}, 11);
    auto* rename = boundTextBox(programmer.renameBox);
    named(rename, "Rename", "Voice name");
    rename->setStyleSheet(look::LcdSheet);
    panel.place(rename, {1320, 3682, 1140, 300}, 11);
    auto* list = styled(bindList(new VoiceListButton, programmer.voiceList));
    named(list, "VoiceList", "Voice list");
    list->setMaxVisibleItems(int(BankVoices));
    // The model's list is empty until a bank is loaded, and the button stays disabled until then.
    follow(programmer.voiceList, list, [](QComboBox& c, ListControl& m) { c.setEnabled(!m.items().empty()); });
    panel.place(list, {2475, 3690, 240, 285}, 11);
    auto* caption = listLabel("Voice list", list);  // read by assistive technology, not printed
    // The panel becomes the parent and so deletes the hidden label with itself.
    caption->setParent(&panel);
    caption->hide();
    auto* store = styled(boundButton(programmer.storeButton));
    named(store, "StoreLED", "STORE voice");
    panel.place(store, {2835, 3675, 810, 315}, 10);
    auto* voice = styled(boundScrollBar(programmer.voiceSelect, Qt::Horizontal));
    named(voice, "Voice", "VOICE");
    panel.place(voice, {210, 4080, 2520, 195});

    auto* part = styled(boundScrollBar(programmer.partSelect, Qt::Horizontal));
    named(part, "PartSelect", "CHANNEL");
    panel.place(part, {3990, 3750, 1050, 210});
    auto* partNo = boundLabel(programmer.partNumber);
    partNo->setObjectName("PartNo");
    partNo->setAlignment(Qt::AlignCenter);
    partNo->setStyleSheet(look::ReadoutSheet);
    panel.place(partNo, {5115, 3720, 390, 270}, 10);
}

void paintProgrammerArtwork(QPainter& p) {
    look::sectionFrame(p, VoiceFrame, "VOICE");
    look::sectionFrame(p, ChannelFrame, "CHANNEL");
    p.setPen(QPen(QColor(90, 70, 30), Px));
    p.setBrush(QColor(22, 14, 4));
    // A pen is centred on its outline, so the rectangle is drawn in by half the pen's width to
    // keep the stroke inside the window.
    p.drawRoundedRect(QRectF(DisplayWindow).adjusted(Px / 2, Px / 2, -Px / 2, -Px / 2), 2 * Px, 2 * Px);
}

}  // namespace velto::ui
