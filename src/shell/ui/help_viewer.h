#pragma once

#include <QString>
#include <QWidget>

namespace velto::ui {

// The help window: shows the help file (HTML inside) from its contents page,
// or says plainly that the file is missing.
class HelpViewer {
public:
    static void showContents(const QString& helpFile, QWidget* parent);
};

}  // namespace velto::ui
