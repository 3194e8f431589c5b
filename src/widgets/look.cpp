/*
 * Paints the panel's shared surfaces, from brushed metal and framed sections to captions and LEDs,
 * and supplies the fonts, palette and widget style that go with them. Check boxes and option
 * buttons reach the same LED painting through the style. Two results are kept between paints, the
 * finished LED images and the metal grain. Both are function statics changed without a lock, so
 * painting must stay on one thread. Lengths on plates and frames are multiples of Px, which lets
 * them scale together.
 */
#include "widgets/look.h"

#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <vector>

namespace velto::ui {

using look::FrameColour;
using look::FrameWashAlpha;
using look::LabelColour;
using look::Px;
using look::TitleColour;

namespace {

// Indicators of check boxes and option buttons sized from the control's
// font, so they grow with the window like everything else.
class PanelStyle : public QProxyStyle {
public:
    // The proxy owns the Fusion style it wraps, and whatever is not overridden here falls through
    // to it.
    PanelStyle() : QProxyStyle(QStyleFactory::create("Fusion")) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        // A font sized in points reports -1, and such a widget, like a missing one, gets Fusion's
        // own sizes.
        const int font = widget ? widget->font().pixelSize() : -1;
        if (font > 0) {
            switch (metric) {
                case PM_IndicatorWidth:
                case PM_IndicatorHeight:
                case PM_ExclusiveIndicatorWidth:
                // A 14 pixel font gives 16.1, so 16; a 6 pixel font gives 7, raised to 8 so the
                // indicator stays visible.
                case PM_ExclusiveIndicatorHeight: return std::max(8, int(std::lround(font * 1.15)));
                case PM_CheckBoxLabelSpacing:
                case PM_RadioButtonLabelSpacing: return std::max(2, font / 3);
                default: break;
            }
        }
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    // Option buttons and check boxes are LEDs: amber when on.
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* p,
                       const QWidget* widget) const override {
        if (element != PE_IndicatorRadioButton && element != PE_IndicatorCheckBox) {
            QProxyStyle::drawPrimitive(element, option, p, widget);
            return;
        }
        // A partly checked box counts as on and lights up too.
        const bool on = option->state & (State_On | State_NoChange);
        look::Led led = on ? look::Led{QColor(255, 226, 150), QColor(242, 150, 30), QColor(150, 74, 8)}
                           : look::Led{QColor(86, 70, 52), QColor(48, 38, 28), QColor(22, 18, 14)};
        led.round = element == PE_IndicatorRadioButton;
        led.shine = true;
        // The inset of one pixel leaves room for the outline, which straddles the LED's edge.
        look::drawLed(*p, QRectF(option->rect).adjusted(1, 1, -1, -1), led);
    }
};

// One finished LED and the key it is found by. The image is left out of sameAs because the entry
// searched for has none yet.
struct LedCopy {
    QRectF rect;  // within the copy's first pixel
    qreal ratio;
    look::Led led;
    QImage image;  // an image, not a pixmap: the copies outlive the application object

    bool sameAs(const LedCopy& o) const { return rect == o.rect && ratio == o.ratio && led == o.led; }
};
constexpr std::size_t MostLedCopies = 64;

// Changes the painter's hint, pen and brush without restoring them, so a caller lending its own
// painter must save it first. With shine, the bright spot of a 12 pixel LED moves 2 pixels up and
// left.
void paintLed(QPainter& p, const QRectF& rect, const look::Led& led) {
    const QPointF shine = led.shine ? QPointF(rect.width() / 6, rect.height() / 6) : QPointF();
    QRadialGradient glow(rect.center() - shine, rect.width() * 0.7);
    glow.setColorAt(0, led.centre);
    glow.setColorAt(0.55, led.middle);
    glow.setColorAt(1, led.edge);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(6, 6, 8), 1));
    p.setBrush(glow);
    if (led.round) p.drawEllipse(rect);
    else p.drawRoundedRect(rect, rect.width() / 5, rect.height() / 5);
}

// The brushed streaks, one row a panel pixel, from a fixed sequence so the
// grain is the same at every paint: made once, then stretched over each area.
const QImage& metalGrain(int rows) {
    static QImage grain;
    // An image not yet made has height 0, so the first call fills it. Growing starts again from
    // the same seed, which repeats the earlier rows and adds more below; the floor of 1024 rows
    // makes that rare.
    if (grain.height() < rows) {
        grain = QImage(1, std::max(rows, 1024), QImage::Format_ARGB32_Premultiplied);
        quint32 seed = 0x2545F491u;
        for (int row = 0; row < grain.height(); ++row) {
            // Unsigned arithmetic wraps at 32 bits, which the sequence relies on.
            seed = seed * 1664525u + 1013904223u;
            const int streak = int(seed >> 28);  // 0 to 15, up to GrainAlpha
            grain.setPixelColor(0, row, QColor(255, 255, 255, streak * look::GrainAlpha / 15));
        }
    }
    return grain;
}

}  // namespace

