/*
 * Owns the shared display state and fills its driver and mode tables. Drivers are enumerated
 * first, then one is selected, which loads and sorts its modes; the lookups return an index into
 * these tables for the closest match. One driver can be selected at a time, and a mode index holds
 * just for the selection it was found under. The accessors return pointers into the shared state,
 * not copies, so a later enumeration or selection can change what they point to.
 */
#include <algorithm>
#include <cstring>

#include "display/display_modes.h"
#include "display/display_state.h"

DisplayState disp_state;

namespace {

// The window driver's fixed identifier.
constexpr uint8_t kWindowDriverGuid[16] = {0x57, 0x53, 0x44, 0x49, 0x53, 0x50, 0x00, 0x01,
                                           0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
constexpr uint32_t kWindowVideoMemory = 2000000;

void copy_text(char* dest, const char* source) {
  // strncpy adds no terminator when the source has 127 characters or more, so the last byte is set
  // by hand. The destination needs 128 bytes.
  std::strncpy(dest, source, 127);
  dest[127] = '\0';
}

// The first of `count` entries that meets all `criteria`, else the first that meets
// the most of them in order; `met(i)` counts the leading criteria entry i meets.
// 0 when there are no entries.
template <class Met>
int32_t closest_entry(int32_t count, int32_t criteria, Met met) {
  // Starting at -1 lets an entry that meets nothing still be chosen, and the strict comparison
  // below keeps the earliest of equals.
  int32_t best = 0, best_met = -1;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t n = met(i);
    if (n == criteria) return i;
    if (n > best_met) {
      best = i;
      best_met = n;
    }
  }
  return best;
}

// Passed through the callback's untyped context to tell add_mode which of the two passes is
// running.
struct ModeVisit {
  bool mode_x;
};

bool add_mode(const OsModeDesc* desc, void* context) {
  DisplayState& s = disp_state;
  if (s.mode_count == DISP_MAX_MODES) return false;
  const bool mode_x = static_cast<ModeVisit*>(context)->mode_x;
  if (mode_x && desc->width != 320) return true;
  // Decoded straight into the next free slot, which is counted just when decoding succeeds;
  // otherwise the next mode overwrites it.
  if (disp_mode_decode(*desc, mode_x, &s.modes[s.mode_count])) s.mode_count++;
  return true;
}

// Lists a device's modes: planar ones first, then the normal ones.
bool open_device(int32_t device) {
  disp_state.mode_count = 0;
  ModeVisit planar{true};
  ModeVisit normal{false};
  return os_display_device_modes(device, true, add_mode, &planar) &&
         os_display_device_modes(device, false, add_mode, &normal);
}

}  // namespace

// Also false when no driver is selected, so callers must ask before the selection is cleared.
bool disp_fullscreen_driver() {
  return disp_state.driver_selected &&
         disp_state.drivers[disp_state.current_driver].type == DISP_DRIVER_FULLSCREEN;
}

bool disp_enum_drivers() {
  DisplayState& s = disp_state;
  s.driver_count = 0;
  // The window driver takes the first entry, so the table has at least one driver even when no
  // display device is found.
  DisplayDriverInfo& window = s.drivers[s.driver_count++];
  std::memset(&window, 0, sizeof(window));
  copy_text(window.name, "window");
  copy_text(window.description, "Window display");
  window.type = DISP_DRIVER_WINDOW;
  window.has_guid = 1;
  window.primary = 1;
  std::memcpy(window.guid, kWindowDriverGuid, sizeof(window.guid));
  window.video_memory_total = kWindowVideoMemory;
  window.video_memory_free = kWindowVideoMemory;
  const int32_t devices = os_display_device_count();
  for (int32_t d = 0; d < devices && s.driver_count < DISP_MAX_DRIVERS; ++d) {
    OsDisplayDeviceInfo info;
    if (!os_display_device_info(d, &info)) continue;
    DisplayDriverInfo& e = s.drivers[s.driver_count++];
    std::memset(&e, 0, sizeof(e));
    e.type = DISP_DRIVER_FULLSCREEN;
    e.has_3d_devices = 1;
    e.has_guid = info.has_guid;
    // The device that reports no identifier is the one marked primary.
    e.primary = info.has_guid ? 0 : 1;
    if (info.has_guid) std::memcpy(e.guid, info.guid, sizeof(e.guid));
    copy_text(e.name, info.name);
    copy_text(e.description, info.description);
    e.hardware_3d = info.hardware_3d;
    e.video_memory_total = info.video_memory_total;
    e.video_memory_free = info.video_memory_free;
  }
  return true;
}

