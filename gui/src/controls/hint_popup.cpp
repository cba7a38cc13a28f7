// The hint popup: choosing, speaking and closing lines, the opening countdown.
#include "gui/hint_popup.h"

#include <string>

#include "control_sound.h"
#include "gui/control_hooks.h"
#include "gui/display_manager.h"
#include "hint_lines.h"
#include "platform/random.h"

namespace {

// Speaks one hint line at a time, with an animation running beside it except for the game HUD,
// whose lines go through the voice hooks. Messages and the countdown lead to Speak, which picks a
// line or carries out an action, closes the previous line and starts the new one. The sound's
// completion message leads back to Close. A non-empty currentLine means a line is in progress, and
// Close, the random tips, the opening message and the countdown all depend on it.
constexpr float kPresenterFrameRate = 15.0f;
constexpr int32_t kOpenHelpOverlay = 31018;
constexpr int32_t kHudHelpMessage = 8003;
constexpr int32_t kHelpCursorShapes[] = {1, 2, 7, 6, 8, 11, 12};

// For example, map_first becomes hint_map_first.wav.
std::string SoundNameOf(const char* line) { return std::string("hint_") + line + ".wav"; }

void SetProgressBits(uint32_t bits) {
  if (SetProgressBitsHook) SetProgressBitsHook(bits);
}

}  // namespace

HintPopup::HintPopup(const UiRect& r, const char* animation_name, int32_t popup_kind)
    : FlicAnimation(r, animation_name, 0, true, kPresenterFrameRate), kind(popup_kind) {}

// Does nothing while silent, so savedFrame keeps the frame of the last line that was closed.
void HintPopup::Close() {
  if (currentLine.length == 0) return;
  savedFrame = int32_t(currentFrame);
  Stop();
  Invalidate();
  if (kind == kHintGameHud) {
    if (HintVoiceHooks.stopVoiceAndText) HintVoiceHooks.stopVoiceAndText();
  } else {
    // The sound is stopped by name, so currentLine must not be released before this.
    StopControlSound(currentLine.text);
  }
  currentLine.Release();
  Invalidate();
}

// Event 0 asks for the opening line, or for the reminder if extra is non-zero. Returns true only
// if a line was started; events that only act return false.
bool HintPopup::Speak(int32_t event, intptr_t extra) {
  // Any call cancels a waiting reminder, even if nothing is spoken; only an opening sets a new
  // countdown.
  countdown = -1.0f;
  const char* line = nullptr;
  if (event == 0) {
    const HintOpening opening = FindHintOpening(kind, extra != 0, spokenBefore != 0);
    line = opening.line;
    if (extra == 0) countdown = opening.countdown;
    spokenBefore = 1;
  } else {
    const HintChoice choice = FindHintChoice(kind, event, extra);
    switch (choice.action) {
      case HintAction::kSpeak: line = choice.line; break;
      case HintAction::kRandomTip:
        // A random value of 20000 gives 80000 / 32768, which is index 2. The index stays within
        // the four tips for values from 0 to 32767.
        if (currentLine.length == 0) line = kWorkshopTips[sys_rand() * 4 / 32768];
        break;
      case HintAction::kWorkshopHelp:
        Close();
        for (int32_t shape : kHelpCursorShapes) GetCursorImage(shape);
        SetProgressBits(0x80000000u);
        PostControlMessage(kOpenHelpOverlay, 0);
        break;
      case HintAction::kMapHelp:
        Close();
        SetProgressBits(0x20000000u);
        PostControlMessage(kOpenHelpOverlay, 0);
        break;
      case HintAction::kSetupHelp:
        Close();
        SetProgressBits(0x40000000u);
        PostControlMessage(kOpenHelpOverlay, 0);
        break;
      case HintAction::kHudHelp: PostControlMessage(kHudHelpMessage, 0); break;
      case HintAction::kNone: break;
    }
  }
  if (!line || !*line) return false;
  Close();
  const std::string sound = SoundNameOf(line);
  bool started = false;
  if (kind == kHintGameHud) {
    if (HintVoiceHooks.gameScreenExists && HintVoiceHooks.gameScreenExists() && HintVoiceHooks.speakLine) {
      HintVoiceHooks.speakLine(0, sound.c_str(), 1);
      started = true;
    }
  } else if (TheSoundManager) {
    if (Sound* s = TheSoundManager->Play(sound.c_str())) {
      s->completionMessageId = kHintLineEndedMessage;
      Start(false);
      currentFrame = uint32_t(savedFrame);
      // The animation resumes where the last line left it, and elapsed must agree with the frame:
      // frame 30 at 15 frames per second is 2 seconds.
      elapsed = float(savedFrame) / frameRate;
      started = true;
    }
  }
  // Set only on success, so a line that fails to start leaves the popup silent.
  if (started) currentLine.AssignCStr(sound.c_str());
  return started;
}

bool HintPopup::HandleMessage(WidgetMessage* m) {
  switch (m->id) {
    case kHintLineEndedMessage: Close(); return true;
    case 30000:
      if (currentLine.length == 0) return Speak(0, 0);
      return false;
    case 30001: return Speak(int32_t(m->param), reinterpret_cast<intptr_t>(m->data));
    case 30002: Close(); return false;
    default: return FlicAnimation::HandleMessage(m);
  }
}

bool HintPopup::OnKey(uint8_t code, int32_t) {
  if (code == 27) Close();
  return false;
}

bool HintPopup::OnHelpClick(int16_t, int16_t) {
  PostControlMessage(30001, 30001);
  return true;
}

void HintPopup::Update(float seconds) {
  // Speak resets the countdown, so the reminder is tried once.
  if (currentLine.length == 0 && countdown > 0.0f) {
    countdown -= seconds;
    if (countdown <= 0.0f) Speak(0, 1);
  }
  FlicAnimation::Update(seconds);
}
