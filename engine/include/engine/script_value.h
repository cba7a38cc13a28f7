// The 16-byte tagged value of the script language: a tag and three payload
// words. A native is held as its index in word 0; a text pointer spans words 0
// and 1 and is read back only through script_value_text, never as numbers.
#pragma once
#include <cstdint>
#include <cstring>

enum ScriptValueTag : int32_t {
  kScriptNative = 0,  // word 0: the native's index
  kScriptVarRef = 1,  // word 0: symbol id
  kScriptReal = 2,    // word 0: float bits
  kScriptInt = 3,     // word 0: signed integer
  kScriptString = 4,  // words 0 and 1: text pointer
  kScriptVector = 5,  // words 0..2: x, y, z float bits
};

struct ScriptValue {
  int32_t tag;
  uint32_t word[3];
};
static_assert(sizeof(ScriptValue) == 16, "a script value is four 32-bit words");
static_assert(sizeof(const char*) <= 2 * sizeof(uint32_t), "a text pointer fits two words");

inline ScriptValue script_value_int(int32_t n) {
  ScriptValue v{kScriptInt, {static_cast<uint32_t>(n), 0, 0}};
  return v;
}

inline ScriptValue script_value_real(float f) {
  ScriptValue v{kScriptReal, {0, 0, 0}};
  std::memcpy(&v.word[0], &f, sizeof f);
  return v;
}

inline ScriptValue script_value_vector(float x, float y, float z) {
  ScriptValue v{kScriptVector, {0, 0, 0}};
  std::memcpy(&v.word[0], &x, sizeof x);
  std::memcpy(&v.word[1], &y, sizeof y);
  std::memcpy(&v.word[2], &z, sizeof z);
  return v;
}

inline ScriptValue script_value_varref(int32_t id) {
  ScriptValue v{kScriptVarRef, {static_cast<uint32_t>(id), 0, 0}};
  return v;
}

inline ScriptValue script_value_native(int32_t index) {
  ScriptValue v{kScriptNative, {static_cast<uint32_t>(index), 0, 0}};
  return v;
}

inline ScriptValue script_value_string(const char* text) {
  ScriptValue v{kScriptString, {0, 0, 0}};
  std::memcpy(&v.word[0], &text, sizeof text);
  return v;
}

inline int32_t script_value_as_int(const ScriptValue& v) { return static_cast<int32_t>(v.word[0]); }

inline float script_value_as_real(const ScriptValue& v) {
  float f;
  std::memcpy(&f, &v.word[0], sizeof f);
  return f;
}

// The text of a string value; null for every other tag.
inline const char* script_value_text(const ScriptValue& v) {
  if (v.tag != kScriptString) return nullptr;
  const char* text;
  std::memcpy(&text, &v.word[0], sizeof text);
  return text;
}

// A script timer as the scheduler carries it: instance handle, timer id and two
// reals handed back with the timer event.
struct ScriptTimerRecord {
  int32_t handle;
  int32_t id;
  float r1;
  float r2;
};
static_assert(sizeof(ScriptTimerRecord) == sizeof(ScriptValue), "both fill one payload");

// What a scheduled event delivers: a script value or a timer record.
union SchedPayload {
  ScriptValue value;
  ScriptTimerRecord timer;
};
