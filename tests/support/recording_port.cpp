/*
 * Logs port opens and closes in call order and hands over sent messages as text, emptying the
 * record.
 */
#include "support/recording_port.h"

namespace velto::test {

bool RecordingOutput::open() {
    // Logged before the failure check, so a refused open still appears in actions, while the open
    // state stays unchanged.
    actions.push_back("open " + std::to_string(device_));
    if (failOpen) return false;
    open_ = true;
    return true;
}

void RecordingOutput::close() {
    actions.push_back("close");
    open_ = false;
}

std::vector<std::string> RecordingOutput::take() {
    std::vector<std::string> text;
    for (const auto& message : sent) text.push_back(hexText(message));
    sent.clear();
    return text;
}

bool ScriptedInput::open() {
    actions.push_back("open " + std::to_string(device_));
    open_ = true;
    return true;
}

void ScriptedInput::close() {
    actions.push_back("close");
    open_ = false;
}

}  // namespace velto::test
