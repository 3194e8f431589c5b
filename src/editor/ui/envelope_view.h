#pragma once

#include <QWidget>

#include "controls/controls.h"

namespace velto::ui {

// An envelope picture (ampEnvelope, filterEnvelope, pitchEnvelope): the picture's last drawing in red
// on grey, in its 260 x 140 logical units scaled to the widget, inside a
// border, with its caption in small white letters at the right of its top edge.
class EnvelopeView : public QWidget {
public:
    EnvelopeView(Picture& model, QString caption, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Picture& model_;
    QString caption_;
};

}  // namespace velto::ui
