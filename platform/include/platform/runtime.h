// The engine runtime: start-up and shutdown of the services pointer, the
// diagnostics formatter and small shared helpers.
#pragma once
#include <cstdint>

#include "platform/host_services.h"

// The runtime's services table: the one kept by sys_startup, or before that a
// table of defaults owned by the runtime.
HostServices* sys_services();

// The millisecond timer of the engine half: the table's Ticks (the fake clock
// under --fake-clock). Unsigned; compare readings by difference.
uint32_t sys_timer_ms();

// g3d installs its polygon batch start-up here; without a hook start-up counts
// it as successful. The hook returns 0 on failure.
void sys_set_batch_init_hook(int (*hook)());

// Keeps the table, runs the batch start-up hook (0 from it: returns 0, the
// table stays kept), derives the control words and returns 1.
int sys_startup(HostServices* table);
void sys_shutdown();
extern bool sys_initialised;  // true between sys_startup and sys_shutdown

// The x87 control words of the original design, kept as values only: nothing
// loads them; conversions use the named roundings of rounding.h.
extern uint16_t fpu_default_cw;
extern uint16_t fpu_round_up_cw;
extern uint16_t fpu_round_down_cw;
extern uint16_t fpu_truncate_single_cw;

// Formats "<base name>(<line>): <message>" (at most 1799 bytes, cut there) and
// hands it to `output` under the global lock; returns 0. A null output returns
// at once: nothing is formatted and the lock is not taken.
int sys_trace(int (*output)(const char*), const char* source_path, int line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
#define SYS_TRACE(output, ...) sys_trace((output), __FILE__, __LINE__, __VA_ARGS__)
// A report through the runtime table's ReportMessage: the engine half's diagnostics.
#define SYS_REPORT(...) sys_trace(sys_services()->ReportMessage, __FILE__, __LINE__, __VA_ARGS__)

// The part after the last '\' or '/', or the whole path (same storage).
const char* sys_path_base_name(const char* path);

// How often n can be halved while it is greater than 1: floor(log2 n), 0 for n <= 1.
int sys_floor_log2(int32_t n);

// The size of a plain file opened with the default stream open (neither pack
// archives nor file kinds apply); 0 when it cannot be opened or is no regular file.
int32_t sys_file_size(const char* name);

// Writes one byte through the table's Write; returns its result.
int sys_file_putc(int byte, HostFile file);

// A shared default routine.
bool AlwaysTrue();
