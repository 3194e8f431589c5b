#pragma once

// Counts the allocations made on the calling thread while one is kept: this
// binary replaces the global operator new to do so.

namespace velto::test {

class AllocationCount {
public:
    AllocationCount();
    ~AllocationCount();
    AllocationCount(const AllocationCount&) = delete;
    AllocationCount& operator=(const AllocationCount&) = delete;

    long long made() const;
};

}  // namespace velto::test
