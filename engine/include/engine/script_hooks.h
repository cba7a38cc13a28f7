// The engine's only way into the script system: a table of its life-cycle calls
// and event senders. The script library installs it; until then (and in tests
// that install recorders for some entries only) every entry has a default that
// means "no scripts": nothing happens, send_real answers kScriptNoAnswer, an
// object event answers the amount for damage and 0 otherwise, the rest 0.
#pragma once
#include <cstdint>

struct Face;
struct GameObject;
struct ScriptInstance;
struct Sector;
struct World;

// The answer of a handler that gave none, as a 32-bit float.
constexpr float kScriptNoAnswer = -9999.987f;

// Receiver and sender kinds of the event integers.
enum ScriptPartyKind : int32_t {
  kScriptPartyNone = 0,
  kScriptPartyItem = 1,
  kScriptPartyObject = 3,
  kScriptPartySector = 5,
  kScriptPartyFace = 6,
  kScriptPartyInstance = 9,
};

// The events that the engine and the host raise.
enum ScriptEvent : int32_t {
  kEventUse = 1,
  kEventDestroyed = 2,
  kEventLevelStarted = 3,
  kEventTimer = 4,
  kEventMoverBlocked = 5,
  kEventEntered = 6,
  kEventLeft = 7,
  kEventFaceCrossed = 8,
  kEventFirstSeen = 9,
  kEventDamage = 10,
  kEventMoverStopped = 11,
  kEventDeath = 12,
  kEventPeriodicTimer = 13,
  kEventTouched = 14,
  kEventObjectStart = 15,
  kEventInstanceStart = 16,
  kEventWeaponSelected = 17,
  kEventWeaponPutAway = 18,
  kEventWeaponQuery = 19,
  kEventItemCountChanged = 20,
  kEventWeaponReleased = 21,
  kEventLevelEnd = 22,
  kEventPickupRespawned = 23,
  kEventAiStateChanged = 24,
  kEventObjectQuery = 25,
  kEventPickupTaken = 26,
  kEventHostDebug = 27,
  kEventHostEffectA = 33,
  kEventHostEffectB = 34,
  kEventPlayerRespawned = 35,
  kEventItemTimer = 36,
  kEventWater = 39,
  kEventBroadcastReals = 40,
  kEventBeamHit = 41,
  kEventInteractFirst = 42,  // 42..48: interaction events
  kEventInteractLast = 48,
};

// Programs and instances of one world, for its memory report.
struct ScriptMemoryStats {
  int32_t instance_count;
  int32_t instance_bytes;
  int32_t program_count;
  int32_t program_bytes;
};

struct ScriptHooks {
  // Life cycle.
  int (*init)();  // 1 on success
  void (*shutdown)();
  int (*level_start)();  // 0 when already started
  void (*level_end)();
  void (*tick_all)();  // once a frame, after the objects
  void (*free_world)(World* world);
  void (*memory_stats)(const World* world, ScriptMemoryStats* stats);
  // A new instance of the named program in the loading world, with `marks`
  // added to the option bits it copies from its program; null when none.
  ScriptInstance* (*instance_create)(const char* program_name, int32_t marks);
  bool (*object_hooked)(const GameObject* object);
  void (*object_timers)(GameObject* object);

  // Senders; every one returns after the handlers ran.
  void (*send)(ScriptInstance* instance, int32_t event, int32_t receiver_kind, int32_t receiver_id,
               int32_t sender_kind, int32_t sender_id, int32_t hook);
  float (*send_real)(ScriptInstance* instance, int32_t event, int32_t receiver_kind,
                     int32_t receiver_id, int32_t sender_kind, int32_t sender_id, int32_t hook,
                     float r1, float r2, float r3, float r4);
  void (*broadcast)(int32_t event, int32_t receiver_kind, int32_t receiver_id, int32_t sender_kind,
                    int32_t sender_id);
  void (*broadcast_args)(int32_t event, int32_t receiver_kind, int32_t receiver_id,
                         int32_t sender_kind, int32_t sender_id, float r1, float r2, float r3,
                         float r4);
  void (*object_event)(GameObject* object, GameObject* sender, int32_t event);
  // For damage (event 10) the final amount, else the sum of the answers.
  float (*object_event_real)(GameObject* object, GameObject* sender, int32_t event, float r1,
                             float r2, float r3, float r4);
  void (*sector_event)(Sector* sector, GameObject* sender, int32_t event);
  float (*sector_event_real)(Sector* sector, GameObject* sender, int32_t event, float r1, float r2,
                             float r3, float r4);
  void (*face_event)(Face* face, GameObject* sender, int32_t event);
  float (*face_event_real)(Face* face, GameObject* sender, int32_t event, float r1, float r2,
                           float r3, float r4);

  // The use-event bits (the use probe's bit set) of the events handled by the
  // object's scripts and hooks, or the face's hooks (the other one null).
  uint32_t (*use_event_bits)(const GameObject* object, const Face* face);
};

// The table in force. Read it through this; change it only by installing.
extern ScriptHooks script_hooks;

// Makes `hooks` the table in force; its null entries take the defaults.
void script_hooks_install(const ScriptHooks& hooks);
// Every entry back to its default.
void script_hooks_reset();
