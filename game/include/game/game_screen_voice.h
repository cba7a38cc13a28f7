// The game screen's voice channel as the front end's controls reach it: the
// game screen derives from it and is current while it runs. The hint popup of
// the HUD speaks through it (HintVoiceHooks, registered at start-up).
#pragma once
#include <cstdint>

class GameScreenVoice {
 public:
  virtual ~GameScreenVoice() = default;
  virtual void SpeakLine(int32_t line, const char* sound_name, int32_t priority) = 0;
  virtual void StopVoiceAndText() = 0;
};

// The running game screen; null while there is none.
extern GameScreenVoice* CurrentGameScreen;
