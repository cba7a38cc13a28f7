// Event senders and hooks: how the engine and the host run script handlers.
// Every sender returns after the handlers ran; reals are 32-bit floats.
#pragma once
#include <cstdint>

struct Face;
struct GameObject;
struct ScriptInstance;
struct Sector;

inline constexpr int32_t kScriptHookTableSize = 512;

void script_send(ScriptInstance* instance, int32_t event, int32_t receiver_kind, int32_t receiver_id,
                 int32_t sender_kind, int32_t sender_id, int32_t hook);
// The handler's answer, or kScriptNoAnswer.
float script_send_real(ScriptInstance* instance, int32_t event, int32_t receiver_kind, int32_t receiver_id,
                       int32_t sender_kind, int32_t sender_id, int32_t hook, float r1, float r2, float r3,
                       float r4);
// To every instance of the persistent world, then of the current world.
void script_broadcast(int32_t event, int32_t receiver_kind, int32_t receiver_id, int32_t sender_kind,
                      int32_t sender_id);
void script_broadcast_args(int32_t event, int32_t receiver_kind, int32_t receiver_id, int32_t sender_kind,
                           int32_t sender_id, float r1, float r2, float r3, float r4);

// For damage (event 10) the final amount, else the sum of the answers; the
// no-answer value is never taken as an answer.
void script_object_event(GameObject* object, GameObject* sender, int32_t event);
float script_object_event_real(GameObject* object, GameObject* sender, int32_t event, float r1, float r2,
                               float r3, float r4);
void script_sector_event(Sector* sector, GameObject* sender, int32_t event);
float script_sector_event_real(Sector* sector, GameObject* sender, int32_t event, float r1, float r2, float r3,
                               float r4);
void script_face_event(Face* face, GameObject* sender, int32_t event);
float script_face_event_real(Face* face, GameObject* sender, int32_t event, float r1, float r2, float r3,
                             float r4);
// The object's own periodic and one-shot timers (events 13 and 4).
void script_object_timers(GameObject* object);

// Hooks, filled at level start and emptied at level end. A hook id below 0
// adds nothing but succeeds; a full table refuses (trace line).
bool script_hook_object(ScriptInstance* instance, GameObject* object, int32_t hook_id, int32_t mask);
bool script_hook_sector(ScriptInstance* instance, Sector* sector, int32_t hook_id, int32_t mask);
bool script_hook_face(ScriptInstance* instance, Face* face, int32_t hook_id, int32_t mask);
bool script_object_hooked(const GameObject* object);
void script_hooks_clear();

// The use probe's bits of the use events the instance's program handles.
uint32_t script_program_use_bits(const ScriptInstance* instance);
// Of the object's two scripts and its hooks under its current serial, or (object
// null) of the face's hooks.
uint32_t script_use_event_bits(const GameObject* object, const Face* face);
