// Building, selecting and releasing the player slots, and their overlays.
#include <cstring>

#include "engine/entries.h"
#include "engine/actors.h"
#include "engine/game_object.h"
#include "engine/object_entries.h"
#include "engine/objects.h"
#include "engine/player.h"
#include "engine/probe.h"
#include "engine/physics.h"
#include "engine/world.h"
#include "platform/screen_overlays.h"

// Holds the table of player slots and the current player, and ties them to the world's objects.
// Building gathers player objects into slots and records where they stand as their starts;
// selecting makes one slot current, and entry then releases the others. Overlays are created after
// the selection because their numbers are kept in the current slot. player_install hooks these
// steps and the frame update into the engine's tables, so it has to run before a world is entered.
PlayerSlot player_slots[PLAYER_SLOT_COUNT];
int32_t player_slot_count;
int32_t player_current_index;
GameObject* player_current_object;
PlayerSlot* player_current_slot;

namespace {

constexpr int32_t kPlayerClass = 10;
constexpr uint32_t kHiddenFlag = 0x80000;

void fill_slot(PlayerSlot& slot, GameObject* object) {
  // The object stays inactive until player_select clears this flag.
  object->flags |= OBJ_INACTIVE_PLAYER;
  object->player_slot = &slot;
  slot.slot_flags |= PLAYER_SLOT_FILLED;
  slot.slot_object = object;
  const Vec3* rows[3] = {&object->orientation.x_row, &object->orientation.y_row, &object->orientation.z_row};
  for (int r = 0; r < 3; ++r) {
    slot.start_rotation[r * 3 + 0] = rows[r]->x;
    slot.start_rotation[r * 3 + 1] = rows[r]->y;
    slot.start_rotation[r * 3 + 2] = rows[r]->z;
  }
  // The start is wherever the object stands now, so slots must be built before anything moves the
  // players.
  slot.start_position = object->position;
  slot.start_sector = object->sector;
}

void build_for_entry(World* world) { player_slots_build(world); }

// A player object's frame: its slot's update and its air.
void player_class_update(GameObject* object, float seconds, uint32_t milliseconds) {
  // Only the current slot gets past the checks in player_update, but the air update runs for each
  // player object.
  player_update(object->player_slot, seconds);
  obj_air_update(object, milliseconds);
}

int select_first_for_entry(World* world) {
  if (!world || player_slot_count == 0) return 0;
  player_select(0);
  // Releasing keeps the filled flag and the start placement, so player_goto_start can still use
  // these slots as starts.
  for (int32_t n = 1; n < player_slot_count; ++n) player_slot_release(n);
  player_overlays_create();
  return 1;
}

}  // namespace

void player_install() {
  eng_entries.player_slots_build = build_for_entry;
  eng_entries.player_select_first = select_first_for_entry;
  obj_entries.klass[OBJ_CLASS_PLAYER].update = player_class_update;
  // -1 marks a slot that has no overlay yet.
  for (PlayerSlot& slot : player_slots) slot.flash_overlay = slot.tint_overlay = -1;
  phys_player_ability = [] { return probe.ability; };
}

void player_slots_build(World* world) {
  int32_t taken = 0;
  // object_highest is itself a valid position, hence the inclusive test, while the capacity is
  // not. The scan also stops once the table is full.
  for (int32_t i = 0; world && world->objects && i <= world->object_highest && i < world->object_capacity &&
                      taken < PLAYER_SLOT_COUNT;
       ++i) {
    GameObject* object = &world->objects[i];
    // An entry counts only if its own index agrees with its position in the array.
    if (object->klass != kPlayerClass || object->index != i) continue;
    PlayerSlot& slot = player_slots[taken++];
    slot.slot_flags = 0;
    fill_slot(slot, object);
  }
  player_slot_count = taken;
  // Slots beyond the count are emptied so that none keeps an object from an earlier build.
  for (int32_t n = taken; n < PLAYER_SLOT_COUNT; ++n) {
    player_slots[n].slot_flags = 0;
    player_slots[n].slot_object = nullptr;
  }
}

void player_select(int32_t n) {
  // A refused number leaves the current selection as it was.
  if (n < 0 || n >= player_slot_count || !player_slots[n].slot_object) return;
  GameObject* object = player_slots[n].slot_object;
  if (world_current) {
    world_current->player = object;
    world_current->camera_target = object;
  }
  player_current_object = object;
  player_current_slot = &player_slots[n];
  player_current_index = n;
  player_slots[n].slot_flags |= PLAYER_SLOT_IN_USE;
  object->flags &= ~OBJ_INACTIVE_PLAYER;
  // Leaves the selected object as the only slot object without the inactive flag.
  for (int32_t other = 0; other < player_slot_count; ++other)
    if (other != n && player_slots[other].slot_object) player_slots[other].slot_object->flags |= OBJ_INACTIVE_PLAYER;
}

void player_slot_release(int32_t n) {
  if (n < 0 || n >= PLAYER_SLOT_COUNT) return;
  PlayerSlot& slot = player_slots[n];
  slot.slot_flags &= ~PLAYER_SLOT_IN_USE;
  slot.slot_word = 0;
  GameObject* object = slot.slot_object;
  if (!world_current || !object) return;
  const GameObject* t = object->template_;
  // Puts back the template's model, in case the object was showing another one, before the object
  // is hidden.
  if (t && t->visual.type == G3D_INST_MODEL && t->visual.resource)
    obj_set_model(object, static_cast<Model*>(t->visual.resource));
  object->flags |= kHiddenFlag;
}

void player_overlays_create() {
  screen_overlays_prepare();
  if (!player_current_slot) return;
  player_current_slot->flash_overlay = screen_overlay_create(1);
  player_current_slot->tint_overlay = screen_overlay_create(2);
}

void player_overlays_free() {
  if (player_current_slot) {
    screen_overlay_free(player_current_slot->flash_overlay);
    screen_overlay_free(player_current_slot->tint_overlay);
    // The numbers are reset so that the slot no longer names overlays already freed. With the
    // current slot cleared below, player_update ignores every slot until the next selection.
    player_current_slot->flash_overlay = player_current_slot->tint_overlay = -1;
  }
  player_current_object = nullptr;
  player_current_slot = nullptr;
}
