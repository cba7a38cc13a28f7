/*
 * Builds a heap snapshot of the drivers, each with its own copy of the modes and 3D devices. Modes
 * are known just for the selected driver, so the build selects, copies and deselects one driver
 * after another, and no driver may be selected when it starts. A failure frees the partial list
 * and returns null.
 */
#include <cstring>

#include "display/display_state.h"

namespace {

DisplayDriverList* fail(DisplayDriverList* list) {
  disp_driver_list_free(list);
  return nullptr;
}

// Copies the selected driver's modes and 3D devices into the entry.
bool copy_driver(DisplayDriverListEntry* e) {
  const int32_t modes = disp_mode_count();
  if (modes > 0) {
    e->modes = static_cast<DisplayMode*>(disp_alloc(sizeof(DisplayMode) * modes));
    if (!e->modes) return false;
    std::memcpy(e->modes, disp_modes(), sizeof(DisplayMode) * modes);
    e->mode_count = modes;
  }
  if (!e->info.has_3d_devices) return true;
  int32_t count = 0;
  const Display3DDevice* devices = nullptr;
  if (!disp_3d_devices_begin(&count, &devices)) return false;
  bool ok = true;
  if (count > 0) {
    e->devices = static_cast<Display3DDevice*>(disp_alloc(sizeof(Display3DDevice) * count));
    ok = e->devices != nullptr;
    if (ok) {
      std::memcpy(e->devices, devices, sizeof(Display3DDevice) * count);
      e->device_count = count;
    }
  }
  // Reached after a failed allocation too, so a successful begin is matched by an end.
  disp_3d_devices_end();
  return ok;
}

}  // namespace

DisplayDriverList* disp_driver_list_build() {
  auto* list = static_cast<DisplayDriverList*>(disp_alloc(sizeof(DisplayDriverList)));
  if (!list) return nullptr;
  list->count = 0;
  list->entries = nullptr;
  if (!disp_enum_drivers()) return fail(list);
  const int32_t drivers = disp_state.driver_count;
  list->entries =
      static_cast<DisplayDriverListEntry*>(disp_alloc(sizeof(DisplayDriverListEntry) * drivers));
  if (!list->entries) return fail(list);
  // Zeroed before count is set, because disp_driver_list_free reads the pointers of all counted
  // entries, including those not yet filled.
  std::memset(list->entries, 0, sizeof(DisplayDriverListEntry) * drivers);
  list->count = drivers;
  for (int32_t i = 0; i < drivers; ++i) {
    DisplayDriverListEntry* e = &list->entries[i];
    e->info = disp_state.drivers[i];
    if (!disp_select_driver(i)) return fail(list);
    const bool copied = copy_driver(e);
    // Deselected before the result is tested, so a failed copy does not leave the driver selected.
    disp_deselect_driver();
    if (!copied) return fail(list);
  }
  disp_restore_display_mode();
  return list;
}

void disp_driver_list_free(DisplayDriverList* list) {
  if (!list) return;
  for (int32_t i = 0; i < list->count; ++i) {
    disp_free(list->entries[i].modes);
    disp_free(list->entries[i].devices);
  }
  disp_free(list->entries);
  disp_free(list);
}
