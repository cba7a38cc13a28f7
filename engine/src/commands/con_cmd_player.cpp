// The developer commands that move or change the level's player.
#include <cstdio>

#include "engine/collision_narrow.h"
#include "engine/console.h"
#include "engine/console_commands.h"
#include "engine/game_object.h"
#include "engine/items.h"
#include "engine/objects.h"
#include "engine/physics.h"
#include "engine/player.h"
#include "engine/script_hooks.h"
#include "engine/world.h"
#include "engine/world_geometry.h"
#include "g3d/matrix.h"

namespace {

// Tries the sectors in array order, so the lowest index wins when several hold the point. Needs a
// current world.
Sector* first_sector_holding(const Vec3& point) {
  World* w = world_current;
  for (int32_t i = 0; i < w->sector_count; ++i)
    if (coll_point_in_sector(&point, 0.0f, &w->sectors[i])) return &w->sectors[i];
  return nullptr;
}

}  // namespace

int con_cmd_toggle_fly(ConsoleCommand*, const char*) {
  GameObject* player = con_level_player_or_say();
  if (!player) return 0;
  // The flags below belong to the physics state, so another motion kind is refused before they are
  // touched.
  if (player->motion_kind != OBJ_MOTION_PHYSICS) {
    con_print("the player cannot fly");
    return 0;
  }
  uint32_t& flags = player->phys.physics_flags;
  // This is the state being switched to, not the present one. Flying sets PHYS_VELOCITY_TURNS and
  // clears PHYS_GRAVITY, walking does the reverse, so the two bits leave here opposed.
  bool flying = !(flags & PHYS_VELOCITY_TURNS);
  flags = flying ? (flags | PHYS_VELOCITY_TURNS) & ~PHYS_GRAVITY : (flags | PHYS_GRAVITY) & ~PHYS_VELOCITY_TURNS;
  con_print_status(flying ? "flying" : "walking");
  return 1;
}

int con_cmd_teleport(ConsoleCommand*, const char* text) {
  GameObject* player = con_level_player_or_say();
  if (!player) return 0;
  float v[6] = {0, 0, 0, 0, 0, 0};
  int n = text ? std::sscanf(text, "%f %f %f %f %f %f", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]) : 0;
  // sscanf gives EOF for blank text and 0 when the first word is no number; both print the usage.
  // One or two numbers end the command below without a message.
  if (n == EOF || n <= 0) {
    con_print("usage: teleport x y z [pitch heading roll]");
    return 0;
  }
  if (n < 3) return 0;
  const Vec3 at = {v[0], v[1], v[2]};
  // Looked up before the player is touched, so a point outside every sector leaves the player
  // where it was.
  Sector* sector = first_sector_holding(at);
  if (!sector) {
    con_printf("no sector holds %.2f %.2f %.2f", at.x, at.y, at.z);
    return 0;
  }
  Matrix34 orientation;
  // Angles count only when all three are given: with four or five numbers the extra ones are
  // dropped and the orientation comes from zero angles.
  const Vec3 angles = n == 6 ? Vec3{v[3], v[4], v[5]} : Vec3{0, 0, 0};
  const Vec3 origin = {0, 0, 0};
  g3d_matrix_from_euler_pos(&orientation, &angles, &origin);
  // The order matters: the player is detached and taken out of its old sector while still at the
  // old position, then placed, then entered into the sector found for the new one.
  obj_detach(player);
  obj_leave_sector(player);
  obj_place(player, &at, &orientation);
  obj_enter_sector(player, sector, 0, 0);
  return 1;
}

int con_cmd_use_item(ConsoleCommand*, const char* text) {
  GameObject* player = con_level_player_or_say();
  if (!player) return 0;
  int n = -1;
  // n stays within 0 to ITEM_KIND_COUNT - 1, which the lookups below rely on.
  if (!text || std::sscanf(text, "%d", &n) != 1 || n < 0 || n >= ITEM_KIND_COUNT) {
    con_print("usage: use n (an item kind, 0 to 49)");
    return 0;
  }
  ItemKind* kind = attr_kind(n);
  if (!kind || !kind->kind_script || !attr_is_enabled(player, n)) return 0;
  // The command only sends the event, naming the player by handle; the effect is up to the kind's
  // script.
  script_hooks.send(kind->kind_script, kEventUse, kScriptPartyNone, n, kScriptPartyObject, player->handle, 0);
  return 1;
}

int con_cmd_goto_start(ConsoleCommand*, const char* text) {
  if (!con_level_player_or_say()) return 0;
  int n = 0;
  if (!text || std::sscanf(text, "%d", &n) != 1) {
    con_print("usage: goto_start n (a player start, from 1)");
    return 0;
  }
  // Starts are numbered from 1 for the user and from 0 in the call, so "goto_start 1" asks for
  // start 0. The object moved is player_current_object, which is checked separately from the
  // level's player.
  if (!player_current_object || !player_goto_start(player_current_object, n - 1)) {
    con_printf("no player start %d", n);
    return 0;
  }
  return 1;
}
