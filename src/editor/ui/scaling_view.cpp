/*
 * Paints a small keyboard with a curve and four square markers over it, and turns mouse drags on
 * the markers into calls on the VoicePanel. The picture widget keeps only a dragging flag: marker
 * positions and the curve are read from the panel for each paint and hit test, and a change in the
 * panel's picture model asks for a repaint. One set of conversions between picture units, twips
 * and pixels serves both, so painting and hit testing agree. The surrounding plate adds two
 * buttons and prints captions and brackets from the ScalingGroups table.
 */
#include "editor/ui/scaling_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include "widgets/bind.h"
#include "widgets/look.h"
#include "widgets/panel_rows.h"

namespace velto::ui {

using look::Px;

namespace {

// The picture's own units: 54 twips across and 4.821429 twips down, inside a
// border of two pixels, so its 130 x 140 units fill the inner area.
constexpr double UnitX = 54.0, UnitY = 4.821429;
constexpr double Border = 2 * Px;
constexpr double MarkerSide = 100.0;  // twips

// The keyboard picture `Scaling` with the markers scalingMarkers(1)-scalingMarkers(4) on it. A press
// on a marker starts dragging it; the pointer then reports the core's drag
// events: over a marker, over the picture, and the drop on either.
class ScalingPicture : public QWidget {
public:
    explicit ScalingPicture(VoicePanel& panel) : panel_(panel) {
        setObjectName("Scaling");
        setCursor(Qt::PointingHandCursor);
        // The panel keeps this callback and may outlive the widget. A QPointer turns null when its
        // widget is destroyed, so a late notification does nothing.
        QPointer<ScalingPicture> self(this);
        panel.scalingPicture.observe([self] {
            if (self) self->update();
        });
    }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Taken from the current width alone but used for both axes, so the widget has to keep the
    // model's proportions for the picture to fit its height.
    double pixelsPerTwip() const { return width() / double(panel_.scalingPicture.width()); }
    QPointF toPixels(double x, double y) const {
        return QPointF(Border + x * UnitX, Border + y * UnitY) * pixelsPerTwip();
    }
    QPointF toUnits(QPointF pixels) const {
        const QPointF twips = pixels / pixelsPerTwip();
        return {(twips.x() - Border) / UnitX, (twips.y() - Border) / UnitY};
    }
    // The position is the marker's top left corner in units, but the side is in twips, so the
    // marker stays square although a unit is far wider than it is high.
    QRectF markerRect(int index) const {  // index 1-4
        const MarkerPosition& at = panel_.scalingMarkers.markers()[index - 1];
        const double side = MarkerSide * pixelsPerTwip();
        return {toPixels(at.left, at.top), QSizeF(side, side)};
    }
    // Where markers overlap the lowest index wins; 0 means no marker is there.
    int markerAt(QPointF pixels) const {
        for (int index = 1; index <= 4; ++index)
            if (markerRect(index).contains(pixels)) return index;
        return 0;
    }
    void paintKeys(QPainter& p) const;

    VoicePanel& panel_;
    bool dragging_ = false;
};

void ScalingPicture::paintKeys(QPainter& p) const {
    // One unit a semitone: white keys 12/7 units wide, black keys one unit.
    constexpr double White = 12.0 / 7.0;
    constexpr int BlackSemitones[] = {1, 3, 6, 8, 10};
    const double bottom = 140, right = 130;
    p.setPen(QPen(QColor(120, 118, 112), 0));
    // Seven white keys make 12 units, one octave. The picture ends partway through a key: the 76th
    // starts at 75 * 12/7 = 128.57, and std::min cuts it off at 130.
    for (double x = 0; x < right; x += White) {
        p.setBrush(QColor(244, 242, 234));
        p.drawRect(QRectF(toPixels(x, 0), toPixels(std::min(x + White, right), bottom)));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(24, 24, 26));
    // Octaves 0 to 10 start inside the picture. The last starts at 120, and its fifth black key,
    // at 130, would end at 131, so the check in the loop leaves it out.
    for (int octave = 0; octave * 12 < right; ++octave)
        for (int semitone : BlackSemitones) {
            const double x = octave * 12 + semitone;
            if (x + 1 <= right) p.drawRect(QRectF(toPixels(x, 0), toPixels(x + 1, bottom * 0.6)));
        }
}

void ScalingPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRectF all = QRectF(rect());
    const double border = Border * pixelsPerTwip();
    p.fillRect(all, look::KeyBedColour);
    // Keys, curve and markers near the edge would otherwise run into the border strip, which is
    // drawn last with the clip off.
    p.setClipRect(all.adjusted(border, border, -border, -border));
    paintKeys(p);

    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, std::max(1.0, Px * pixelsPerTwip())));
    for (const Segment& line : panel_.scalingPicture.drawing())
        p.drawLine(toPixels(line.from.x, line.from.y), toPixels(line.to.x, line.to.y));
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(QColor(90, 0, 0), 0));
    p.setBrush(look::TraceColour);
    for (int index = 1; index <= 4; ++index) p.drawRect(markerRect(index));

    p.setClipping(false);
    p.setPen(QPen(QColor(150, 152, 158), border));
    p.setBrush(Qt::NoBrush);
    // The pen is centred on the rectangle's outline, so an inset of half its width makes the
    // stroke fill exactly the border strip.
    p.drawRect(all.adjusted(border / 2, border / 2, -border / 2, -border / 2));
}

