// Counters of the default services' heap: what the table's Allocate, Free and
// Reallocate of sys_services_fill_defaults have in use, in total and per size
// class (the powers of two: class k holds blocks of 2^k to 2^(k+1) - 1 bytes).
// Bytes are the heap's usable sizes of the blocks. Safe from any thread.
#pragma once
#include <cstdint>

constexpr int32_t kHeapSizeClasses = 32;

struct HeapSizeClass {
  int32_t size_class;  // k: blocks of 2^k bytes and more
  int64_t live;        // blocks in use
  int64_t bytes;       // bytes in use
  int64_t peak;        // most bytes in use at once
};

struct HeapCounters {
  int64_t live;   // blocks in use
  int64_t bytes;  // bytes in use
  int64_t peak;   // most bytes in use at once
  HeapSizeClass classes[kHeapSizeClasses];
};

// A snapshot of the counters.
HeapCounters HeapCountersRead();