bool disp_select_driver(int32_t index) {
  DisplayState& s = disp_state;
  // A second selection is refused until disp_deselect_driver has run.
  if (s.driver_selected || index < 0 || index >= s.driver_count) return false;
  s.current_driver = index;
  if (s.drivers[index].type == DISP_DRIVER_WINDOW) {
    s.mode_count = disp_builtin_modes(s.modes, DISP_MAX_MODES);
  } else if (!open_device(index - 1)) {
    return false;
  }
  // Stable, so a planar mode stays ahead of a normal one that compares equal.
  std::stable_sort(s.modes, s.modes + s.mode_count, disp_mode_less);
  // Set last: after a failed listing the driver counts as unselected and disp_mode_count gives 0.
  s.driver_selected = true;
  return true;
}

void disp_deselect_driver() {
  if (!disp_state.driver_selected) return;
  // Must come before the flag is cleared, because disp_leave_mode asks disp_fullscreen_driver
  // which kind of surfaces to release.
  disp_leave_mode();
  disp_state.driver_selected = false;
}

// The desktop's own mode is never changed (full screen is the desktop's), so
// there is nothing to restore.
void disp_restore_display_mode() {}

int32_t disp_find_driver(int32_t type, int32_t has_guid, int32_t hardware_3d, int32_t primary,
                         int32_t has_3d_devices) {
  const DisplayState& s = disp_state;
  // The order of the tests is their priority: an entry with the right type but the wrong primary
  // flag scores 2 and beats one of the wrong type, which scores 1 whatever else matches. An empty
  // table gives 0, which disp_select_driver rejects.
  return closest_entry(s.driver_count, 5, [&](int32_t i) {
    const DisplayDriverInfo& d = s.drivers[i];
    if (d.has_3d_devices != has_3d_devices) return 0;
    if (d.type != type) return 1;
    if (d.primary != primary) return 2;
    if (d.hardware_3d != hardware_3d) return 3;
    if (d.has_guid != has_guid) return 4;
    return 5;
  });
}

int32_t disp_find_mode(const DisplayMode* wanted, const DisplayMode* modes, int32_t count) {
  const DisplayFormat& w = wanted->format;
  // For 8-bit 640x480, a 640x400 mode of that depth scores 3 and beats 320x480 with 2, since width
  // is tested before height.
  return closest_entry(count, 5, [&](int32_t i) {
    const DisplayFormat& m = modes[i].format;
    if (m.is_rgb != w.is_rgb) return 0;
    if (m.bits_per_pixel != w.bits_per_pixel) return 1;
    if (m.width != w.width) return 2;
    if (m.height != w.height) return 3;
    // Channel widths matter just for RGB modes; a palette mode that gets this far is a full match.
    if (m.is_rgb && (m.red_bits != w.red_bits || m.green_bits != w.green_bits || m.blue_bits != w.blue_bits))
      return 4;
    return 5;
  });
}

int32_t disp_mode_count() { return disp_state.driver_selected ? disp_state.mode_count : 0; }
const DisplayMode* disp_modes() { return disp_state.modes; }

const DisplayMode* disp_current_mode() {
  return disp_state.mode_set ? &disp_state.modes[disp_state.current_mode] : nullptr;
}

const DisplayDriverInfo* disp_current_driver() {
  return disp_state.driver_selected ? &disp_state.drivers[disp_state.current_driver] : nullptr;
}

void* disp_dd_object() { return nullptr; }

bool disp_3d_devices_begin(int32_t* count, const Display3DDevice** devices) {
  *count = 0;
  *devices = nullptr;
  return true;
}

void disp_3d_devices_end() {}
