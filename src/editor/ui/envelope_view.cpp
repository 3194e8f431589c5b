/*
 * Paints the line segments of a Picture over a grey ground with a two-tone border and a caption.
 * The model's observer only asks for an update; paintEvent() then reads the drawing afresh and
 * scales it from twips to the widget's pixels.
 */
#include "editor/ui/envelope_view.h"

#include <QPainter>
#include <QPointer>
#include <cmath>

#include "widgets/look.h"

namespace velto::ui {

namespace {

// Twips a logical unit, inside a border of two pixels.
constexpr double UnitX = 7.442307, UnitY = 7.178571;
constexpr double Border = 2 * look::Px;

}  // namespace

EnvelopeView::EnvelopeView(Picture& model, QString caption, QWidget* parent)
    : QWidget(parent), model_(model), caption_(std::move(caption)) {
    // The observer stays with the model, so it holds a guarded pointer that turns null once the
    // widget is gone.
    QPointer<EnvelopeView> self(this);
    model.observe([self] {
        if (self) self->update();
    });
}

void EnvelopeView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const double s = width() / double(model_.width());  // pixels a twip
    const QRectF all = QRectF(rect());
    const double border = Border * s;
    p.fillRect(all, QColor(128, 128, 128));
    // Each pen is half the border wide; centred at a quarter and three quarters of it, the two
    // frames lie side by side.
    p.setPen(QPen(QColor(40, 40, 42), border / 2));
    p.drawRect(all.adjusted(border / 4, border / 4, -border / 4, -border / 4));
    p.setPen(QPen(QColor(200, 200, 200), border / 2));
    p.drawRect(all.adjusted(border * 3 / 4, border * 3 / 4, -border * 3 / 4, -border * 3 / 4));

    QFont font("DejaVu Sans");
    font.setPixelSize(std::max(6, int(std::lround(9 * look::Px * s))));
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(all.adjusted(0, border, -2 * border, 0), Qt::AlignRight | Qt::AlignTop, caption_);

    p.setRenderHint(QPainter::Antialiasing);
    // Keeps segments that run past the picture from painting over the border.
    p.setClipRect(all.adjusted(border, border, -border, -border));
    p.setPen(QPen(look::TraceColour, std::max(1.0, look::Px * s)));
    auto at = [&](const Point& point) { return QPointF(Border + point.x * UnitX, Border + point.y * UnitY) * s; };
    for (const Segment& line : model_.drawing()) p.drawLine(at(line.from), at(line.to));
}

}  // namespace velto::ui
