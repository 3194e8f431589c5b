#pragma once

// In-memory doubles of the host services, and a Platform that bundles them
// with the recording MIDI ports.

#include <deque>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "shell/platform.h"
#include "support/recording_port.h"

namespace velto::test {

class MemorySettings : public SettingsStore {
public:
    using Key = std::tuple<std::string, std::string, std::string>;
    std::map<Key, std::string> values;
    bool readOnly = false;

    std::optional<std::string> read(const std::string& app, const std::string& section,
                                    const std::string& key) override {
        auto found = values.find({app, section, key});
        if (found == values.end()) return std::nullopt;
        return found->second;
    }
    bool write(const std::string& app, const std::string& section, const std::string& key,
               const std::string& value) override {
        if (readOnly) return false;
        values[{app, section, key}] = value;
        return true;
    }

    // The file the values stand for: none unless a test gives one.
    std::optional<File> storedFile;
    bool fileReadable = true;
    bool moveRefused = false;
    std::vector<std::string> movedTo;

    std::optional<File> file(const std::string&) override { return storedFile; }
    bool readable(const std::string&) override { return fileReadable; }
    bool moveFile(const std::string&, const std::string& path) override {
        if (moveRefused) return false;
        movedTo.push_back(path);
        values.clear();
        storedFile.reset();
        return true;
    }
};

// Answers from a script, in order, and records what was asked: "help PATH",
// "busy", "default pointer", "open TITLE | FILTER", "save TITLE | FILTER",
// "message TITLE: TEXT", "ask TITLE: TEXT", "text TITLE: PROMPT".
class ScriptedDialogs : public Dialogs {
public:
    std::vector<std::string> shown;
    std::deque<std::string> paths;  // for openFile, saveFile; none left: cancelled
    std::deque<int> filterIndexes;  // for saveFile; none left: 0
    std::deque<Answer> answers;     // for askYesNo, askYesNoCancel; none left: No
    std::deque<std::string> texts;  // for askText; none left: cancelled

    void showHelpContents(const std::string& helpFile) override { shown.push_back("help " + helpFile); }
    void setBusy(bool busy) override { shown.push_back(busy ? "busy" : "default pointer"); }
    std::vector<std::string> startFolders;  // of every file dialog, in order
    std::string openFile(const std::string& title, const std::string& filter, const std::string& startFolder) override {
        startFolders.push_back(startFolder);
        shown.push_back("open " + title + " | " + filter);
        return next(paths, std::string());
    }
    SaveChoice saveFile(const std::string& title, const std::string& filter, const std::string& startFolder) override {
        startFolders.push_back(startFolder);
        shown.push_back("save " + title + " | " + filter);
        return {next(paths, std::string()), next(filterIndexes, 0)};
    }
    void showMessage(const std::string& text, const std::string& title, Icon) override {
        shown.push_back("message " + title + ": " + text);
    }
    Answer askYesNo(const std::string& text, const std::string& title, Icon) override {
        shown.push_back("ask " + title + ": " + text);
        return next(answers, Answer::No);
    }
    Answer askYesNoCancel(const std::string& text, const std::string& title, Icon) override {
        shown.push_back("ask " + title + ": " + text);
        return next(answers, Answer::Cancel);
    }
    std::string askText(const std::string& prompt, const std::string& title, const std::string&) override {
        shown.push_back("text " + title + ": " + prompt);
        return next(texts, std::string());
    }

private:
    template <typename T>
    static T next(std::deque<T>& script, T otherwise) {
        if (script.empty()) return otherwise;
        T front = std::move(script.front());
        script.pop_front();
        return front;
    }
};

struct MemoryPlatform {
    RecordingOutput out;
    ScriptedInput in;
    MemorySettings settings;
    ScriptedDialogs dialogs;
    std::string home;  // where file dialogs first open
    // Unpaced, so every message reaches the recording port at once.
    MemoryPlatform() { settings.values.insert_or_assign({"Velto", "Options", "Paced"}, std::string("0")); }
    Platform platform() { return Platform{out, in, settings, dialogs, ".", home}; }
};

// A platform whose voice library is the file at `path`.
inline Platform withLibrary(Platform platform, const std::string& path) {
    platform.libraryPath = path;
    return platform;
}

}  // namespace velto::test
