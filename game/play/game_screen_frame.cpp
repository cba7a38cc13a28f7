// The game screen's frame: the dialogue's pending choice, the line's end, the
// overlays, the pointer mode, one engine frame with the fuel burn and the
// motion sound, the gauges, the remarks and the widgets; its messages, keys
// and drawing.
#include <cmath>
#include <cstdio>

#include "engine/anim_sets.h"
#include "engine/camera.h"
#include "engine/clock.h"
#include "engine/engine_state.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/items.h"
#include "engine/lifecycle.h"
#include "engine/portal.h"
#include "engine/sound_sets.h"
#include "engine/sound_voices.h"
#include "engine/world.h"
#include "game/design_model.h"
#include "game/dialogue_boxes.h"
#include "game/game_screen.h"
#include "game/part.h"
#include "game/profile.h"
#include "g3d/library.h"
#include "gui/display_manager.h"
#include "gui/draw2d.h"
#include "gui/text_label.h"
#include "gui/value_controls.h"
#include "platform/display.h"
#include "platform/runtime.h"
#include "platform/input_devices.h"
#include "platform/screen_overlays.h"
#include "play/play_tuning.h"
#include "play/ratio.h"
#include "script/events.h"

namespace {

// Runs one frame of play and draws the result. Update settles what is pending, such as a dialogue
// choice or a line whose time is up, then Frame steps the engine, burns fuel and feeds the gauges
// and remarks; the widgets follow, and EndOfFrame receives the fuel left. Paint draws the engine's
// view first, so that the hud, the widgets and the text lie on top of it. The world or its player
// can be missing, so both are tested before use.
constexpr int32_t kItemFuel = 20;
constexpr int32_t kChoiceEvent = 47;
constexpr uint32_t kRollsOnTracks = 0x80000;
constexpr int32_t kMotionSlotRun = 8, kMotionSlotWalk = 6;
constexpr int32_t kWalkClipSlots[2] = {2, 4};
constexpr int32_t kStatisticsIndent = 75, kStatisticsRise = 45;
constexpr int32_t kLogLeft = 15, kLogTop = 70;

// Null means no sound set, an empty slot or a slot without a sample. The slot number itself is not
// checked, so callers must pass a valid one.
SoundSample* FirstSample(const GameObject* o, int32_t slot) {
  if (!o->soundset || !o->soundset->slots[slot]) return nullptr;
  return o->soundset->slots[slot]->sample;
}

// A null gauge is normal, as a definition need not contain it. The highlight is on at exactly
// kGaugeWarningRatio and below, and it is switched off again once the value rises above that.
void SetGauge(ImageGauge* gauge, float value, bool warns) {
  if (!gauge) return;
  gauge->SetValue(value);
  if (!warns) return;
  if (value <= kGaugeWarningRatio)
    gauge->StartHighlight();
  else
    gauge->StopHighlight();
}

}  // namespace

void GameScreen::Update() {
  // The mark is cleared before the event is sent, so a new choice made while the script runs is
  // kept for the next frame. Without an instance the choice stays pending.
  if (choiceMade && chosenInstance) {
    choiceMade = 0;
    script_send(chosenInstance, kChoiceEvent, 0, 0, 0, 0, 0);
  }
  // The time alone ends a line when there is no line label; a label that still holds text keeps
  // the line going past its time.
  if (lineShowing && clock_game_ms >= lineEndTime && (!lineLabel || lineLabel->text.length == 0)) {
    lineShowing = 0;
    StopVoiceAndText();
  }
  if (const uint8_t* palette = disp_palette_get()) ScreenOverlaysApply(palette);
  const bool pressed = input_action_pressed(kActionPointerMode, nullptr);
  // Acts only when the key's state changes, so the mouse is reset once per press and once per
  // release.
  if (pressed != (pointerMode != 0)) {
    pointerMode = pressed ? 1 : 0;
    InputMouseReset();
    SetCursorShape(pointerMode ? kCursorHidden : helpPointerMode ? kCursorHelp : kCursorArrow);
  }
  const float fuel = Frame();
  ScreenBase::Update();
  EndOfFrame(fuel);
}

