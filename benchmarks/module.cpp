// Midi > "Send Bank to Module" through the output queue at its DIN defaults,
// on simulated time: when the last byte of the 32nd dump leaves, against the
// least the wire allows (the bytes at the DIN rate and the module's rest
// between dumps). Prints one figure a line.

#include <cstdio>

#include "controls/controls.h"
#include "midi/midi_link.h"
#include "midi/output_queue.h"
#include "module/bank_send.h"
#include "support/bench_output.h"
#include "support/dump_fixtures.h"
#include "support/memory_platform.h"
#include "voice/syx_file.h"

namespace velto {
namespace {

// The port at the end of the wire: what it is given is not kept.
class DiscardingPort : public test::BenchOutput {
public:
    void send(const Bytes&) override {}
};

double inMs(Duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Figures {
    double lastByteMs = 0, wireMinimumMs = 0;
};

Figures sendBank() {
    const Pacing din{};
    TimePoint now{};
    DiscardingPort port;
    port.open();
    OutputQueue queue(port, din, [&now] { return now; });
    TimePoint lastLeaves{};
    queue.setTap([&](const Bytes& message, TimePoint leaves) { lastLeaves = leaves + wireTime(message.size(), din); });
    MidiLink midi(queue);
    Bank bank;
    for (int slot = 0; slot < int(BankVoices); ++slot) {
        const Bytes image = test::fixtureImage(slot);
        for (int a = 0; a < int(image.size()); ++a) bank.writeBankByte(slot, a, image[std::size_t(a)]);
    }
    test::ScriptedDialogs dialogs;
    Label status;
    BankSend send(bank, midi, queue, dialogs, status);
    const int dumps = send.sendBank();
    for (TimePoint wake = queue.pump(now); wake != TimePoint::max(); wake = queue.pump(now)) now = wake;

    const std::size_t dumpSize = writeVoiceSyx(0, bank.slotImage(0)).size();
    const Duration minimum = wireTime(dumpSize * std::size_t(dumps), din) + (dumps - 1) * din.bulkGap;
    return {inMs(lastLeaves - TimePoint{}), inMs(minimum)};
}

}  // namespace
}  // namespace velto

int main() {
    const velto::Figures figures = velto::sendBank();
    std::printf("module.send_bank_ms: %.1f ms\n", figures.lastByteMs);
    std::printf("module.send_bank_wire_min_ms: %.1f ms\n", figures.wireMinimumMs);
    return 0;
}
