// Calls of the controls into game code, registered by game/ at start-up; each
// is null until then, and a null hook does nothing.
#pragma once
#include <cstdint>

// The workshop's random design (message 2027): whether the current design has
// no parts, and replace it with a random one of the design kind (1 or 2).
struct RandomDesignHookTable {
  bool (*designIsEmpty)() = nullptr;
  void (*makeRandomDesign)(int32_t kind) = nullptr;
};
extern RandomDesignHookTable RandomDesignHooks;

// Sets bits of the profile's progress word.
extern void (*SetProgressBitsHook)(uint32_t bits);

// The game screen's voice channel, for the HUD's hint popup.
struct HintVoiceHookTable {
  void (*speakLine)(int32_t line, const char* sound_name, int32_t priority) = nullptr;
  void (*stopVoiceAndText)() = nullptr;
  bool (*gameScreenExists)() = nullptr;
};
extern HintVoiceHookTable HintVoiceHooks;
