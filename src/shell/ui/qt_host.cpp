#include "shell/ui/qt_host.h"

#include <QApplication>
#include <QCursor>

#include "shell/ui/help_viewer.h"

namespace velto::ui {

namespace {

QString entry(const std::string& section, const std::string& key) {
    return QString::fromStdString(section + "/" + key);
}

}  // namespace

std::optional<std::string> QtSettingsStore::read(const std::string& app, const std::string& section,
                                                 const std::string& key) {
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(app),
                       QString::fromStdString(app));
    const QVariant value = settings.value(entry(section, key));
    if (!value.isValid()) return std::nullopt;
    return value.toString().toStdString();
}

bool QtSettingsStore::write(const std::string& app, const std::string& section, const std::string& key,
                            const std::string& value) {
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(app),
                       QString::fromStdString(app));
    if (!settings.isWritable()) return false;
    settings.setValue(entry(section, key), QString::fromStdString(value));
    settings.sync();
    return settings.status() == QSettings::NoError;
}

void QtDialogs::showHelpContents(const std::string& helpFile) {
    HelpViewer::showContents(QString::fromStdString(helpFile), window_);
}

void QtDialogs::setBusy(bool busy) {
    if (busy) QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

}  // namespace velto::ui
