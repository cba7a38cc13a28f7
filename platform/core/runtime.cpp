/*
 * Keeps the service table given to sys_startup and hands it out through sys_services, which falls
 * back on a lazily built default table while none is set.
 */
#include "platform/runtime.h"

namespace {

HostServices* kept_services = nullptr;
int (*batch_init_hook)() = nullptr;

// The x87 default: all exceptions masked, 64-bit precision, round to nearest.
constexpr uint16_t kDefaultControlWord = 0x037F;

uint16_t with_high_byte(uint16_t word, uint16_t high) {
  return static_cast<uint16_t>((word & 0x00FF) | (high << 8));
}

}  // namespace

bool sys_initialised = false;
uint16_t fpu_default_cw = 0;
uint16_t fpu_round_up_cw = 0;
uint16_t fpu_round_down_cw = 0;
uint16_t fpu_truncate_single_cw = 0;

HostServices* sys_services() {
  if (kept_services) return kept_services;
  static HostServices defaults = [] {
    HostServices table;
    sys_services_fill_defaults(&table);
    return table;
  }();
  return &defaults;
}

void sys_set_batch_init_hook(int (*hook)()) { batch_init_hook = hook; }

int sys_startup(HostServices* table) {
  // Only the pointer is kept, so the table must outlive its use; it is set before the hook, which
  // can thus already call sys_services.
  kept_services = table;
  if (batch_init_hook && !batch_init_hook()) return 0;
  fpu_default_cw = kDefaultControlWord;
  // The low byte with the exception masks stays: 0x037F becomes 0x0B7F.
  fpu_round_up_cw = with_high_byte(fpu_default_cw, 0x0B);
  fpu_round_down_cw = with_high_byte(fpu_default_cw, 0x07);
  fpu_truncate_single_cw = with_high_byte(fpu_default_cw, 0x0C);
  sys_initialised = true;
  return 1;
}

void sys_shutdown() { sys_initialised = false; }

bool AlwaysTrue() { return true; }
