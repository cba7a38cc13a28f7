// The point list of AI object lines and the developer commands that list the
// controllers.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/ai.h"
#include "engine/console.h"
#include "engine/game_object.h"
#include "engine/object_keys.h"
#include "engine/objects.h"
#include "platform/runtime.h"

namespace {

// Lists above this are refused: a count of points no level needs.
constexpr int32_t kMaxWaypoints = 256;

const char* profile_name(const AiController& c) { return c.profile ? c.profile->name : "-"; }

}  // namespace

// Returns 1 when the line was taken. The count line must come first, since it allocates the list
// that the point lines then fill in order.
int aictl_parse_waypoint(const char* value, GameObject* object, int32_t key) {
  AiController* c = aictl_of(object);
  if (!c) return 0;
  if (key == OBJ_KEY_WAYPOINTS) {
    int32_t count = 0;
    // A second count is refused, so a list already owned by the slot is not overwritten and lost.
    if (c->waypoints || !obj_value_int(value, &count) || count < 1 || count > kMaxWaypoints) return 0;
    auto* list = static_cast<Vec3*>(sys_services()->Allocate(sizeof(Vec3) * size_t(count)));
    if (!list) return 0;
    std::memset(list, 0, sizeof(Vec3) * size_t(count));
    // The slot owns the list from here on; aictl_slot_free and aictl_reset_slots give it back.
    c->waypoints = list;
    c->waypoint_capacity = uint32_t(count);
    c->waypoint_count = 0;
    return 1;
  }
  if (key == OBJ_KEY_WAYPOINT) {
    float v[3];
    // After a count of 3 the fourth point is refused, which keeps writes inside the allocation.
    if (!c->waypoints || c->waypoint_count >= c->waypoint_capacity || !obj_value_reals(value, v, 3)) return 0;
    c->waypoints[c->waypoint_count++] = Vec3{v[0], v[1], v[2]};
    return 1;
  }
  return 0;
}

int con_cmd_list_controllers(ConsoleCommand*, const char*) {
  if (!aictl_enabled) {
    con_print("no AI is running");
    return 0;
  }
  con_print("slot profile object index state");
  for (int32_t i = 0; i <= aictl_highest && i < AI_CONTROLLER_SLOTS; ++i) {
    const AiController& c = aictl_slots[i];
    // Slots below the highest one in use can be empty, as they are freed in any order.
    if (!c.profile || !c.object) continue;
    con_printf("%2d %s %s %d 0x%x", i, profile_name(c), c.object->name, c.object->index, c.state);
  }
  return 1;
}

int con_cmd_dump_controller(ConsoleCommand* command, const char* text) {
  char* end = nullptr;
  long index = text ? std::strtol(text, &end, 10) : 0;
  // end == text means no digits were read; text after the number is ignored, so "3x" shows slot 3.
  // With no slot in use aictl_highest is -1 and every index is refused.
  if (!text || end == text || !aictl_enabled || index < 0 || index > aictl_highest) {
    con_printf("usage: %s SLOT (0 to the highest slot in use)", command ? command->name : "controller");
    return 0;
  }
  const AiController& c = aictl_slots[index];
  if (!c.object) {
    con_printf("slot %ld is empty", index);
    return 1;
  }
  con_printf("object %d %s", c.object->index, c.object->name);
  con_printf("profile %s state 0x%x next poll %u", profile_name(c), c.state, c.next_poll);
  con_print("rule values next-due messages required");
  for (uint32_t i = 0; i < c.rule_count && i < AI_PROFILE_ENTRIES; ++i) {
    const AiRuleState& r = c.rules[i];
    // Rule state and profile entry share one index, so each line pairs the live values with the
    // entry they belong to.
    const AiBehaviourEntry& e = c.profile->entries[i];
    con_printf("%2u %.2f %.2f %.2f %.2f %u 0x%x 0x%x", i, r.values[0], r.values[1], r.values[2], r.values[3],
               r.next_due, e.messages, e.required);
  }
  return 1;
}
