// Compiled programs and the running instances of them.
#pragma once
#include <cstdint>

#include "engine/script_value.h"

struct ScriptSymbolTable;

inline constexpr int32_t kScriptMaxHandlers = 32;
inline constexpr int32_t kScriptMaxDecls = 128;
inline constexpr int32_t kScriptStackSize = 64;
inline constexpr int32_t kScriptMaxFrames = 4;
inline constexpr int32_t kScriptNameMax = 31;

// Program and instance option bits.
enum ScriptFlag : int32_t {
  kScriptTrace = 0x1,
  kScriptDisabled = 0x2,
  kScriptPeriodicArmed = 0x4,
  kScriptOneshotArmed = 0x8,
  kScriptRefusesEvents = 0x10,
  kScriptItemScript = 0x40,
};

// Interpreter states.
enum ScriptState : int32_t {
  kStateIdle = 0,
  kStateRunning = 1,
  kStateSleeping = 2,
  kStateWaiting = 3,   // wake_time holds the awaited object's index
  kStateNested = 4,
};

// Declaration kinds.
enum ScriptDeclKind : int32_t {
  kDeclInt = 1,
  kDeclReal = 2,
  kDeclObject = 3,
  kDeclTemplate = 4,
  kDeclSector = 5,
  kDeclFace = 6,
  kDeclClip = 7,
  kDeclSample = 8,
  kDeclInstance = 9,
  kDeclTexset = 10,
  kDeclVector = 11,
  kDeclModel = 12,
  kDeclAiProfile = 13,
};

inline constexpr int32_t kDeclFixed = 0x1;
inline constexpr int32_t kDeclDefaultMask = 1025;

struct ScriptPropertyDesc {
  int32_t kind;
  int32_t flags;      // kDeclFixed: the value comes only from the declaration, no hook
  int32_t hook_id;    // -1 none
  int32_t mask;       // sender-class mask
  int32_t symbol;     // index in the program's table
  char* option_text;  // always null
  char default_text[kScriptNameMax + 1];
};

struct ScriptHandler {
  int32_t event;
  int32_t start_pc;  // -1: never placed, the handler runs nothing
  int32_t label;
};

struct ScriptProgram {
  int32_t flags;
  char name[kScriptNameMax + 1];
  int32_t* code;
  int32_t code_count;  // the last word is op 29
  ScriptSymbolTable* symbols;
  int32_t handler_count;
  ScriptHandler handlers[kScriptMaxHandlers];
  ScriptPropertyDesc decls[kScriptMaxDecls];
  int32_t decl_count;
};

// A call frame. Op 31 saves the first four words; a handler delivered to a
// busy instance saves an entry frame, which also keeps the outer run's stack
// floor and event fields so that the nested run cannot disturb them.
struct ScriptFrame {
  int32_t pc;
  int32_t state;
  int32_t wake_time;
  int32_t ev_id;
  bool entry;          // a nested handler's frame, not an op 31 one
  bool caller_waits;   // the sender of the nested event still waits for its return
  int32_t stack_floor;
  int32_t ev_hook;
  int32_t ev_receiver_id;
  int32_t ev_receiver_kind;
  int32_t ev_sender_id;
  int32_t ev_sender_kind;
  float ev_real[4];
  float ev_result;
};

struct ScriptInstance {
  ScriptProgram* program;
  int32_t flags;
  int32_t handle;  // index in its world's array; 0x8000 in the persistent world
  int32_t state;
  int32_t pc;
  int32_t wake_time;
  int32_t timer_period;
  int32_t timer_next;
  int32_t oneshot_time;
  int32_t ev_hook;
  int32_t ev_receiver_id;
  int32_t ev_receiver_kind;
  int32_t ev_sender_id;
  int32_t ev_sender_kind;
  int32_t ev_id;
  float ev_real[4];
  float ev_result;
  float answer;  // the answer of the handler that ended last, for its sender
  ScriptFrame frames[kScriptMaxFrames];
  int32_t frame_count;
  ScriptSymbolTable* vars;
  ScriptValue stack[kScriptStackSize];
  int32_t stack_count;
  int32_t stack_floor;  // pops stop here: values below belong to an outer run
  char name[kScriptNameMax + 1];
  char texts[kScriptMaxDecls][kScriptNameMax + 1];
  ScriptValue* list;
  int32_t list_count;
};
