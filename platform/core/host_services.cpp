#include "platform/host_services.h"

#include <cstdlib>

#include "platform/clock.h"
#include "platform/debug_trace.h"
#include "platform/file_stream.h"

namespace {

// malloc(0) may answer null, which callers would take for a failure.
void* heap_allocate(size_t size) { return std::malloc(size ? size : 1); }
void heap_free(void* block) { std::free(block); }
void* heap_reallocate(void* block, size_t size) { return std::realloc(block, size ? size : 1); }

}  // namespace

int SilentTextOutput(const char* text) {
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
