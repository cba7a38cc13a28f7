// The controls' hooks as start-up registers them: the HUD hint's voice reaches
// the current game screen, and nothing while there is none.
#include <gtest/gtest.h>

#include "front_fixture.h"
#include "game/front_screen_slots.h"
#include "game/game_screen.h"
#include "gui/control_hooks.h"
#include "platform/key_value_table.h"

namespace {

using FrontHooks = FrontTest;

TEST_F(FrontHooks, TheHintVoiceReachesTheCurrentGameScreen) {
  FrontInstallScreenSlots();
  ASSERT_TRUE(HintVoiceHooks.gameScreenExists && HintVoiceHooks.speakLine && HintVoiceHooks.stopVoiceAndText);
  CurrentGameScreen = nullptr;
  EXPECT_FALSE(HintVoiceHooks.gameScreenExists());
  HintVoiceHooks.speakLine(4, "hint_hud_open.wav", 1);  // nobody to speak: nothing happens
  HintVoiceHooks.stopVoiceAndText();

  GameScreen game(nullptr);
  CurrentGameScreen = &game;
  EXPECT_TRUE(HintVoiceHooks.gameScreenExists());
  HintVoiceHooks.speakLine(4, "hint_hud_open.wav", 1);
  EXPECT_EQ(game.lastLineNumber, 4);
  EXPECT_EQ(game.linePriority, 1u);
  EXPECT_EQ(game.lineShowing, 1);
  HintVoiceHooks.stopVoiceAndText();
  EXPECT_EQ(game.voiceLineName.length, 0);
  CurrentGameScreen = nullptr;
}

}  // namespace