// Returns the fuel left after this frame's burn. It stays 0 if the engine was not stepped or there
// is no player.
float GameScreen::Frame() {
  float s = 0.0f, b = 0.0f;
  GameObject* player = world_current ? world_current->player : nullptr;
  const uint32_t flags = designModel ? designModel->stats.flags : 0;
  if (!finished && eng_level_state != 0) {
    eng_frame();
    // The player may first appear during the engine frame, so a missing one is looked up again.
    if (!player) player = world_current ? world_current->player : nullptr;
    if (player) {
      const float burn = (designModel ? designModel->stats.consumption : 0.0f) * clock_delta_s;
      const Vec3& vel = player->phys.velocity;
      // Only x and y count, so movement along z alone leaves the speed at zero for the gauge, the
      // burn and the sound.
      s = std::sqrt(vel.x * vel.x + vel.y * vel.y);
      if (std::fabs(s) < kSmallSpeed) s = 0.0f;
      const float v = SafeRatio(s, player->phys.reference_speed);
      const Vec3& spin = player->phys.angular_velocity;
      const float w = (spin.x != 0.0f || spin.y != 0.0f || spin.z != 0.0f)
                          ? std::fabs(SafeRatio(spin.y, player->phys.max_turn_rate))
                          : 0.0f;
      MotionSound(player, v, w);
      if ((flags & kRollsOnTracks) && (v > 0.0f || w > 0.0f) && player->visual.resource)
        ModelStepTextureFrames(static_cast<Model*>(player->visual.resource));
      // Below kIdleBurnRatio a fixed share is burnt, otherwise the share is the speed ratio
      // itself. With a consumption of 2, a frame of 0.05 s and v = 0.5 above that limit, burn is
      // 0.1 and the tank loses 0.05. The fmax below stops the tank at zero.
      const float share = v < kIdleBurnRatio ? kIdleBurnShare : v;
      b = std::fmax(attr_get(player, kItemFuel) - burn * share, 0.0f);
      // fmax has already turned a NaN into 0; this catches an infinite amount, which would
      // otherwise be stored and carried into later frames.
      if (!std::isfinite(b)) b = 0.0f;
      attr_set(player, kItemFuel, b);
    }
    Invalidate();
  }
  // Without a level world with a player (a level that did not load) there is
  // nothing to show or remark on.
  if (!player) return b;
  const float health = player->actor.health;
  const float fuel_ratio = SafeRatio(b, attr_max(player, kItemFuel));
  const float health_ratio = SafeRatio(health, player->actor.max_health);
  SetGauge(speedGauge, SafeRatio(s, player->phys.reference_speed), false);
  SetGauge(healthGauge, health_ratio, true);
  SetGauge(fuelGauge, fuel_ratio, true);
  SpeakRemarks(fuel_ratio, health_ratio, s, health);
  return b;
}