void look::drawLed(QPainter& p, const QRectF& rect, const Led& led) {
    // A painter that scales or turns would blur a copy: it draws the LED itself.
    if (p.transform().type() > QTransform::TxTranslate) {
        p.save();
        paintLed(p, rect, led);
        p.restore();
        return;
    }
    const qreal ratio = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    // The copy spans whole pixels around the LED, which keeps its place within the first.
    const QPointF corner(std::floor(rect.left()), std::floor(rect.top()));
    // An LED at 10.25, 7.5 gets corner 10, 7 and keeps the offset 0.25, 0.5, so one of the same
    // size and colours at 30.25, 7.5 reuses its copy. The offset is part of the key because it
    // changes the smoothed edges.
    const LedCopy wanted{rect.translated(-corner), ratio, led, {}};
    static std::vector<LedCopy> copies;  // a few sizes in a few colours
    auto copy = std::find_if(copies.begin(), copies.end(), [&](const LedCopy& c) { return c.sameAs(wanted); });
    if (copy == copies.end()) {
        // A full store is emptied rather than trimmed; LEDs still in use are painted again when
        // next asked for.
        if (copies.size() >= MostLedCopies) copies.clear();
        copies.push_back(wanted);
        // Found again, since clear and push_back both invalidate the iterator.
        copy = copies.end() - 1;
        // The extra pixel holds the outline's outer half. A 12 pixel LED at offset 0.25 ends at
        // 12.25, so the cell is 14 wide, or 28 image pixels at a ratio of 2.
        const QSizeF cell(std::ceil(wanted.rect.right()) + 1, std::ceil(wanted.rect.bottom()) + 1);
        copy->image = QImage((cell * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        // Set before the painter opens, so that paintLed works in the same logical units as on
        // screen.
        copy->image.setDevicePixelRatio(ratio);
        // A new QImage starts with undefined contents, which would show around the LED.
        copy->image.fill(Qt::transparent);
        QPainter paint(&copy->image);
        paintLed(paint, wanted.rect, led);
    }
    p.drawImage(corner, copy->image);
}

void look::plate(QPainter& p, const QRectF& area, bool rounded) {
    metal(p, area);
    p.setPen(QPen(QColor(150, 152, 158), Px));
    p.setBrush(Qt::NoBrush);
    // Drawn half a line width inwards, so the whole line lies within the area. Rounding applies to
    // this line; the metal under it still fills the corners.
    const QRectF edge = area.adjusted(Px / 2, Px / 2, -Px / 2, -Px / 2);
    if (rounded) p.drawRoundedRect(edge, 4 * Px, 4 * Px);
    else p.drawRect(edge);
}

// Setting a role without a group sets it for active, inactive and disabled widgets alike; roles
// not named here keep what the caller passed in.
QPalette look::darkPalette(QPalette p) {
    p.setColor(QPalette::Window, QColor(34, 35, 38));
    p.setColor(QPalette::WindowText, QColor(226, 226, 230));
    p.setColor(QPalette::Button, QColor(58, 59, 64));
    p.setColor(QPalette::ButtonText, QColor(240, 240, 240));
    p.setColor(QPalette::Base, QColor(10, 10, 11));
    p.setColor(QPalette::AlternateBase, QColor(24, 24, 26));
    p.setColor(QPalette::Text, QColor(240, 240, 240));
    p.setColor(QPalette::PlaceholderText, QColor(150, 150, 158));
    p.setColor(QPalette::Highlight, AmberColour);
    p.setColor(QPalette::HighlightedText, Qt::black);
    p.setColor(QPalette::Light, QColor(110, 110, 116));
    p.setColor(QPalette::Dark, QColor(16, 16, 18));
    p.setColor(QPalette::ToolTipBase, QColor(24, 24, 26));
    p.setColor(QPalette::ToolTipText, QColor(240, 240, 240));
    return p;
}

// The size is scaled by Px and then rounded, as a font takes whole pixels.
QFont look::printFont(double pixels, bool bold) {
    QFont font("DejaVu Sans");
    font.setPixelSize(int(std::lround(pixels * Px)));
    font.setStretch(85);
    font.setBold(bold);
    return font;
}

QFont look::captionFont() {
    QFont font = printFont(CaptionPixels);
    font.setStretch(CaptionStretch);
    return font;
}

// Active and inactive share one colour so captions do not change when the window loses focus; the
// disabled group alone is dimmed.
void look::setCaptionColours(QWidget& label) {
    QPalette colours = label.palette();
    colours.setColor(QPalette::Active, QPalette::WindowText, LabelColour);
    colours.setColor(QPalette::Inactive, QPalette::WindowText, LabelColour);
    colours.setColor(QPalette::Disabled, QPalette::WindowText, DimLabelColour);
    label.setPalette(colours);
}

namespace {
// `colour` with white over it at `alpha` of 255.
QColor underWhite(const QColor& colour, int alpha) {
    // A channel of 100 under alpha 51 becomes 100 + 155 * 51 / 255 = 131.
    auto mix = [alpha](int channel) { return channel + (255 - channel) * alpha / 255; };
    return QColor(mix(colour.red()), mix(colour.green()), mix(colour.blue()));
}
}  // namespace

// Follows the paint order: the gradient's top colour, the strongest streak from metalGrain, then
// the wash of sectionFrame. A change to those layers must be repeated here.
QColor look::lightestMetal() { return underWhite(underWhite(MetalTopColour, GrainAlpha), FrameWashAlpha); }

void look::metal(QPainter& p, const QRectF& area) {
    QLinearGradient shade(area.topLeft(), area.bottomLeft());
    shade.setColorAt(0, MetalTopColour);
    shade.setColorAt(1, MetalBottomColour);
    p.fillRect(area, shade);
    // One grain row for each Px of height, so streaks keep their thickness in proportion: an area
    // 100 Px high takes the first 100 rows, stretched across its width.
    const double rows = area.height() / Px;
    p.drawImage(area, metalGrain(int(std::ceil(rows))), QRectF(0, 0, 1, rows));
}

namespace {
// Shared by sectionTitleBox and sectionFrame, so the gap is measured in the font the title is
// drawn in.
QFont titleFont() {
    QFont font = look::printFont(look::TitlePixels, true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, Px);
    return font;
}
}  // namespace

QRectF look::sectionTitleBox(const QRectF& frame, const QString& title) {
    const QFontMetricsF metrics(titleFont());
    const double titleWidth = metrics.horizontalAdvance(title) + 8 * Px;
    // Centred on the frame's top edge with 4 Px spare at each side: a frame at 100 and a text
    // height of 12 give a box from 94 to 106.
    return {frame.center().x() - titleWidth / 2, frame.top() - metrics.height() / 2, titleWidth, metrics.height()};
}

void look::plateTitle(QPainter& p, const QRectF& box, const QString& title) {
    QFont font = printFont(TitlePixels + 1, true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, Px);
    // The font and pen stay set on the painter afterwards, as they do after label; sectionFrame
    // restores them.
    p.setFont(font);
    p.setPen(TitleColour);
    p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, title);
}

void look::sectionFrame(QPainter& p, const QRectF& frame, const QString& title) {
    p.save();
    p.setFont(titleFont());
    const QRectF titleBox = sectionTitleBox(frame, title);
    if (!title.isEmpty()) {
        const QRegion whole(frame.adjusted(-2 * Px, -2 * Px, 2 * Px, 2 * Px).toAlignedRect());
        // The title box is cut out of the clip, so neither line nor wash runs behind the title.
        // The region is grown by 2 Px so the outline itself is not clipped.
        p.setClipRegion(whole.subtracted(QRegion(titleBox.toAlignedRect())));
    }
    p.setPen(QPen(FrameColour, Px));
    p.setBrush(QColor(255, 255, 255, FrameWashAlpha));
    p.drawRoundedRect(frame.adjusted(Px / 2, Px / 2, -Px / 2, -Px / 2), 4 * Px, 4 * Px);
    // The title goes into the very gap the clip shuts out, so clipping must be off first; restore
    // brings back the caller's clip.
    p.setClipping(false);
    p.setPen(TitleColour);
    p.drawText(titleBox, Qt::AlignCenter, title);
    p.restore();
}

void look::label(QPainter& p, const QRectF& box, const QString& text) {
    p.setFont(captionFont());
    p.setPen(LabelColour);
    p.drawText(box, Qt::AlignCenter, text);
}

// Each call returns the same object, so a caller must not delete it.
QStyle* look::controlStyle() {
    static QStyle* style = new PanelStyle;  // lives as long as the program
    return style;
}

}  // namespace velto::ui
