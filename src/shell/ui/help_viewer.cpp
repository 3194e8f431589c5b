/*
 * Keeps one help window for the whole program and loads the help file anew at each call, so asking
 * again brings the same window forward at its contents.
 */
#include "shell/ui/help_viewer.h"

#include <QDialog>
#include <QFile>
#include <QPointer>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace velto::ui {

void HelpViewer::showContents(const QString& helpFile, QWidget* parent) {
    static QPointer<QDialog> open;  // the help window already showing, if any
    if (!open) {
        open = new QDialog(parent);
        // Closing destroys the dialog with its browser, and the QPointer turns null at that
        // moment, so the next call builds a new window instead of touching a dead one.
        open->setAttribute(Qt::WA_DeleteOnClose);
        open->setWindowTitle("Velto Help");
        open->resize(620, 520);
        auto* browser = new QTextBrowser(open);
        browser->setObjectName("helpBrowser");
        browser->setOpenExternalLinks(false);
        auto* layout = new QVBoxLayout(open);
        layout->addWidget(browser);
    }
    auto* browser = open->findChild<QTextBrowser*>("helpBrowser");
    QFile file(helpFile);
    if (file.open(QIODevice::ReadOnly)) {
        browser->setHtml(QString::fromUtf8(file.readAll()));
        browser->scrollToAnchor("contents");
    } else {
        browser->setHtml("<h2>Help file not found</h2><p>The help file <b>" + helpFile.toHtmlEscaped() +
                         "</b> could not be opened: " + file.errorString().toHtmlEscaped() + ".</p>");
    }
    open->show();
    open->raise();
    open->activateWindow();
}

}  // namespace velto::ui
