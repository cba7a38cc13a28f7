/*
 * Gathers key, button, mouse, wheel and pad events into one shared state and turns them into
 * per-poll readings. The feed functions record events as they arrive; input_dev_poll then moves
 * presses and motion from their arriving fields to the ones the query functions read, so these
 * stay fixed until the next poll. Held flags and pad axes skip that step and change as soon as
 * they are fed. Relative mouse mode is on only while the devices are acquired.
 */
#include "platform/input_devices.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "os/backend.h"
#include "os/window_backend.h"
#include "platform/window_messages.h"

namespace {

// Mouse motion in control units per window pixel: a brisk flick of some 30
// pixels in a frame reads as a full turn step.
constexpr float kMouseUnitsPerPixel = 1.0f / 32.0f;
// Pad axes read 0 within this distance of rest; beyond it they scale to reach 1.
constexpr float kAxisDeadZone = 0.2f;

struct CodeState {
  bool held;
  int32_t arriving;  // presses since the last poll
  int32_t presses;   // presses within the last poll
};

struct DeviceState {
  bool open;
  bool acquired;
  bool pad_present;
  CodeState codes[kInputCodeCount];
  float axes[6];
  float motion_arriving[3];  // mouse x, mouse y (up positive), wheel
  float motion[3];
  bool relative_marks[kInputControlCount];
  bool arrived;   // any event since the last poll
  bool no_input;  // the last poll's answer
};

DeviceState state;

bool valid_code(int32_t code) { return code >= 0 && code < kInputCodeCount; }

// Only the held flags go: presses already counted still reach the next poll.
void clear_held() {
  for (CodeState& c : state.codes) c.held = false;
}

void clear_motion() {
  std::fill(std::begin(state.motion_arriving), std::end(state.motion_arriving), 0.0f);
  std::fill(std::begin(state.motion), std::end(state.motion), 0.0f);
}

// Leaves the open, acquired and pad_present flags and the relative marks alone.
void clear_input() {
  for (CodeState& c : state.codes) c = {};
  std::fill(std::begin(state.axes), std::end(state.axes), 0.0f);
  clear_motion();
  state.arrived = false;
  state.no_input = true;
}

bool anything_held() {
  for (const CodeState& c : state.codes)
    if (c.held) return true;
  for (float a : state.axes)
    if (a != 0.0f) return true;
  return false;
}

bool pad_axis(int32_t control) { return control >= 0 && control < 6; }
bool mouse_control(int32_t control) { return control >= kInputMouseX && control <= kInputWheel; }

}  // namespace

bool input_dev_open() {
  if (!state.open) {
    clear_input();
    std::fill(std::begin(state.relative_marks), std::end(state.relative_marks), false);
    state.open = true;
  }
  return true;
}

void input_dev_close() {
  if (state.acquired) input_dev_release();
  state.open = false;
}

// Wheel notches are collected even while not acquired, so clearing here keeps old ones out of the
// first poll.
bool input_dev_acquire() {
  state.acquired = true;
  clear_motion();
  os_window_backend().set_relative_mouse(true);
  return true;
}

bool input_dev_release() {
  if (!state.acquired) return false;
  state.acquired = false;
  clear_motion();
  os_window_backend().set_relative_mouse(false);
  return true;
}

bool input_dev_acquired() { return state.acquired; }

void input_dev_clear() {
  clear_input();
  std::fill(std::begin(state.relative_marks), std::end(state.relative_marks), false);
}

InputControlInfo input_dev_control_info(int32_t control) {
  // Headless runs describe a fixed pad; under SDL the pad is there when one is plugged in.
  bool pad = os_backend() == OsBackend::kHeadless || state.pad_present;
  if (pad_axis(control)) return {pad, true, state.relative_marks[control]};
  if (mouse_control(control)) return {true, false, true};
  return {false, false, false};
}

// The presence test comes first, so a number outside the pad and mouse ranges never indexes
// relative_marks.
bool input_dev_accept_control(int32_t control, bool relative) {
  if (!input_dev_control_info(control).present) return false;
  if (relative) state.relative_marks[control] = true;
  return true;
}

