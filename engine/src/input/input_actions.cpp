// The action table, bindings and reads.
#include <algorithm>
#include <cstring>

#include "engine/clock.h"
#include "engine/input.h"
#include "platform/input_devices.h"

// Bindings are stored in place, and only the first binding_count entries of an action are live;
// whatever lies past them is stale and must not be read.
InputAction input_actions[INPUT_ACTION_COUNT];
uint32_t input_action_modes[INPUT_ACTION_COUNT];
uint32_t input_options;

namespace {

bool valid_action(int32_t action) { return action >= 0 && action < INPUT_ACTION_COUNT; }

// Bit 0 of the mode word must be set, so an action whose mode is 0 refuses every binding. This is
// also the only bounds check on the binding array: append() has none and relies on its callers
// asking here first.
bool bindable(int32_t action) {
  return valid_action(action) && (input_action_modes[action] & 1) &&
         input_actions[action].binding_count < INPUT_MAX_BINDINGS;
}

// Pad axes and buttons are muted by option 0x20; their bindings stay.
bool muted(const InputBinding& b) {
  if (!(input_options & INPUT_OPT_NO_PAD)) return false;
  // Only controls 0 to 11 are muted, so a binding to control 12 or above keeps working while the
  // option is set.
  if (b.binding_flags & INPUT_BIND_CONTROL) return b.code < 12;
  return b.code >= 256 && b.code <= 279;
}

// The kind flag picks the number space, because the same code can be bound both as a key and as a
// control; 12 is used for each in the default bindings.
float raw_value(const InputBinding& b) {
  if (b.binding_flags & INPUT_BIND_CONTROL) return input_dev_control_value(static_cast<int32_t>(b.code));
  return input_dev_key_value(static_cast<int32_t>(b.code));
}

float shaped(const InputBinding& b, float v) {
  if (b.binding_flags & INPUT_BIND_NEGATED) v = -v;
  // A scale of 0 means unscaled, which is what append() stores. A value of 0.5 on a negated
  // binding with scale 0.4 gives -0.2.
  if (b.scale != 0.0f) v *= b.scale;
  return v;
}

InputBinding* append(int32_t action, uint32_t code, uint32_t flags) {
  InputAction& a = input_actions[action];
  InputBinding* b = &a.bindings[a.binding_count++];
  *b = {code, flags, 0.0f};
  return b;
}

}  // namespace

void input_set_action_analog(int32_t action, uint32_t bits) {
  if (valid_action(action)) input_action_modes[action] = bits | INPUT_MODE_ANALOG;
}

void input_set_action_digital(int32_t action) {
  if (valid_action(action)) input_action_modes[action] = INPUT_MODE_DIGITAL;
}

// Bindability is tested before the code is taken from its old owner, so a refused bind leaves that
// owner's binding alone. The returned pointer goes into the action's array: use it at once, since
// a later unbind shifts the entries under it.
InputBinding* input_bind_key(int32_t action, uint32_t code, uint32_t flags) {
  if (!bindable(action)) return nullptr;
  input_unbind_code(INPUT_BIND_CODE, code);
  // The relative flag is stripped because input_action_axis_sum reads each relative binding as a
  // device control, and a key code is not one.
  return append(action, code, (flags & ~(INPUT_BIND_CONTROL | INPUT_BIND_RELATIVE)) | INPUT_BIND_CODE);
}

InputBinding* input_bind_control(int32_t action, uint32_t control, uint32_t flags) {
  InputControlInfo info = input_dev_control_info(static_cast<int32_t>(control));
  if (!info.present || !bindable(action)) return nullptr;
  if (info.exclusive) input_unbind_code(INPUT_BIND_CONTROL, control);
  if (!input_dev_accept_control(static_cast<int32_t>(control), (flags & INPUT_BIND_MARK_RELATIVE) != 0))
    return nullptr;
  return append(action, control, (flags & ~INPUT_BIND_CODE) | INPUT_BIND_CONTROL);
}