// v is the speed and w the turn rate, each as a ratio of the player's own limit. At rest both
// slots fall silent, except for a design on tracks, whose sound goes on at kMotionQuietVolume.
void GameScreen::MotionSound(GameObject* o, float v, float w) {
  const uint32_t flags = designModel ? designModel->stats.flags : 0;
  if (!(flags & kRollsOnTracks) && v <= kRestRatio && w <= kRestRatio) {
    sfx_set_stop(o, kMotionSlotRun);
    sfx_set_stop(o, kMotionSlotWalk);
    return;
  }
  const float t = (flags & kRollsOnTracks) ? kMotionQuietVolume : 1.0f;
  int32_t slot = kMotionSlotRun;
  // Without a walk sample the run slot serves for all motion and the animation is not consulted.
  if (FirstSample(o, kMotionSlotWalk)) {
    const ActionSlot* clip = o->animstate ? o->animstate->motion_slot : nullptr;
    // Walking is recognised by address: the current motion slot must be one of the two walk
    // entries of modes[0]. The other slot is then stopped, so that the two sounds do not overlap.
    const bool walking = o->animset && clip && (clip == &o->animset->modes[0][kWalkClipSlots[0]] ||
                                               clip == &o->animset->modes[0][kWalkClipSlots[1]]);
    if (walking) {
      slot = kMotionSlotWalk;
      sfx_set_stop(o, kMotionSlotRun);
    } else {
      sfx_set_stop(o, kMotionSlotWalk);
    }
  }
  SoundSample* sample = FirstSample(o, slot);
  if (!sample) return;
  Voice* voice = sfx_voice_at(sfx_find_voice(o, sample));
  // A voice is started only when none plays this sample yet. It begins at the resting pitch and
  // volume, so that the glides below start from there. If no voice can be had, the frame goes on
  // without the sound.
  if (!voice) {
    sfx_set_play_first(o, slot);
    voice = sfx_voice_at(sfx_find_voice(o, sample));
    if (!voice) return;
    sfx_set_pitch(voice, kMotionBasePitch);
    sfx_set_volume(voice, t);
  }
  // Turning counts half as much as driving, and the larger of the two wins: v = 0.2 and w = 0.6
  // give max(0.3, 0.2) = 0.3. Walking doubles that to 0.6 and caps it at 1.
  float x = std::fmax(w * 0.5f, v);
  if (slot == kMotionSlotWalk) x = std::fmin(x * 2.0f, 1.0f);
  sfx_pitch_glide(voice, kMotionBasePitch + (1.0f - kMotionBasePitch) * x, kMotionGlideSeconds);
  // Off tracks t is 1, so the volume stays at 1 and only the pitch follows the motion. On tracks
  // the volume climbs from t at x = 0 to 1 at x = 1.
  sfx_volume_fade(voice, t + (1.0f - t) * x, kMotionGlideSeconds);
}

// A case that returns true keeps the message from the base screen; one that breaks acts and then
// lets it go on to ScreenBase::HandleMessage.
bool GameScreen::HandleMessage(WidgetMessage* m) {
  switch (m->id) {
    case kScreenEndMessage:
      if (!finished && eng_level_state != 0) AskToLeave();
      return true;
    case kMsgOptions:
      OpenOptions();
      return true;
    case kMsgScreenSize:
      // ScreenSizeSettingCallback sends a size even if nothing changed, so an equal one is skipped
      // here. The old display is detached before LayoutView attaches the new view.
      if (int32_t(m->param) != ScreenSizeSetting && eng_level_state != 0) {
        ScreenSizeSetting = int32_t(m->param);
        cam_detach_display();
        LayoutView();
      }
      break;
    case kMsgChoiceMade:
      if (auto* choice = reinterpret_cast<DialogueChoice*>(m->param)) KeepChoice(*choice);
      break;
    case kMsgInventoryToggle:
      // While dialogue choices are offered the message stops here, so the inventory does not open
      // over them.
      if (ChoicesOffered()) return true;
      break;
    case kMsgVoicesToggle:
      voicesOn = voicesOn ? 0 : 1;
      if (!voicesOn) StopVoice();
      break;
    case kMsgShowPanels:
      for (Widget* panel : {static_cast<Widget*>(objectivesPanel), secondPanel}) {
        if (!panel) continue;
        // Removing first keeps a panel from being listed twice if it is already shown, and moves
        // it to the end of the list.
        children.children.remove(panel);
        children.children.push_back(panel);
      }
      Invalidate();
      break;
    case kMsgHidePanels:
      for (Widget* panel : {static_cast<Widget*>(objectivesPanel), secondPanel})
        if (panel) children.children.remove(panel);
      Invalidate();
      break;
    default:
      break;
  }
  return ScreenBase::HandleMessage(m);
}

bool GameScreen::SubtitleShowing() const { return subtitleBox && subtitleBox->text.length > 0; }
bool GameScreen::ChoicesOffered() const { return choiceList && !choiceList->choices.empty(); }

