#pragma once

// The port the benchmarks send to: one device that always opens; what a
// benchmark does with the bytes is its own send().

#include <string>

#include "midi/ports.h"

namespace velto::test {

class BenchOutput : public OutputPort {
public:
    int deviceCount() override { return 0; }
    std::string deviceName(int) override { return "Bench Out"; }
    void setDevice(int) override {}
    int device() const override { return -1; }
    bool open() override { return open_ = true; }
    void close() override { open_ = false; }
    bool isOpen() const override { return open_; }
    void reset() override {}
    void stop() override {}
    void refresh() override {}
    std::string lastError() const override { return {}; }

private:
    bool open_ = false;
};

}  // namespace velto::test
