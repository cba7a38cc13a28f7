// Shared by the item operations.
#pragma once
#include "engine/game_object.h"
#include "engine/items.h"
#include "engine/player.h"

// The kind when n is 0..49 and defined, else null.
inline ItemKind* item_defined(int32_t n) {
  if (n < 0 || n >= ITEM_KIND_COUNT || !(item_kinds[n].kind_flags & ITEM_DEFINED)) return nullptr;
  return &item_kinds[n];
}

// The object's state of kind n when it has a slot and n is defined, else null.
inline ItemState* item_state(GameObject* object, int32_t n) {
  if (!object || !object->player_slot || !item_defined(n)) return nullptr;
  return &object->player_slot->items[n];
}
