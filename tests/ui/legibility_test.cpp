// What a musician reads on the panel at 100 %: every knob's value under it,
// captions large enough and bright enough on the metal, and captions that
// keep apart and inside their frames.
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>

#include "editor/ui/knob_name.h"
#include "editor/ui/voice_panel_view.h"
#include "support/window_fixture.h"
#include "widgets/knob_widget.h"
#include "widgets/look.h"

namespace velto {
namespace {

using namespace ui;

// WCAG 2 relative luminance and contrast ratio.
double luminance(const QColor& c) {
    auto linear = [](double channel) {
        channel /= 255.0;
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
}
double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(Legibility, ContrastRatioIsWcags) {
    EXPECT_NEAR(contrast(Qt::white, Qt::black), 21.0, 0.01);
    EXPECT_NEAR(contrast(QColor(118, 118, 118), Qt::white), 4.54, 0.01);
}

TEST(Legibility, PrintedTextReadsAtFourAndAHalfToOneOnTheLightestMetal) {
    const QColor metal = look::lightestMetal();
    EXPECT_GT(luminance(metal), luminance(look::MetalTopColour));  // the streaks and the frame's wash lighten it
    for (const QColor& text : {look::LabelColour, look::TitleColour, look::AmberColour})
        EXPECT_GE(contrast(text, metal), 4.5) << text.name().toStdString();
}

// A font's size in points at 96 dots an inch, from its pixels at 100 %.
double points(double pixelsAtScale1) { return pixelsAtScale1 * 72.0 / 96.0; }

class PanelLegibility : public test::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        toOneHundredPercent();
    }
    void toOneHundredPercent() {
        window.resize(window.size() + panel()->sizeHint() - panel()->size());
        QApplication::processEvents();
        ASSERT_EQ(panel()->size(), panel()->sizeHint());
    }
    QWidget* panel() { return window.findChild<QWidget*>("SynthPanel"); }
    // Every panel and window with knobs, opened once (each is built as it first shows), the reverb
    // panel showing again; the sequencer panel, which opens below the panel, closed again.
    void openEveryPanel() {
        for (int block : {1, 2, 0}) form.effects.blockSelect.select(block);
        for (Panel* shown : {&form.play.sequencer.panel, &form.explore.frame, &form.voicePanel.pitchEgPanel,
                             &form.voicePanel.scalingFrame, &form.module.multiPartView, &form.module.drumSetupView})
            shown->setVisible(true);
        QApplication::processEvents();
        form.play.sequencer.panel.setVisible(false);
        toOneHundredPercent();
    }
};

TEST_F(PanelLegibility, CaptionsAreNinePointAtOneHundredPercent) {
    openEveryPanel();
    EXPECT_GE(points(look::captionFont().pixelSize() / look::Px), 9.0);
    // The captions that are labels of their own: lists' names and the effect knobs'.
    int labels = 0;
    for (QLabel* label : panel()->findChildren<QLabel*>()) {
        const QString name = label->objectName();
        if (!(name == "WaveLab" || name.startsWith("RevLab(") || name.startsWith("ChorLab("))) continue;
        ++labels;
        EXPECT_GE(points(label->font().pixelSize()), 9.0) << name.toStdString();
    }
    EXPECT_GT(labels, 30);
}

// Every knob of the panel and its panels reads its value under its disc, in
// amber, and reads anew as the value moves; assistive technology reads the
// same value from the knob itself, which has no readout of its own to visit.
TEST_F(PanelLegibility, EveryKnobReadsItsValueUnderItsDisc) {
    openEveryPanel();
    const auto knobs = window.findChildren<KnobWidget*>();
    ASSERT_GT(knobs.size(), 100);
    auto valueLine = [](KnobWidget* knob) {
        const QImage image = knob->grab().toImage();
        const int tall = knob->fontMetrics().height();
        return image.copy(0, image.height() - tall, image.width(), tall);
    };
    auto amberPixels = [](const QImage& image) {
        int amber = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                amber += c.red() > 150 && c.red() > c.blue() + 80;
            }
        return amber;
    };
    for (KnobWidget* knob : knobs) {
        const std::string name = knob->objectName().toStdString();
        KnobControl& model = knob->model();
        model.setValue(model.lowest());
        const QString lowText = knob->valueText();
        const QImage low = valueLine(knob);
        // A knob not in use reads dimmed.
        if (knob->isEnabled()) {
            EXPECT_GE(amberPixels(low), 3) << name;
        } else {
            EXPECT_EQ(amberPixels(low), 0) << name;
        }
        model.setValue(model.highest());
        if (knob->valueText() != lowText) {
            EXPECT_NE(valueLine(knob), low) << name;
        }
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(knob);
        ASSERT_NE(face, nullptr) << name;
        EXPECT_EQ(face->text(QAccessible::Value), knob->valueText()) << name;
        EXPECT_EQ(face->childCount(), 0) << name;
    }
}

// The captions printed under the voice knobs, on the panel, the pitch-EG
// panel and the scaling frame: each keeps a few pixels from its neighbours in
// the row, and those on the panel stay inside their section's frame. In twips
// of each surface, as they are printed.
TEST_F(PanelLegibility, VoiceKnobCaptionsKeepApartAndInsideTheirFrames) {
    openEveryPanel();
    const QFontMetricsF metrics(look::captionFont());
    constexpr double Gap = 3 * look::Px;
    struct Caption {
        double left, right;
        std::string text;
    };
    std::map<std::pair<QObject*, int>, std::vector<Caption>> rows;  // by surface and knob top
    for (const VoiceKnob& row : VoiceKnobs) {
        KnobWidget* knob = window.findChild<KnobWidget*>(knobObjectName(row.id));
        ASSERT_NE(knob, nullptr) << row.spoken;
        auto* surface = static_cast<TwipsCanvas*>(knob->parentWidget());
        const QPointF centre = surface->toTwips(QRectF(knob->geometry()).center());
        const double half = metrics.horizontalAdvance(row.caption) / 2;
        rows[{surface, int(std::lround(surface->toTwips(knob->pos()).y() / 15))}].push_back(
            {centre.x() - half, centre.x() + half, row.caption});
        if (surface != panel()) continue;
        const auto sections = voiceSections();
        const auto section = std::find_if(sections.begin(), sections.end(),
                                          [&](const VoiceSection& s) { return QRectF(s.frame).contains(centre); });
        ASSERT_NE(section, sections.end()) << row.spoken;
        EXPECT_GE(centre.x() - half, section->frame.left() + Gap) << row.spoken;
        EXPECT_LE(centre.x() + half, section->frame.right() - Gap) << row.spoken;
    }
    for (auto& [where, captions] : rows) {
        std::sort(captions.begin(), captions.end(), [](auto& a, auto& b) { return a.left < b.left; });
        for (std::size_t i = 1; i < captions.size(); ++i)
            EXPECT_GE(captions[i].left - captions[i - 1].right, Gap)
                << captions[i - 1].text << " and " << captions[i].text;
    }
}

}  // namespace
}  // namespace velto
