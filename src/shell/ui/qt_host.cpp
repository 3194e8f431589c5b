/*
 * Answers the core's requests for settings and dialogs with Qt. Settings go through one cached
 * QSettings per app name, which reading, writing and moving the file share. The dialogs are modal
 * over window_, so each call returns only once the user has answered, while timers and other
 * events go on running meanwhile.
 */
#include "shell/ui/qt_host.h"

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QStringList>

#include "shell/ui/help_viewer.h"

namespace velto::ui {

namespace {

// The slash is QSettings' group separator, so the section becomes a group in the INI file.
QString entry(const std::string& section, const std::string& key) {
    return QString::fromStdString(section + "/" + key);
}

QString text(const std::string& s) { return QString::fromStdString(s); }

// "MIDI Files (*.mid)|*.mid|SYX Files (*.syx)|*.syx" -> the descriptions,
// which carry their patterns, as Qt's filter entries.
QStringList qtFilters(const std::string& filter) {
    const QStringList parts = text(filter).split('|');
    QStringList entries;
    // Descriptions stand at even positions and bare patterns at odd ones, so the step of two keeps
    // parts 0 and 2 of four.
    for (int i = 0; i < parts.size(); i += 2) entries << parts[i];
    return entries;
}

QMessageBox::Icon qtIcon(Dialogs::Icon icon) {
    switch (icon) {
        case Dialogs::Icon::Question: return QMessageBox::Question;
        case Dialogs::Icon::Exclamation: return QMessageBox::Warning;
        default: return QMessageBox::NoIcon;
    }
}

Dialogs::Answer ask(QWidget* window, const std::string& message, const std::string& title, Dialogs::Icon icon,
                    QMessageBox::StandardButtons buttons) {
    QMessageBox box(qtIcon(icon), text(title), text(message), buttons, window);
    switch (box.exec()) {
        case QMessageBox::Yes: return Dialogs::Answer::Yes;
        case QMessageBox::No: return Dialogs::Answer::No;
        // Anything but Yes or No counts as Cancel, including a box closed without a choice.
        default: return Dialogs::Answer::Cancel;
    }
}

}  // namespace

// Each store's file is read once; a write that changes nothing leaves it alone.
QSettings& QtSettingsStore::store(const std::string& app) {
    // A new name gets an empty pointer from the map, which is filled here. The reference returned
    // holds until moveFile erases the entry.
    std::unique_ptr<QSettings>& settings = open_[app];
    if (!settings)
        settings = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(app),
                                               QString::fromStdString(app));
    return *settings;
}

std::optional<std::string> QtSettingsStore::read(const std::string& app, const std::string& section,
                                                 const std::string& key) {
    const QVariant value = store(app).value(entry(section, key));
    // An invalid value means the key is absent, which callers can thus tell from a key stored with
    // empty text.
    if (!value.isValid()) return std::nullopt;
    // A value with a comma reads as a list: it is given back as it stands.
    if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(", ").toStdString();
    return value.toString().toStdString();
}

// Opening the store names its file; the file is parsed at the first look inside.
std::optional<SettingsStore::File> QtSettingsStore::file(const std::string& app) {
    const QFileInfo info(store(app).fileName());
    if (!info.exists()) return std::nullopt;
    return File{info.absoluteFilePath().toStdString(), std::uintmax_t(info.size())};
}

bool QtSettingsStore::readable(const std::string& app) {
    QSettings& settings = store(app);
    // Asking for the keys forces the parse; before it, status() could not yet tell of a malformed
    // file.
    settings.allKeys();
    return settings.status() != QSettings::FormatError;
}

// The store opens afresh on the place the file left.
bool QtSettingsStore::moveFile(const std::string& app, const std::string& path) {
    // The name is taken first, because erasing destroys the QSettings. That also writes out its
    // pending changes, so they travel with the file and nothing recreates it afterwards.
    // QFile::rename does not overwrite: with a file already at the new path it returns false.
    const QString name = store(app).fileName();
    open_.erase(app);
    return QFile::rename(name, text(path));
}

bool QtSettingsStore::write(const std::string& app, const std::string& section, const std::string& key,
                            const std::string& value) {
    QSettings& settings = store(app);
    if (!settings.isWritable()) return false;
    const QString name = entry(section, key), text = QString::fromStdString(value);
    if (settings.contains(name) && settings.value(name).toString() == text) return true;
    settings.setValue(name, text);
    // Writes the change to disk now, so that the status returned tells of this write and not only
    // of the value in memory.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

void QtDialogs::showHelpContents(const std::string& helpFile) {
    HelpViewer::showContents(QString::fromStdString(helpFile), window_);
}

std::string QtDialogs::openFile(const std::string& title, const std::string& filter, const std::string& startFolder) {
    // Qt separates filter entries with two semicolons. A cancelled dialog gives an empty path.
    return QFileDialog::getOpenFileName(window_, text(title), text(startFolder), qtFilters(filter).join(";;"))
        .toStdString();
}

Dialogs::SaveChoice QtDialogs::saveFile(const std::string& title, const std::string& filter,
                                        const std::string& startFolder) {
    const QStringList entries = qtFilters(filter);
    // Preselects the first filter, and the dialog puts the user's choice back in the same
    // variable.
    QString chosen = entries.value(0);
    const QString path =
        QFileDialog::getSaveFileName(window_, text(title), text(startFolder), entries.join(";;"), &chosen);
    // With the two filters of the example above, choosing the SYX entry gives 1. A text that
    // matches no entry gives -1, which is raised to 0. The path is empty when the user cancels.
    return {path.toStdString(), int(std::max<qsizetype>(0, entries.indexOf(chosen)))};
}

void QtDialogs::showMessage(const std::string& message, const std::string& title, Icon icon) {
    QMessageBox(qtIcon(icon), text(title), text(message), QMessageBox::Ok, window_).exec();
}

Dialogs::Answer QtDialogs::askYesNo(const std::string& message, const std::string& title, Icon icon) {
    // The shared helper can also answer Cancel, which this question doesn't offer, so it is folded
    // into No.
    return ask(window_, message, title, icon, QMessageBox::Yes | QMessageBox::No) == Answer::Yes ? Answer::Yes
                                                                                                 : Answer::No;
}

Dialogs::Answer QtDialogs::askYesNoCancel(const std::string& message, const std::string& title, Icon icon) {
    return ask(window_, message, title, icon, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
}

std::string QtDialogs::askText(const std::string& prompt, const std::string& title, const std::string& initial) {
    bool accepted = false;
    const QString typed =
        QInputDialog::getText(window_, text(title), text(prompt), QLineEdit::Normal, text(initial), &accepted);
    // Cancelling gives an empty string, the same as accepting an empty field.
    return accepted ? typed.toStdString() : std::string();
}

void QtDialogs::setBusy(bool busy) {
    if (busy) QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

}  // namespace velto::ui
