#pragma once

#include <QCheckBox>

#include "controls/controls.h"

namespace velto::ui {

// A small padlock printed on a section's title: closed (amber, shackle
// down) while its lock holds the section, open (grey, shackle raised)
// otherwise. A click, the space key or assistive technology's toggle
// clicks the lock's menu item, whose checked state it shows.
class Padlock : public QCheckBox {
public:
    Padlock(MenuItem& lock, const QString& section);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& at) const override { return rect().contains(at); }
};

}  // namespace velto::ui
