// The default bindings.
#include "engine/engine_state.h"
#include "engine/input.h"

namespace {

struct KeyRow {
  int32_t action;
  uint32_t code;
  uint32_t flags;
  bool developer_only;
};

constexpr uint32_t N = INPUT_BIND_NEGATED;

// In order; a later binding of a code takes it from the action that had it.
constexpr KeyRow kKeysBeforeAim[] = {
    {38, 47, 0, false},                                                  // V
    {1, 203, 0, false}, {1, 205, N, false}, {1, 75, 0, false}, {1, 77, N, false},
    {0, 200, 0, false}, {0, 208, N, false}, {0, 17, 0, true},  {0, 31, N, true},
    {0, 72, 0, false},  {0, 80, N, false},
    {2, 30, N, true},   {2, 32, 0, true},   {2, 79, N, false}, {2, 81, 0, false},
    {4, 78, 0, false},  {4, 45, 0, false},                               // pad +, X
    {12, 57, 0, false}, {12, 82, 0, false},                              // Space, pad 0
    {3, 184, 0, false}, {3, 56, 0, false},                               // Alts
    {7, 42, 0, false},  {7, 54, 0, false},                               // Shifts
};

constexpr KeyRow kKeysAfterAim[] = {
    {9, 199, 0, false}, {9, 32, 0, false},  {9, 76, 0, false},           // Home, D, pad 5
    {24, 11, 0, false},                                                  // 0
};

constexpr KeyRow kKeysAfterDigits[] = {
    {36, 13, 0, false}, {37, 12, 0, false},                              // = and -
    {26, 14, 0, true},                                                   // Backspace
    {13, 30, 0, false}, {13, 38, 0, false}, {13, 71, 0, false},          // A, L, pad 7
    {14, 31, 0, false}, {14, 19, 0, false}, {14, 73, 0, false},          // S, R, pad 9
};

void bind_rows(const KeyRow* rows, int count, bool developer) {
  for (int i = 0; i < count; ++i)
    if (developer || !rows[i].developer_only) input_bind_key(rows[i].action, rows[i].code, rows[i].flags);
}

template <int n>
void bind_rows(const KeyRow (&rows)[n], bool developer) {
  bind_rows(rows, n, developer);
}

}  // namespace

void input_reset_bindings() {
  input_clear_bindings();
  input_options = INPUT_OPT_ALWAYS_LOOK | INPUT_OPT_NO_PAD;
  bool developer = (eng_option_word & ENG_OPTION_DEVELOPER) != 0;
  bind_rows(kKeysBeforeAim, developer);
  // Aim: Page Up and E point one way and Page Down and C the other; which way is
  // negated depends on developer mode.
  uint32_t up = developer ? N : 0;
  uint32_t down = developer ? 0 : N;
  input_bind_key(8, 201, up);
  input_bind_key(8, 18, up);
  input_bind_key(8, 209, down);
  input_bind_key(8, 46, down);
  bind_rows(kKeysAfterAim, developer);
  for (uint32_t key = 0; key < 9; ++key) input_bind_key(15 + static_cast<int32_t>(key), key + 2, 0);
  bind_rows(kKeysAfterDigits, developer);

  input_bind_control(0, 1, N);
  input_bind_control(1, 0, N);
  input_bind_key(10, 256, 0);
  input_bind_key(11, 257, 0);
  input_bind_key(12, 258, 0);
  input_bind_key(4, 259, 0);
  input_bind_key(8, 265, N);
  input_bind_key(8, 267, 0);
  input_bind_key(2, 264, N);
  input_bind_key(2, 266, 0);

  const uint32_t relative = INPUT_BIND_RELATIVE | INPUT_BIND_MARK_RELATIVE;
  if (InputBinding* b = input_bind_control(1, 12, relative | N)) b->scale = 0.4f;
  if (InputBinding* b = input_bind_control(8, 13, relative)) b->scale = 0.3f;
  if (InputBinding* b = input_bind_control(8, 14, 0)) b->scale = 4.0f;
}
