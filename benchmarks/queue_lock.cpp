// The window thread's calls into the paced output queue, its sending thread
// running, while the port takes 50 ms over every message it is given (a
// driver that blocks): for 3 s a knob drag sends a voice dump every 16 ms and
// a note plays every 50 ms, and each call's time is taken. Prints the 99th
// percentile and the longest call.

#include <algorithm>
#include <cstdio>
#include <thread>
#include <vector>

#include "midi/messages.h"
#include "midi/output_queue.h"
#include "support/bench_output.h"

namespace velto {
namespace {

using namespace std::chrono_literals;

class SlowPort : public test::BenchOutput {
public:
    void send(const Bytes&) override { std::this_thread::sleep_for(50ms); }
};

double micros(Duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

}  // namespace
}  // namespace velto

int main() {
    using namespace velto;
    SlowPort port;
    port.open();
    OutputQueue queue{port};
    queue.start();

    std::vector<double> calls;
    const TimePoint begin = steadyNow();
    Bytes image(381, 0);
    for (int tick = 0; steadyNow() - begin < 3s; ++tick) {
        image[20] = std::uint8_t(tick & 0x7F);
        const TimePoint before = steadyNow();
        if (tick % 16 == 0) queue.send(msg::voiceDump(0, image, int(image.size())));
        if (tick % 50 == 0) queue.sendAt({0x90, 0x3C, 0x64}, before + 5ms);
        if (tick % 50 == 25) queue.sendAt({0x80, 0x3C, 0x00}, before + 5ms);
        queue.status();
        calls.push_back(micros(steadyNow() - before));
        std::this_thread::sleep_until(begin + (tick + 1) * 1ms);
    }
    queue.waitUntilSent(5s);

    std::sort(calls.begin(), calls.end());
    std::printf("queue.window_call_p99_us: %.0f us\n", calls[calls.size() * 99 / 100]);
    std::printf("queue.window_call_max_us: %.0f us\n", calls.back());
}
