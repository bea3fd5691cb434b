#pragma once
// Counts every operator new of the program it is linked into (AllocationCounter.cpp replaces
// the global operator new and delete).

namespace bench {

long long AllocationCount();

}  // namespace bench
