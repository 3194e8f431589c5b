/*
 * Paints the About panel and hides it on a click. paintEvent works in the core panel's units,
 * scaled to the widget's present size: background and frames first, then the logo, then the lines
 * of text, since later strokes cover earlier ones.
 */
#include "shell/ui/about_view.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "widgets/look.h"

namespace velto::ui {

using look::Px;

namespace {

const QColor Amber(232, 160, 48);
const QColor Print(226, 226, 230);

// Degrees run counter-clockwise from three o'clock, as in Qt's arcs. The sine is negated because y
// grows downwards: radius 10 at 90 degrees lies 10 above the centre.
QPointF onCircle(QPointF centre, double radius, double degrees) {
    const double r = degrees * M_PI / 180.0;
    return centre + QPointF(radius * std::cos(r), -radius * std::sin(r));
}

// The logo: a knob turned two thirds of its travel, over the wordmark and a
// wave that grows out of it.
void paintLogo(QPainter& p, QPointF knobCentre, double radius, const QRectF& word) {
    p.setPen(QPen(QColor(80, 80, 86), 2 * Px, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    const QRectF ring(knobCentre - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius));
    // drawArc counts in sixteenths of a degree. The track runs from -45, lower right, over the top
    // to 225, lower left, leaving the gap at the bottom.
    p.drawArc(ring, -45 * 16, 270 * 16);
    p.setPen(QPen(Amber, 2 * Px, Qt::SolidLine, Qt::RoundCap));
    // From 45 the sweep of 180 ends at 225, so 180 of the 270 degrees are lit. The pointer below
    // uses the same 45; change both together.
    p.drawArc(ring, 45 * 16, 180 * 16);  // from the counter-clockwise end up to the pointer

    const double body = radius * 0.72;
    // The highlight sits up and to the left. The body's farthest edge is about 1.5 body radii from
    // it, inside the gradient's 1.6, so the shading never runs out.
    QRadialGradient shade(knobCentre - QPointF(body * 0.35, body * 0.35), body * 1.6);
    shade.setColorAt(0, QColor(96, 96, 104));
    shade.setColorAt(1, QColor(20, 20, 24));
    p.setPen(QPen(QColor(8, 8, 10), Px));
    p.setBrush(shade);
    p.drawEllipse(knobCentre, body, body);
    p.setPen(QPen(QColor(245, 245, 245), 2.5 * Px, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(onCircle(knobCentre, body * 0.25, 45), onCircle(knobCentre, body * 0.9, 45));

    QFont font = look::printFont(26, true);
    font.setStretch(100);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 4 * Px);
    p.setFont(font);
    p.setPen(Print);
    p.drawText(word, Qt::AlignCenter, "VELTO");

    QPainterPath wave;
    const double y = word.bottom() + 7 * Px, amplitude = 5 * Px;
    wave.moveTo(word.left(), y);
    for (double x = 0; x <= word.width(); x += Px) {
        // Grows from 0 at the left edge to 1 at the right, so the wave starts flat and swells to
        // the full amplitude.
        const double fade = x / word.width();
        wave.lineTo(word.left() + x, y - amplitude * fade * std::sin(x / (7 * Px)));
    }
    p.setPen(QPen(Amber, 1.5 * Px));
    // The knob's gradient is still the brush, and drawPath would fill the wave with it.
    p.setBrush(Qt::NoBrush);
    p.drawPath(wave);
}

}  // namespace

AboutView::AboutView(VeltoWindow& form, QWidget* parent) : QWidget(parent), form_(form) {
    setObjectName("About");
    setCursor(Qt::PointingHandCursor);
}

void AboutView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The cast avoids integer division, which would round the scale down to a whole number.
    p.scale(width() / double(form_.chrome.aboutPanel.width()), height() / double(form_.chrome.aboutPanel.height()));
    const QRectF all(0, 0, form_.chrome.aboutPanel.width(), form_.chrome.aboutPanel.height());
    look::metal(p, all);
    p.setPen(QPen(QColor(160, 162, 168), Px));
    p.setBrush(Qt::NoBrush);
    // Drawn half a pen's width inside, so the outer half of the stroke is not clipped.
    p.drawRect(all.adjusted(Px / 2, Px / 2, -Px / 2, -Px / 2));
    look::sectionFrame(p, all.adjusted(6 * Px, 6 * Px, -6 * Px, -6 * Px), "");

    const double middle = all.center().x();
    paintLogo(p, QPointF(middle, 50 * Px), 30 * Px, QRectF(14 * Px, 88 * Px, all.width() - 28 * Px, 32 * Px));

    p.setFont(look::printFont(10));
    p.setPen(Print);
    const double textLeft = 14 * Px, textWidth = all.width() - 28 * Px;
    p.drawText(QRectF(textLeft, 130 * Px, textWidth, 14 * Px), Qt::AlignCenter,
               QString("Version %1").arg(VELTO_VERSION));
    p.drawText(QRectF(textLeft, 152 * Px, textWidth, 28 * Px), Qt::AlignCenter | Qt::TextWordWrap,
               "Velto \u2014 an editor for XG sound modules");
    p.drawText(QRectF(textLeft, 184 * Px, textWidth, 14 * Px), Qt::AlignCenter, "by the Velto team");
    look::label(p, QRectF(0, all.bottom() - 22 * Px, all.width(), 12 * Px), "click to close");
}

void AboutView::mousePressEvent(QMouseEvent*) { form_.chrome.hideAbout(); }

}  // namespace velto::ui
