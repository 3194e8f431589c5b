/*
 * Puts the settings and dialog interfaces of the shell on top of Qt. Their signatures use standard
 * types, so callers need no Qt types, apart from the widget handed to setWindow. The settings side
 * owns one QSettings object per application name, while the dialog side only borrows its window.
 */
#pragma once

// The host services over Qt: the per-user INI settings store and the dialogs.

#include <QSettings>
#include <QWidget>
#include <map>
#include <memory>

#include "shell/platform.h"

namespace velto::ui {

// ~/.config/Velto/Velto.ini on Linux, the per-user place elsewhere.
class QtSettingsStore : public SettingsStore {
public:
    std::optional<std::string> read(const std::string& app, const std::string& section,
                                    const std::string& key) override;
    bool write(const std::string& app, const std::string& section, const std::string& key,
               const std::string& value) override;
    std::optional<File> file(const std::string& app) override;
    bool readable(const std::string& app) override;
    bool moveFile(const std::string& app, const std::string& path) override;

private:
    QSettings& store(const std::string& app);
    // QSettings can be neither copied nor moved, so the map holds pointers; destroying the store
    // destroys them, which writes out pending changes.
    std::map<std::string, std::unique_ptr<QSettings>> open_;  // by application
};

class QtDialogs : public Dialogs {
public:
    void setWindow(QWidget* window) { window_ = window; }
    void showHelpContents(const std::string& helpFile) override;
    void setBusy(bool busy) override;
    std::string openFile(const std::string& title, const std::string& filter) override;
    SaveChoice saveFile(const std::string& title, const std::string& filter) override;
    void showMessage(const std::string& text, const std::string& title, Icon icon) override;
    Answer askYesNo(const std::string& text, const std::string& title, Icon icon) override;
    Answer askYesNoCancel(const std::string& text, const std::string& title, Icon icon) override;
    std::string askText(const std::string& prompt, const std::string& title, const std::string& initial) override;

private:
    // Not owned, and null until setWindow is called. A plain pointer does not clear itself when
    // the widget is destroyed.
    QWidget* window_ = nullptr;
};

}  // namespace velto::ui
