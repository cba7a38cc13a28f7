// The interpreter: runs an instance's code words on its private stack of 64
// values with at most four call frames. Natives receive only the running
// instance and exchange their arguments and results through the pops and
// pushes below; every pop consumes one value whatever its kind.
#pragma once
#include <cstdint>

#include "engine/script_value.h"

struct ScriptInstance;
struct Vec3;

// Sets the state to running and executes words until it changes; returns 1.
int vm_run(ScriptInstance* instance);
// Runs handler entry i of the instance's program: the entry's start pc when
// it is negative (nothing runs), else the state after the run (4 when it ran
// nested in a busy instance). A busy instance with four frames in use refuses
// the handler (a trace line) and -1 is returned.
int vm_run_entry(ScriptInstance* instance, int32_t i);
// The word at pc, advancing pc; 29 without advancing from the last word on.
int32_t vm_fetch_word(ScriptInstance* instance);

// Each returns the new count. A full stack drops its oldest value above the
// floor of the running handler.
int32_t vm_push_value(ScriptInstance* instance, const ScriptValue& value);
int32_t vm_push_int(ScriptInstance* instance, int32_t n);
int32_t vm_push_real(ScriptInstance* instance, float f);
int32_t vm_push_vector(ScriptInstance* instance, const Vec3& v);

// Pops stop at the running handler's floor: below it the stack counts as empty.
bool vm_pop_raw(ScriptInstance* instance, ScriptValue* out);
// A variable reference becomes the value of its symbol (one level; a reference
// that names no symbol gives the integer 0); other values stay as they are.
ScriptValue vm_deref(const ScriptInstance* instance, const ScriptValue& value);
bool vm_pop_value(ScriptInstance* instance, ScriptValue* out);
// 0.0 when empty or not a number.
float vm_pop_real(ScriptInstance* instance);
// A real rounded toward minus infinity (NaN and out-of-range give INT32_MIN);
// -1 when empty or not a number.
int32_t vm_pop_int(ScriptInstance* instance);
// False and the zero vector when the value is not a vector.
bool vm_pop_vector(ScriptInstance* instance, Vec3* out);
// The symbol id of a variable reference, else 0.
int32_t vm_pop_varref(ScriptInstance* instance);
// The text of a reference to a string variable, else null.
const char* vm_pop_string(ScriptInstance* instance);

// The five integers and four reals of an event, stored into the instance by
// vm_run_event once the fields of a run it interrupts are saved.
struct ScriptEventArgs {
  int32_t hook;
  int32_t receiver_id;
  int32_t receiver_kind;
  int32_t sender_id;
  int32_t sender_kind;
  float real[4];
};
// vm_run_entry for an event: the arguments become the instance's event fields
// and ev_result is preset to no answer. The handler's answer is left in
// `answer` (ev_result as it stands when the handler has not ended yet).
int vm_run_event(ScriptInstance* instance, int32_t i, const ScriptEventArgs& args);

// Handle pops: an integer popped with vm_pop_int names a record, or null. Bit
// 0x8000 selects the persistent world where the record kind lives there too
// (instances, templates, texture sets, models, clips); sectors, faces, objects and AI
// profiles are the level world's, so the bit makes their handles name
// nothing. Samples give null until the sound module fills its registry.
struct AiProfile;
struct Face;
struct GameObject;
struct KeyframeAnimation;
struct Model;
struct Sector;
struct SoundSample;
struct TextureSet;
ScriptInstance* vm_pop_instance(ScriptInstance* instance);
GameObject* vm_pop_object(ScriptInstance* instance);
GameObject* vm_pop_template(ScriptInstance* instance);
Sector* vm_pop_sector(ScriptInstance* instance);
Face* vm_pop_face(ScriptInstance* instance);
TextureSet* vm_pop_texset(ScriptInstance* instance);
Model* vm_pop_model(ScriptInstance* instance);
KeyframeAnimation* vm_pop_anim_clip(ScriptInstance* instance);
SoundSample* vm_pop_sample(ScriptInstance* instance);
AiProfile* vm_pop_aiprof(ScriptInstance* instance);