void ScalingPicture::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const int marker = markerAt(event->position());
    if (!marker) return;
    dragging_ = true;
    setCursor(Qt::ClosedHandCursor);
    panel_.onMarkerDraggedOver(marker);
}

void ScalingPicture::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) return;
    // Qt keeps sending moves to the widget that took the press, even from outside it, so the
    // bounds are checked here. A marker under the pointer goes before the picture.
    const QPointF at = event->position();
    if (const int marker = markerAt(at)) {
        panel_.onMarkerDraggedOver(marker);
    } else if (rect().contains(at.toPoint())) {
        const QPointF units = toUnits(at);
        panel_.onScalingDraggedOver(units.x(), units.y());
    }
    setCursor(rect().contains(at.toPoint()) ? Qt::ClosedHandCursor : Qt::ForbiddenCursor);
}

void ScalingPicture::mouseReleaseEvent(QMouseEvent* event) {
    if (!dragging_ || event->button() != Qt::LeftButton) return;
    dragging_ = false;
    setCursor(Qt::PointingHandCursor);
    const QPointF at = event->position();
    // A drop outside the picture lands nowhere, as a drag released off its targets.
    if (const int marker = markerAt(at)) panel_.onMarkerDropped(marker);
    else if (rect().contains(at.toPoint())) panel_.onScalingDropped();
}

constexpr int BracketTop = 1335;  // the bracketing words' line, between the groups' titles and knobs

// A word centred over two knobs, with a line out to each of them.
void bracket(QPainter& p, const QString& word, int fromX, int toX) {
    const QRectF box(fromX, BracketTop, toX - fromX, panel::CaptionLine);
    look::label(p, box, word);
    // Half the word's width plus a gap. Between knobs at 622 and 1507 the middle is 1064.5, and
    // each line runs from a knob's centre to this distance from it.
    const double half = QFontMetricsF(look::captionFont()).horizontalAdvance(word) / 2 + 4 * Px;
    const double y = box.center().y(), middle = box.center().x();
    p.setPen(QPen(look::FrameColour, Px));
    p.drawLine(QPointF(fromX, y), QPointF(middle - half, y));
    p.drawLine(QPointF(middle + half, y), QPointF(toX, y));
}

}  // namespace

ScalingView::ScalingView(VoicePanel& panel, QWidget* parent)
    : PlateCanvas(panel.scalingFrame.width(), panel.scalingFrame.height(), false, parent), panel_(panel) {
    setObjectName("ScaleFrame");
    setToolTip("DblClick to hide");

    auto* picture = new ScalingPicture(panel);
    placePanel(*this, panel.scalingPicture, picture);

    auto* type = boundButton(panel.scalingBlockButton);
    type->setObjectName("ScaleType");
    type->setStyle(look::controlStyle());
    place(type, {1590, 45, 1050, 255}, 10);
    auto* hide = boundButton(panel.scalingCloseButton);
    hide->setObjectName("HideScale");
    hide->setAccessibleName("Hide SCALING");
    hide->setStyleSheet(
        "QPushButton { background: #c81e1e; color: white; border: 1px solid #300; border-radius: 2px; }"
        "QPushButton:pressed { background: #8a1010; }");
    QFont bold = hide->font();
    bold.setBold(true);
    hide->setFont(bold);
    place(hide, {7140, 45, 255, 255}, 10);
}

void ScalingView::paintPrinting(QPainter& p) {
    look::plateTitle(p, QRectF(210, 45, 1350, 255), "SCALING");

    for (const ScalingGroup& group : ScalingGroups) {
        look::sectionFrame(p, group.frame, group.title);
        for (std::size_t i = 0; i < group.knobs.size(); ++i)
            look::label(p, panel::captionUnder(group.centres[i], ScalingKnobTop, ScalingKnob),
                        knobRow(group.knobs[i]).caption);
        // A bracket joins knob first and its right neighbour, so first can be at most 2 with four
        // centres. AEG's "SCALING" has first = 1 and spans 5060 to 5900; the null word after it is
        // skipped.
        for (const Bracket& pair : group.brackets)
            if (pair.word)
                bracket(p, pair.word, group.centres[std::size_t(pair.first)],
                        group.centres[std::size_t(pair.first) + 1]);
    }
}

void ScalingView::mouseDoubleClickEvent(QMouseEvent*) { panel_.onScalingFrameDoubleClicked(); }

}  // namespace velto::ui
