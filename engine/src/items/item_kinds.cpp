// The kind table and the per-object counts and flags.
#include <algorithm>
#include <cstring>

#include "engine/script_hooks.h"
#include "src/items/item_private.h"

ItemKind item_kinds[ITEM_KIND_COUNT];

// Replaces the whole definition, but leaves the counts objects already have: a narrower range
// takes effect at the next attr_set. A number out of range is ignored.
void attr_define(int32_t n, ScriptInstance* script, const char* name, float min, float max,
                 uint32_t flags) {
  if (n < 0 || n >= ITEM_KIND_COUNT) return;
  ItemKind& k = item_kinds[n];
  std::memset(k.kind_name, 0, sizeof k.kind_name);
  // Longer names are cut to ITEM_NAME_SIZE - 1 characters. The array was zeroed first, so a null
  // name leaves an empty one.
  if (name) std::strncpy(k.kind_name, name, ITEM_NAME_SIZE - 1);
  k.kind_script = script;
  k.min_count = min;
  k.max_count = max;
  k.kind_flags = flags | ITEM_DEFINED;
}

// Checks the range only, so it also returns entries that were never defined, unlike item_defined.
ItemKind* attr_kind(int32_t n) { return n >= 0 && n < ITEM_KIND_COUNT ? &item_kinds[n] : nullptr; }

float attr_min(GameObject*, int32_t n) {
  ItemKind* k = item_defined(n);
  return k ? k->min_count : 0.0f;
}

float attr_max(GameObject*, int32_t n) {
  ItemKind* k = item_defined(n);
  return k ? k->max_count : 0.0f;
}

void attr_kind_add_flags(GameObject*, int32_t n, uint32_t bits) {
  if (ItemKind* k = item_defined(n)) k->kind_flags |= bits;
}

// k counts down only on kinds that are both defined and listed, since the && reaches k-- last.
// With kinds 3, 7 and 9 listed, k = 1 drops to 0 at 3 and matches at 7. Returns -1 when there are
// too few.
int32_t attr_nth_listed(int32_t k) {
  if (k < 0) return -1;
  for (int32_t n = 0; n < ITEM_KIND_COUNT; ++n)
    if ((item_kinds[n].kind_flags & (ITEM_DEFINED | ITEM_LISTED)) == (ITEM_DEFINED | ITEM_LISTED) && k-- == 0)
      return n;
  return -1;
}

// Needs only a player slot and a defined kind; neither the count nor ITEM_HELD is looked at.
ItemKind* attr_kind_if_held(GameObject* object, int32_t n) {
  return item_state(object, n) ? &item_kinds[n] : nullptr;
}

float attr_get(GameObject* object, int32_t n) {
  ItemState* s = item_state(object, n);
  return s ? s->count : 0.0f;
}

float attr_set(GameObject* object, int32_t n, float value) {
  ItemState* s = item_state(object, n);
  if (!s) return 0.0f;
  const ItemKind& k = item_kinds[n];
  float v = value < k.min_count ? k.min_count : value > k.max_count ? k.max_count : value;
  // Setting the same value is silent. With a range of 0 to 100 and a count of 95, adding 10 stores
  // 100 and sends one event; adding 10 again changes nothing and sends none.
  if (v != s->count) {
    // Stored before the event goes out, so a script that reads the count gets the new value.
    s->count = v;
    s->state_flags |= ITEM_CHANGED;
    if (k.kind_script)
      script_hooks.send(k.kind_script, kEventItemCountChanged, kScriptPartyNone, 0, kScriptPartyObject,
                        object->index, n);
  }
  // Read again instead of returning v, so a change made by the script during the event shows in
  // the result.
  return s->count;
}

float attr_add(GameObject* object, int32_t n, float delta) {
  ItemState* s = item_state(object, n);
  return s ? attr_set(object, n, s->count + delta) : 0.0f;
}

namespace {

void set_flag(GameObject* object, int32_t n, uint32_t flag, bool on) {
  if (ItemState* s = item_state(object, n)) s->state_flags = on ? s->state_flags | flag : s->state_flags & ~flag;
}

bool has_flag(GameObject* object, int32_t n, uint32_t flag) {
  ItemState* s = item_state(object, n);
  return s && (s->state_flags & flag);
}

}  // namespace

void attr_set_marked(GameObject* object, int32_t n, bool on) { set_flag(object, n, ITEM_MARKED, on); }
bool attr_is_marked(GameObject* object, int32_t n) { return has_flag(object, n, ITEM_MARKED); }
void attr_set_enabled(GameObject* object, int32_t n, bool on) { set_flag(object, n, ITEM_ENABLED, on); }
bool attr_is_enabled(GameObject* object, int32_t n) { return has_flag(object, n, ITEM_ENABLED); }
void attr_set_held(GameObject* object, int32_t n, bool on) { set_flag(object, n, ITEM_HELD, on); }

int32_t attr_get_weapon(GameObject* object) {
  // The weapon number lives in level_words, which attr_level_reset zeroes; 0 is also the answer
  // for an object without a slot.
  return object && object->player_slot ? object->player_slot->level_words[1] : 0;
}

void attr_set_weapon(GameObject* object, int32_t n) {
  if (object && object->player_slot) object->player_slot->level_words[1] = n;
}
