// Counts heap allocations made through the global operator new (linked into programs that report
// it).
#pragma once

struct AllocCounter {
    static long long Count();
};
