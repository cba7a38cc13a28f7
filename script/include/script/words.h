// The words of script source files (docs/formats/script.md), defined once here:
// the compiler, its tools and the linter read them from this table. Every word
// is lower case; identifiers of the body fold to lower case before they are
// matched or registered.
#pragma once
#include <cstdint>

// Head: an optional header line `flags=N`, the declaration-block line, the
// declarations, the closing word, then the body line.
inline constexpr const char* kScpFlagsKey = "flags";
inline constexpr const char* kScpDeclareWord = "declare";
inline constexpr const char* kScpEndWord = "end";  // also ends the body
inline constexpr const char* kScpCodeWord = "code";

// Declaration keywords in the order they are tested, with the kind each
// declares (ScriptPropertyDesc kinds); the handler keyword declares no variable.
struct ScpDeclWord {
  const char* word;
  int32_t kind;
};
inline constexpr int32_t kScpHandlerKind = -1;
inline constexpr ScpDeclWord kScpDeclWords[] = {
    {"object", 3},  {"face", 6},          {"sector", 5},  {"sample", 8},  {"template", 4},
    {"model", 12},  {"clip", 7},          {"instance", 9}, {"on", kScpHandlerKind},
    {"texset", 10}, {"real", 2},          {"float", 2},   {"int", 1},     {"vector", 11},
    {"aiprofile", 13},
};

// Declaration options: plain words, and keys of key=value tokens.
inline constexpr const char* kScpFixedOption = "fixed";
inline constexpr const char* kScpMaskKey = "mask";
inline constexpr const char* kScpHookKey = "hook";
inline constexpr const char* kScpNoHookOption = "nohook";

// Body keywords and their token codes; `call` and `gosub` are one token.
// `break` and `continue` are reserved: no statement uses them.
enum ScpToken : int32_t {
  kTokEnd = 0,
  kTokIdentifier = 257,
  kTokInteger = 258,
  kTokReal = 259,
  kTokString = 260,
  kTokVector = 261,
  kTokLessEqual = 262,
  kTokGreaterEqual = 263,
  kTokEqualEqual = 264,
  kTokNotEqual = 265,
  kTokAndAnd = 266,
  kTokOrOr = 267,
  kTokIf = 270,
  kTokElse = 271,
  kTokWhile = 273,
  kTokDo = 274,
  kTokFor = 275,
  kTokGoto = 276,
  kTokCall = 277,
  kTokReturn = 278,
  kTokBreak = 279,
  kTokContinue = 280,
};

struct ScpKeyword {
  const char* word;
  ScpToken token;
};
inline constexpr ScpKeyword kScpKeywords[] = {
    {"if", kTokIf},         {"else", kTokElse},     {"while", kTokWhile},
    {"do", kTokDo},         {"for", kTokFor},       {"goto", kTokGoto},
    {"call", kTokCall},     {"gosub", kTokCall},    {"return", kTokReturn},
    {"break", kTokBreak},   {"continue", kTokContinue},
};

// The shared real variables are g0 .. g15.
inline constexpr const char* kScpSharedRealPrefix = "g";
inline constexpr int32_t kScpSharedRealCount = 16;

// The event constants, in registration order (event 1 has two names).
struct ScpEventName {
  const char* name;
  int32_t event;
};
inline constexpr ScpEventName kScpEventNames[] = {
    {"ev_use", 1},          {"ev_activate", 1},      {"ev_level_start", 3},
    {"ev_timer", 4},        {"ev_mover_blocked", 5}, {"ev_enter", 6},
    {"ev_leave", 7},        {"ev_cross", 8},         {"ev_seen", 9},
    {"ev_damage", 10},      {"ev_arrived", 11},      {"ev_death", 12},
    {"ev_periodic", 13},    {"ev_touch", 14},        {"ev_object_start", 15},
    {"ev_start", 16},       {"ev_weapon_select", 17}, {"ev_weapon_away", 18},
    {"ev_item_count", 20},  {"ev_weapon_release", 21}, {"ev_level_end", 22},
    {"ev_respawned", 23},   {"ev_destroyed", 2},     {"ev_weapon_query", 19},
    {"ev_ai_state", 24},    {"ev_query", 25},        {"ev_pickup", 26},
    {"ev_debug", 27},       {"ev_user28", 28},       {"ev_user29", 29},
    {"ev_user30", 30},      {"ev_user31", 31},       {"ev_user32", 32},
    {"ev_effect_a", 33},    {"ev_effect_b", 34},     {"ev_player_respawn", 35},
    {"ev_fire", 36},        {"ev_user37", 37},       {"ev_user38", 38},
    {"ev_water", 39},       {"ev_broadcast", 40},    {"ev_beam_hit", 41},
    {"ev_interact42", 42},  {"ev_interact43", 43},   {"ev_interact44", 44},
    {"ev_interact45", 45},  {"ev_interact46", 46},   {"ev_interact48", 48},
    {"ev_interact47", 47},
};
static_assert(sizeof(kScpEventNames) / sizeof(kScpEventNames[0]) == 49, "49 event constants");
