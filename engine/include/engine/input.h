// Input actions: 76 numbered actions, each with up to 8 bindings to keys, pad
// buttons or device controls, read through the platform's input device layer;
// and the chain of per-frame handlers that steer the player object. The game
// reads an action, never a key. Main thread only.
#pragma once
#include <cstdint>

struct GameObject;

constexpr int32_t INPUT_ACTION_COUNT = 76;
constexpr int32_t INPUT_MAX_BINDINGS = 8;
constexpr int32_t INPUT_MAX_HANDLERS = 8;

// InputBinding::binding_flags
constexpr uint32_t INPUT_BIND_CONTROL = 0x1;
constexpr uint32_t INPUT_BIND_CODE = 0x2;
constexpr uint32_t INPUT_BIND_NEGATED = 0x4;
constexpr uint32_t INPUT_BIND_RELATIVE = 0x8;
// In an input_bind_control request: the layer marks the control relative.
constexpr uint32_t INPUT_BIND_MARK_RELATIVE = 0x10;

// input_options
constexpr uint32_t INPUT_OPT_ALWAYS_RUN = 0x2;
constexpr uint32_t INPUT_OPT_ALWAYS_LOOK = 0x4;
constexpr uint32_t INPUT_OPT_FORWARD_RECENTRES = 0x10;
constexpr uint32_t INPUT_OPT_NO_PAD = 0x20;

// Action modes: 0 not bindable, 3 analogue, 5 digital (the low bit: bindable).
constexpr uint32_t INPUT_MODE_ANALOG = 3;
constexpr uint32_t INPUT_MODE_DIGITAL = 5;

struct InputBinding {
  uint32_t code;           // key 1..255, button 256..279, or control number
  uint32_t binding_flags;  // INPUT_BIND_*
  float scale;             // 0 means 1
};

struct InputAction {
  uint32_t binding_count;
  InputBinding bindings[INPUT_MAX_BINDINGS];
};

using InputHandler = int32_t (*)(GameObject* player, float seconds);

extern InputAction input_actions[INPUT_ACTION_COUNT];
extern uint32_t input_action_modes[INPUT_ACTION_COUNT];
extern uint32_t input_options;
extern uint32_t input_idle_ms;

bool input_init();
bool input_shutdown();
void input_acquire();
bool input_release();

void input_set_action_analog(int32_t action, uint32_t bits);
void input_set_action_digital(int32_t action);

InputBinding* input_bind_key(int32_t action, uint32_t code, uint32_t flags);
InputBinding* input_bind_control(int32_t action, uint32_t control, uint32_t flags);
void input_unbind(int32_t action, int32_t n);
void input_unbind_code(uint32_t kind_flags, uint32_t code);
void input_clear_bindings();
void input_reset_bindings();

void input_add_handler(InputHandler handler);
// Drops every handler (level end and tests).
void input_clear_handlers();
void input_update(float seconds, uint32_t milliseconds);
void input_poll();

float input_action_value(int32_t action);
float input_action_sum(int32_t action);
float input_action_axis_sum(int32_t action);
bool input_action_pressed(int32_t action, int32_t* press_count);
