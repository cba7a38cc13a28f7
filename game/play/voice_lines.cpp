// Voice lines of the game screen, the remarks its frame chooses, and the
// engine's voice-line call.
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/clock.h"
#include "engine/items.h"
#include "engine/world.h"
#include "game/game_screen.h"
#include "game/missions.h"
#include "gui/text_label.h"
#include "media/sound_manager.h"
#include "platform/key_value_table.h"
#include "platform/random.h"
#include "platform/text_names.h"
#include "play/play_tuning.h"

namespace {

constexpr int32_t kItemSpareFuel = 16;

// Scales the random number to an index: with 4 entries, 20000 / 32768 * 4 = 2.44 picks entry 2.
// The bound keeps a result of N or more on the last entry.
template <size_t N>
const char* RandomEntry(const char* const (&table)[N]) {
  size_t i = size_t(float(sys_rand()) * kRandomScale * float(N));
  return table[i < N ? i : N - 1];
}

}  // namespace

void GameScreen::SpeakLine(int32_t line, const char* name, int32_t signed_priority, bool force) {
  if (!name) name = "";
  const uint32_t priority = signed_priority < 0 ? 0 : uint32_t(signed_priority);
  const bool playing = voiceLineName.length > 0 && TheSoundManager && TheSoundManager->IsPlaying(voiceLineName.text);
  // The same line asked for again is not restarted; its priority can only rise.
  if (playing && TextEqualsNoCase(voiceLineName.text, name)) {
    if (priority > linePriority) linePriority = priority;
    return;
  }
  // A lower priority is dropped, an equal one replaces the line: against 5, a 4 is ignored and
  // another 5 goes through.
  if (priority < linePriority) return;
  if (SubtitleShowing() || ChoicesOffered() || MissionState() == kMissionLeadIn) return;
  if (playing && (voicesOn || force)) StopVoiceAndText();
  ShowLine(line);
  // Set only now, because both StopVoiceAndText and ShowLine can reset the priority to 0.
  linePriority = priority;
  uint32_t duration = 0;
  if ((voicesOn || force) && *name && TheSoundManager) {
    if (Sound* sound = TheSoundManager->Play(name)) {
      duration = sound->LengthMs();
      voiceLineName.AssignCStr(name);
    }
  }
  lineShowing = 1;
  // Without a sound the duration is 0, so the end time is the present moment.
  lineEndTime = clock_game_ms + duration;
}

void GameScreen::ShowLine(int32_t line) {
  lastLineNumber = line;
  char key[32];
  std::snprintf(key, sizeof key, kLineKeyFormat, int(line));
  const TextString* text = localStrings ? localStrings->Find(key) : nullptr;
  if (text && lineLabel) {
    lineLabel->SetText(text->text);
  } else {
    if (lineLabel) lineLabel->ClearText();
    if (!text) linePriority = 0;
  }
}

void GameScreen::StopVoice() {
  if (voiceLineName.length > 0 && TheSoundManager) {
    TheSoundManager->Stop(voiceLineName.text);
    TheSoundManager->UnloadIdle();
  }
  voiceLineName.AssignCStr("");
  linePriority = 0;
}

void GameScreen::StopVoiceAndText() {
  StopVoice();
  if (lineLabel) lineLabel->ClearText();
}

// Picks at most one remark a frame, in the order fuel, damage, idling, general.
void GameScreen::SpeakRemarks(float fuel, float health_ratio, float speed, float health) {
  const float dt = clock_delta_s;
  GameObject* player = world_current ? world_current->player : nullptr;
  const char* remark = nullptr;
  sinceRemark += dt;
  lowFuelTime += dt;
  // This timer runs at any fuel level, so a remark can come as soon as the fuel gets low. The wait
  // is 20 seconds with spare fuel held or at a ratio of 0.1 or less, otherwise 45.
  if (fuel <= kLowFuelRatio) {
    if (player && attr_get(player, kItemSpareFuel) != 0.0f && lowFuelTime >= kRemarkSpareFuelSeconds)
      remark = kSpareFuelRemark;
    else if (lowFuelTime >= kRemarkLowFuelSeconds ||
             (fuel <= kVeryLowFuelRatio && lowFuelTime >= kRemarkSpareFuelSeconds))
      remark = RandomEntry(kLowFuelRemarks);
    if (remark) lowFuelTime = sinceRemark = 0.0f;
  }
  // Compares with the previous frame only: a loss of exactly 5, or a slow drain, brings no remark.
  if (!remark && previousHealth - health > kDamageStep) {
    remark = RandomEntry(kDamageRemarks);
    sinceRemark = 0.0f;
  }
  previousHealth = health;
  if (speed == 0.0f && !SubtitleShowing() && !ChoicesOffered()) {
    idleTime += dt;
    if (!remark && idleTime >= kRemarkIdleSeconds) {
      remark = RandomEntry(kIdleRemarks);
      idleTime = sinceRemark = 0.0f;
    }
  } else {
    idleTime = 0.0f;
  }
  if (!remark && health_ratio >= kWellRatio && fuel >= kWellRatio && sinceRemark >= kRemarkGeneralSeconds) {
    remark = RandomEntry(kGeneralRemarks);
    sinceRemark = 0.0f;
  }
  // The timers were reset above even if SpeakLine now drops the remark, so it is not tried again
  // next frame.
  if (remark && health > 0.0f) SpeakLine(0, remark, 0, false);
}

// "hello" becomes "hello.wav", while a key with a dot stays as it is. The result 1 means the line
// was passed on, not that it was spoken.
int32_t SpeakLineCallback(int32_t speaker, const char* key, int32_t priority) {
  if (!CurrentGameScreen || !key) return 0;
  std::string sound = key;
  const char* dot = std::strrchr(key, '.');
  if (!dot) sound += ".wav";
  CurrentGameScreen->SpeakLine(speaker, sound.c_str(), priority, false);
  return 1;
}
