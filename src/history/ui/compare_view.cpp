#include "history/ui/compare_view.h"

#include <QPushButton>

#include "widgets/bind.h"
#include "widgets/look.h"

namespace velto::ui {

void placeCompareView(TwipsCanvas& panel, Compare& compareModel) {
    CheckBox& model = compareModel.button;
    auto* compare = styled(new QPushButton(QString::fromStdString(model.caption())));
    named(compare, "Compare", "COMPARE with the stored voice");
    compare->setCheckable(true);
    // Down, it reads amber on a dark face, as the panel's lit readouts do.
    follow(model, compare, [](QPushButton& button, CheckBox& box) {
        button.setChecked(box.checked());
        QPalette shown;  // the roles it leaves unset come from the panel
        if (box.checked()) {
            shown.setColor(QPalette::ButtonText, look::AmberColour);
            shown.setColor(QPalette::Button, QColor(22, 14, 4));
        }
        button.setPalette(shown);
    });
    QObject::connect(compare, &QPushButton::toggled, compare, [&model](bool down) { model.setChecked(down); });
    panel.place(compare, {2835, 4035, 810, 240}, 9);
}

}  // namespace velto::ui
