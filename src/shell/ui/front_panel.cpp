#include "shell/ui/front_panel.h"

#include <QMouseEvent>
#include <QPainter>

#include "editor/ui/voice_panel_view.h"
#include "effects/ui/effects_view.h"
#include "explore/ui/explore_view.h"
#include "history/ui/compare_view.h"
#include "programmer/ui/programmer_view.h"
#include "sequencer/ui/play_views.h"
#include "widgets/bind.h"
#include "widgets/knob_widget.h"
#include "widgets/panel_rows.h"

namespace velto::ui {

using look::Px;
using namespace panel;

namespace {

// The shell's own block of the strip: GLIDE and POLY/MONO, and the readout of
// the last value turned, which sits in the sequencer's RATE block.
constexpr QRect SystemFrame{5670, Strip, 1770, StripHeight};
constexpr int GlideCentre = 6105;
constexpr QRect MonoPolySlot{6585, 3705, 720, 300};
constexpr QRect ReadoutSlot{8385, 3720, 480, 270};
constexpr QRectF WordmarkBox{10260, Strip + 30, 1365, 690};

void paintWordmark(QPainter& p, const QRectF& box) {
    QFont word = look::printFont(17, true);
    word.setStretch(100);
    word.setLetterSpacing(QFont::AbsoluteSpacing, 3 * Px);
    p.setFont(word);
    p.setPen(look::TitleColour);
    const QRectF top(box.left(), box.top(), box.width(), box.height() * 0.62);
    p.drawText(top, Qt::AlignCenter, "VELTO");
    look::label(p, QRectF(box.left(), top.bottom(), box.width(), box.height() - top.height()), "XG VOICE EDITOR");
    p.setPen(QPen(look::AmberColour, 1.5 * Px));
    p.drawLine(QPointF(box.left() + 6 * Px, top.bottom()), QPointF(box.right() - 6 * Px, top.bottom()));
}

}  // namespace

// ---- the panel

FrontPanel::FrontPanel(VeltoWindow& form, QWidget* parent)
    : TwipsCanvas(form.windowPanel.width(), form.windowPanel.height(), parent), form_(form) {
    setObjectName("SynthPanel");
    setMouseTracking(true);
    // Its artwork covers it all: a step light that blinks repaints none of the window beneath.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFont(QFont("DejaVu Sans"));
    setPalette(look::darkPalette(palette()));

    placeVoiceViews(*this, form.voicePanel);
    placeProgrammerViews(*this, form.programmer);
    placeCompareView(*this, form.editHistory.compare);
    placeSystemControls();
    placeEffectViews(*this, form.effects);
    placePlayViews(*this, form.play);
    placeExploreViews(*this, form.explore);
}

void FrontPanel::placeSystemControls() {
    auto* glide = new KnobWidget(form_.systemCommands.glideKnob);
    glide->setObjectName("Glide");
    glide->describe("GLIDE");
    placeKnob(*this, glide, GlideCentre, StripKnobTop, StripKnob, KnobWidth);
    auto* unison = styled(boundButton(form_.systemCommands.monoPolyButton));
    unison->setObjectName("Unison");
    place(unison, MonoPolySlot, 10);

    auto* value = boundLabel(form_.knobValue);
    value->setObjectName("KnobValue");
    value->setAlignment(Qt::AlignCenter);
    value->setStyleSheet(look::ReadoutSheet);
    place(value, ReadoutSlot, 10);
}

void FrontPanel::resizeEvent(QResizeEvent* event) {
    TwipsCanvas::resizeEvent(event);
    artwork_ = QPixmap();
}

void FrontPanel::paintEvent(QPaintEvent*) {
    const qreal ratio = devicePixelRatioF();
    if (artwork_.isNull() || artwork_.size() != size() * ratio || artworkLayout_ != logicalSize()) {
        artworkLayout_ = logicalSize();
        artwork_ = QPixmap(size() * ratio);
        artwork_.setDevicePixelRatio(ratio);
        artwork_.fill(Qt::black);
        QPainter art(&artwork_);
        art.setRenderHint(QPainter::Antialiasing);
        paintInTwips(art);
        paintArtwork(art);
    }
    QPainter p(this);
    p.drawPixmap(0, 0, artwork_);
}

void FrontPanel::paintArtwork(QPainter& p) const {
    // The metal runs to the window's edges, where the panel leaves room beside or above it.
    look::metal(p, QRectF(toTwips(QPointF(0, 0)), toTwips(QPointF(width(), height()))));
    paintVoiceArtwork(p);
    paintProgrammerArtwork(p);
    look::sectionFrame(p, SystemFrame, "");
    look::label(p, captionUnder(GlideCentre, StripKnobTop, StripKnob), "GLIDE");
    paintEffectsArtwork(p);
    paintWordmark(p, WordmarkBox);
    paintPlayArtwork(p);
}

void FrontPanel::mouseMoveEvent(QMouseEvent* event) {
    // Moves over a control go to that control, never here; only the bare panel reports them.
    const QPointF at = toTwips(event->position());
    form_.voicePanel.onPanelPointerMoved(at.x(), at.y());
}

}  // namespace velto::ui