void GameScreen::Paint(Canvas* canvas, const UiRect* clip) {
  LoadResources();
  // At 100 the view fills fullView and leaves no border. Otherwise the top and bottom bands take
  // the full width and the side bands just the view's height, so they do not overlap.
  if (ScreenSizeSetting != 100) {
    const UiRect& f = fullView;
    const UiRect& v = viewRect;
    const UiRect bands[4] = {{f.left, f.top, f.right, v.top},
                             {f.left, v.bottom, f.right, f.bottom},
                             {0, v.top, v.left, v.bottom},
                             {v.right, v.top, f.right, v.bottom}};
    for (const UiRect& band : bands) FillRect(canvas, band, PaletteBlackIndex, clip);
  }
  if (eng_level_state != 0) {
    // The 3D view draws into the display surface the canvas locks.
    g3d_begin_frame();
    eng_render();
    g3d_end_frame();
  }
  // The 3D view is redrawn whole, so the clip grows to include it; with the smaller clip, widgets
  // over the view would be painted over and not drawn again.
  UiRect all = clip ? *clip : DisplayArea();
  all.Unite(viewRect);
  hud.Draw(canvas, &all);
  ScreenBase::Paint(canvas, &all);
  DrawStatistics(canvas, &all);
  DrawLog(canvas, &all);
}

void GameScreen::DrawStatistics(Canvas* canvas, const UiRect* clip) {
  if (!statisticsOn || !statisticsFont || statisticsFont->Empty()) return;
  ++framesDrawn;
  nowMs = sys_services()->Ticks();
  // Within one millisecond of the window's start the rate counts one millisecond.
  const uint32_t span = nowMs - windowStartMs > 0 ? nowMs - windowStartMs : 1;
  // Frames drawn since the window began, divided by its length: 30 frames in 500 ms give 0.06
  // times kFrameRateFactor.
  const float rate = float(framesDrawn - windowFrames) * kFrameRateFactor / float(span);
  const GameObject* p = world_current ? world_current->player : nullptr;
  const Vec3 at = p ? p->position : Vec3{0, 0, 0};
  char line[160];
  std::snprintf(line, sizeof line, kStatisticsFormat, double(rate), double(at.x), double(at.y), double(at.z),
                unsigned(portal_counters.sectors_drawn), unsigned(portal_counters.traversals),
                unsigned(portal_counters.polygons), unsigned(portal_counters.flushes),
                unsigned(portal_counters.objects_drawn));
  const Point pen{int16_t(fullView.left + kStatisticsIndent),
                  int16_t(fullView.bottom - statisticsFont->LineHeight() - kStatisticsRise)};
  DrawTextLine(canvas, *statisticsFont, &pen, line, PaletteWhiteIndex, clip);
  // A new window starts after more than a second, so that the rate follows recent frames and is
  // not an average over the whole run.
  if (nowMs - windowStartMs > 1000) {
    windowStartMs = nowMs;
    windowFrames = framesDrawn;
  }
}

// The lines form a ring that is read from nextLogLine onwards. With four lines and nextLogLine at
// 6 the order is 2, 3, 0, 1. Empty entries are skipped and take up no height.
void GameScreen::DrawLog(Canvas* canvas, const UiRect* clip) {
  if (!logOn || !statisticsFont || statisticsFont->Empty()) return;
  Point pen{int16_t(fullView.left + kLogLeft), int16_t(fullView.top + kLogTop)};
  for (int32_t i = 0; i < kLogLines; ++i) {
    const TextString& line = logLines[(nextLogLine + uint32_t(i)) % kLogLines];
    if (line.length == 0) continue;
    DrawTextLine(canvas, *statisticsFont, &pen, line.text, PaletteWhiteIndex, clip);
    pen.y = int16_t(pen.y + statisticsFont->LineHeight());
  }
}

// Works out the new percentage but does not store it: the message lets HandleMessage change the
// setting together with the layout. At 80, with a step of 10 and bigger at 1, it sends 90. Equal
// values for both keys cancel out, and the result is held between the minimum and the maximum.
int32_t ScreenSizeSettingCallback(GameObject*, float) {
  int32_t bigger = 0, smaller = 0;
  input_action_pressed(kActionScreenBigger, &bigger);
  input_action_pressed(kActionScreenSmaller, &smaller);
  int32_t p = ScreenSizeSetting + kScreenSizeStep * bigger - kScreenSizeStep * smaller;
  if (p < kScreenSizeMinimum) p = kScreenSizeMinimum;
  if (p > kScreenSizeMaximum) p = kScreenSizeMaximum;
  WidgetMessage{kMsgScreenSize, p, nullptr, nullptr}.Send();
  return 0;
}
