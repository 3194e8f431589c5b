#include "shell/ui/help_viewer.h"

#include <QDialog>
#include <QFile>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace velto::ui {

void HelpViewer::showContents(const QString& helpFile, QWidget* parent) {
    auto* dialog = new QDialog(parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle("Velto Help");
    dialog->resize(620, 520);
    auto* browser = new QTextBrowser(dialog);
    browser->setObjectName("helpBrowser");
    browser->setOpenExternalLinks(false);
    QFile file(helpFile);
    if (file.open(QIODevice::ReadOnly)) {
        browser->setHtml(QString::fromUtf8(file.readAll()));
        browser->scrollToAnchor("contents");
    } else {
        browser->setHtml("<h2>Help file not found</h2><p>The help file <b>" + helpFile.toHtmlEscaped() +
                         "</b> could not be opened: " + file.errorString().toHtmlEscaped() + ".</p>");
    }
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(browser);
    dialog->show();
}

}  // namespace velto::ui
