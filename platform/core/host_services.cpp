/*
 * Supplies default functions for a HostServices table, covering text output, heap, ticks and
 * files. The heap functions wrap malloc and keep live, byte and peak counts, in total and by size
 * class, in relaxed atomics that HeapCountersRead copies out. Blocks that bypass these functions
 * are not counted.
 */
#include "platform/host_services.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>

#include "platform/clock.h"
#include "platform/debug_trace.h"
#include "platform/file_stream.h"
#include "platform/heap_counters.h"

namespace {

struct Tally {
  std::atomic<int64_t> live{0}, bytes{0}, peak{0};

  void Add(int64_t count, int64_t size) {
    live.fetch_add(count, std::memory_order_relaxed);
    int64_t now = bytes.fetch_add(size, std::memory_order_relaxed) + size;
    int64_t high = peak.load(std::memory_order_relaxed);
    // A failed exchange reloads high, so the loop ends as soon as another thread has stored a peak
    // at least as large.
    while (now > high && !peak.compare_exchange_weak(high, now, std::memory_order_relaxed)) {
    }
  }
};

Tally heap_total;
Tally heap_classes[kHeapSizeClasses];

// Floor of log2, capped at the last class: 24 halves to 12, 6, 3, 1 and gives 4 unless the cap
// comes first; sizes 0 and 1 give 0.
int32_t size_class(size_t size) {
  int32_t k = 0;
  while (size > 1 && k < kHeapSizeClasses - 1) {
    size >>= 1;
    ++k;
  }
  return k;
}

void count(void* block, int64_t sign) {
  if (!block) return;
  // The usable size is counted, not the requested one, so allocating and freeing a block add and
  // subtract the same number.
  size_t size = malloc_usable_size(block);
  heap_total.Add(sign, sign * int64_t(size));
  heap_classes[size_class(size)].Add(sign, sign * int64_t(size));
}

// malloc(0) may answer null, which callers would take for a failure.
void* heap_allocate(size_t size) {
  void* block = std::malloc(size ? size : 1);
  count(block, 1);
  return block;
}

void heap_free(void* block) {
  // Has to come before free, while the block's size can still be read.
  count(block, -1);
  std::free(block);
}

void* heap_reallocate(void* block, size_t size) {
  size_t before = block ? malloc_usable_size(block) : 0;
  void* moved = std::realloc(block, size ? size : 1);
  // On failure the old block stays valid and counted.
  if (!moved) return nullptr;
  if (block) {
    heap_total.Add(-1, -int64_t(before));
    heap_classes[size_class(before)].Add(-1, -int64_t(before));
  }
  count(moved, 1);
  return moved;
}

}  // namespace

int SilentTextOutput(const char* text) {
  // Passing through %s keeps percent signs in the text from being read as formats.
  DebugTrace("%s", text);
  return 0;
}

HostServices* InitTextCallbackTable(HostServices* table) {
  table->TextOutput1 = SilentTextOutput;
  table->TextOutput2 = SilentTextOutput;
  table->TextOutput3 = SilentTextOutput;
  table->ReportMessage = SilentTextOutput;
  table->TextOutput5 = SilentTextOutput;
  return table;
}

void sys_services_fill_defaults(HostServices* table) {
  *table = HostServices{};
  table->TicksPerSecond = 1000.0f;
  InitTextCallbackTable(table);
  table->Allocate = heap_allocate;
  table->Free = heap_free;
  table->Reallocate = heap_reallocate;
  table->Ticks = PlatformTicks;
  table->Open = sys_file_open;
  table->Close = sys_file_close;
  table->Read = sys_file_read;
  table->ReadLine = sys_file_gets;
  table->Write = sys_file_write;
  table->AtEnd = sys_file_eof;
  table->Tell = sys_file_tell;
  table->Seek = sys_file_seek;
  table->ReservedStream = sys_file_op_buf_n;
  table->PrintF = sys_file_printf;
}

HeapCounters HeapCountersRead() {
  HeapCounters c{};
  c.live = heap_total.live.load(std::memory_order_relaxed);
  c.bytes = heap_total.bytes.load(std::memory_order_relaxed);
  c.peak = heap_total.peak.load(std::memory_order_relaxed);
  for (int32_t k = 0; k < kHeapSizeClasses; ++k) {
    const Tally& t = heap_classes[k];
    c.classes[k] = HeapSizeClass{k, t.live.load(std::memory_order_relaxed), t.bytes.load(std::memory_order_relaxed),
                                 t.peak.load(std::memory_order_relaxed)};
  }
  return c;
}