void input_unbind(int32_t action, int32_t n) {
  if (!valid_action(action)) return;
  InputAction& a = input_actions[action];
  if (n < 0 || static_cast<uint32_t>(n) >= a.binding_count) return;
  // The later entries move down one place, so order is kept but their indices drop by one.
  // Removing the last entry copies nothing.
  std::copy(a.bindings + n + 1, a.bindings + a.binding_count, a.bindings + n);
  --a.binding_count;
}

void input_unbind_code(uint32_t kind_flags, uint32_t code) {
  for (int32_t action = 0; action < INPUT_ACTION_COUNT; ++action) {
    const InputAction& a = input_actions[action];
    for (uint32_t n = 0; n < a.binding_count; ++n) {
      if ((a.bindings[n].binding_flags & kind_flags) && a.bindings[n].code == code) {
        // The removal changes the array being walked, so the search ends here. One removal is
        // enough for keys, as input_bind_key clears the code before each append and so leaves it a
        // single holder.
        input_unbind(action, static_cast<int32_t>(n));
        return;
      }
    }
  }
}

void input_clear_bindings() {
  // Mode words are left alone, so the actions can be bound again straight away.
  for (InputAction& a : input_actions) a.binding_count = 0;
  input_dev_clear();
}

float input_action_value(int32_t action) {
  if (!valid_action(action)) return 0.0f;
  const InputAction& a = input_actions[action];
  float sum = 0.0f;
  for (uint32_t n = 0; n < a.binding_count; ++n) {
    const InputBinding& b = a.bindings[n];
    if (muted(b)) continue;
    float v = raw_value(b);
    if (b.binding_flags & INPUT_BIND_RELATIVE) v *= clock_rate;
    if (v == 0.0f) continue;
    // Each binding is limited before it is added, so a strongly scaled one cannot drown the rest.
    // Raw 0.5 with scale 4 gives 2, limited to 1; a second binding at -1 then brings the sum to 0,
    // where unlimited terms would leave 1.
    sum += std::clamp(shaped(b, v), -1.0f, 1.0f);
  }
  return std::clamp(sum, -1.0f, 1.0f);
}

// Adds the bindings that are not relative, without the limits or the clock_rate factor of
// input_action_value, so the result can leave -1 to 1. The relative ones are left to
// input_action_axis_sum.
float input_action_sum(int32_t action) {
  if (!valid_action(action)) return 0.0f;
  const InputAction& a = input_actions[action];
  float sum = 0.0f;
  for (uint32_t n = 0; n < a.binding_count; ++n) {
    const InputBinding& b = a.bindings[n];
    if (!muted(b) && !(b.binding_flags & INPUT_BIND_RELATIVE)) sum += shaped(b, raw_value(b));
  }
  return sum;
}

float input_action_axis_sum(int32_t action) {
  if (!valid_action(action)) return 0.0f;
  const InputAction& a = input_actions[action];
  float sum = 0.0f;
  for (uint32_t n = 0; n < a.binding_count; ++n) {
    const InputBinding& b = a.bindings[n];
    if (!muted(b) && (b.binding_flags & INPUT_BIND_RELATIVE))
      sum += shaped(b, input_dev_control_change(static_cast<int32_t>(b.code)));
  }
  return sum;
}

// Control bindings have no press: their numbers are not key codes.
bool input_action_pressed(int32_t action, int32_t* press_count) {
  if (!valid_action(action)) return false;
  const InputAction& a = input_actions[action];
  bool down = false;
  for (uint32_t n = 0; n < a.binding_count; ++n) {
    const InputBinding& b = a.bindings[n];
    if (muted(b) || !(b.binding_flags & INPUT_BIND_CODE)) continue;
    // The |= does not short-circuit, so the device is asked about each remaining binding, with the
    // same press_count, even after one has answered true.
    down |= input_dev_pressed(static_cast<int32_t>(b.code), press_count);
  }
  return down;
}