void input_dev_poll() {
  for (CodeState& c : state.codes) {
    c.presses = c.arriving;
    c.arriving = 0;
  }
  for (int i = 0; i < 3; ++i) {
    state.motion[i] = state.motion_arriving[i];
    state.motion_arriving[i] = 0.0f;
  }
  // Must run before arrived is reset. A key held without new events still counts as input, and so
  // does a lone release.
  state.no_input = !state.arrived && !anything_held();
  state.arrived = false;
}

float input_dev_control_value(int32_t control) {
  if (pad_axis(control)) return state.axes[control];
  if (mouse_control(control)) return state.motion[control - kInputMouseX];
  return 0.0f;
}

// Pad axes give 0 here, as no earlier position is kept to compare with.
float input_dev_control_change(int32_t control) {
  if (mouse_control(control)) return state.motion[control - kInputMouseX];
  return 0.0f;
}

// A key pressed and released between two polls reads 1 for one poll, through presses, although
// held is already false.
float input_dev_key_value(int32_t code) {
  if (!valid_code(code)) return 0.0f;
  const CodeState& c = state.codes[code];
  return c.held || c.presses > 0 ? 1.0f : 0.0f;
}

// Adds to *count rather than setting it, so a caller can sum several codes. A key held since an
// earlier poll returns true and adds 0.
bool input_dev_pressed(int32_t code, int32_t* count) {
  if (!valid_code(code)) return false;
  const CodeState& c = state.codes[code];
  if (count) *count += c.presses;
  return c.held || c.presses > 0;
}

bool input_dev_no_input() { return state.no_input; }

void InputDevicesReset() { clear_input(); }

void InputMouseReset() { clear_motion(); }

int32_t InputDevicesWindowHook(PlatformWindow, uint32_t message, uint32_t wparam, int32_t,
                               int32_t* result) {
  // A key let go while another application has the focus may send no release here, and would
  // otherwise stay held.
  if (message == WM_ACTIVATEAPP && wparam == 0) clear_held();
  if (result) *result = 0;
  return 0;
}

void input_dev_feed_key(int32_t code, bool down, bool auto_repeat) {
  if (!valid_code(code) || code == 0) return;
  CodeState& c = state.codes[code];
  // A second down without a release between them is not a new press, even when it isn't marked as
  // a repeat.
  if (down && !auto_repeat && !c.held) ++c.arriving;
  c.held = down;
  state.arrived = true;
}

void input_dev_feed_mouse(float dx, float dy) {
  if (!state.acquired) return;
  state.motion_arriving[0] += dx * kMouseUnitsPerPixel;
  state.motion_arriving[1] -= dy * kMouseUnitsPerPixel;
  state.arrived = true;
}

void input_dev_feed_wheel(int32_t notches) {
  state.motion_arriving[2] += static_cast<float>(notches);
  state.arrived = true;
}

void input_dev_feed_axis(int32_t axis, float value) {
  if (!pad_axis(axis) || !std::isfinite(value)) return;
  float v = std::clamp(value, -1.0f, 1.0f);
  // Rescaling the rest of the range avoids a jump at the edge of the dead zone: 0.1 gives 0, 0.6
  // gives (0.6 - 0.2) / 0.8 = 0.5, and -1 stays -1.
  float beyond = std::max(std::fabs(v) - kAxisDeadZone, 0.0f) / (1.0f - kAxisDeadZone);
  state.axes[axis] = std::copysign(beyond, v);
  state.arrived = true;
}

// An unplugged pad sends no more events, so its axes and held buttons are put to rest here.
void input_dev_feed_pad(bool present) {
  state.pad_present = present;
  if (present) return;
  std::fill(std::begin(state.axes), std::end(state.axes), 0.0f);
  for (int32_t code = kInputFirstButton; code < kInputCodeCount; ++code) state.codes[code].held = false;
}
