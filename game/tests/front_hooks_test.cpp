// The controls' hooks as start-up registers them: the HUD hint's voice reaches
// the current game screen, and nothing while there is none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/front_screen_slots.h"
#include "game/game_screen_voice.h"
#include "gui/control_hooks.h"

namespace {

struct FakeGameScreen : GameScreenVoice {
  std::vector<std::string> calls;
  void SpeakLine(int32_t line, const char* sound_name, int32_t priority) override {
    calls.push_back("speak " + std::to_string(line) + " " + sound_name + " " + std::to_string(priority));
  }
  void StopVoiceAndText() override { calls.push_back("stop"); }
};

TEST(FrontHooks, TheHintVoiceReachesTheCurrentGameScreen) {
  FrontInstallScreenSlots();
  ASSERT_TRUE(HintVoiceHooks.gameScreenExists && HintVoiceHooks.speakLine && HintVoiceHooks.stopVoiceAndText);
  CurrentGameScreen = nullptr;
  EXPECT_FALSE(HintVoiceHooks.gameScreenExists());
  HintVoiceHooks.speakLine(0, "hint_hud_open.wav", 1);  // nobody to speak: nothing happens
  HintVoiceHooks.stopVoiceAndText();

  FakeGameScreen game;
  CurrentGameScreen = &game;
  EXPECT_TRUE(HintVoiceHooks.gameScreenExists());
  HintVoiceHooks.speakLine(0, "hint_hud_open.wav", 1);
  HintVoiceHooks.stopVoiceAndText();
  EXPECT_EQ(game.calls, (std::vector<std::string>{"speak 0 hint_hud_open.wav 1", "stop"}));
  CurrentGameScreen = nullptr;
}

}  // namespace
