/*
 * Runs the campaign's mission map: markers to choose a mission, its briefing played over the map,
 * and the start of the game. The widgets come from a screen definition, while the markers are
 * built anew on each Enter from the mission list. A pressed marker only posts a message;
 * HandleMessage passes it to the labels and then to SelectMission, which sets CurrentMission, the
 * state that the briefing and the start work from. Widgets remembered from the definition may be
 * absent, so their pointers are tested before use.
 */
#include "game/mission_map_screen.h"

#include <algorithm>

#include "campaign/campaign_tuning.h"
#include "front/keyword_lines.h"
#include "game/briefing_sequence.h"
#include "game/campaign_flow.h"
#include "game/design_views.h"
#include "game/game_screen.h"
#include "game/mission_labels.h"
#include "game/missions.h"
#include "game/part_type.h"
#include "gui/buttons.h"
#include "gui/click_area.h"
#include "gui/display_manager.h"
#include "gui/effect_widgets.h"
#include "gui/hint_popup.h"
#include "gui/screen_keywords.h"
#include "media/flic_animation.h"
#include "media/sound_manager.h"
#include "platform/text_reader.h"

namespace {

Scene* NewGameScreen(MissionRecord* mission) { return new GameScreen(mission); }

constexpr int32_t kStartMessage = 3000;
constexpr int32_t kLeaveMessage = 3001;
constexpr int32_t kBriefingMessage = 3002;
constexpr int32_t kMarkerHoverMessage = 3003;
constexpr int32_t kBriefingId = 3100;
constexpr int32_t kTypedTextHelp = 31006;
constexpr int32_t kMapHelp = 31007;
constexpr int32_t kNoBriefingHelp = 31009;

// Missions travel as pointers in param and are cast back by the receivers, so
// kMissionSelectedMessage must carry a MissionRecord or 0.
void PostToRoot(int32_t id, intptr_t param = 0) { WidgetMessage{id, param, nullptr, nullptr}.Send(); }

// A square centred on the mission's map point: with a size of 40, mapX 100 gives 80 to 120.
UiRect MarkerRect(const MissionRecord& m) {
  const int16_t half = kMarkerSize / 2;
  return UiRect{int16_t(m.mapX - half), int16_t(m.mapY - half), int16_t(m.mapX + half), int16_t(m.mapY + half)};
}

// The style, rect, font and colour that open the label keywords.
struct LabelFields {
  TextString style;
  UiRect rect;
  TextString font;
  uint8_t colour;
};

// The order of the reads is the order of the fields on the definition's line, so it must not
// change.
LabelFields ReadLabelFields(TextReader* reader) {
  LabelFields f;
  reader->NextTokenInto(f.style);
  f.rect = ReadRectField(*reader);
  reader->NextTokenInto(f.font);
  f.colour = uint8_t(ReadIntField(*reader));
  return f;
}

}  // namespace

// Both hooks can be replaced or set to null: a null check lets any design start, and a null
// factory makes StartMission stay on the map.
bool (*DesignIsCompleteSlot)() = DesignIsComplete;
Scene* (*CreateGameScreenSlot)(MissionRecord* mission) = NewGameScreen;

// Campaign levels above 3 share the last picture. Bonus and gate missions show the pending picture
// while their level is 0, and a state without a case has no picture.
const char* MissionMarkerImage(const MissionRecord& m) {
  switch (m.state) {
    case kMissionCampaign: return kMarkerLevelImages[std::min<int32_t>(m.level, 3)];
    case kMissionBonus: return m.level == 0 ? kMarkerPendingImage : kMarkerBonusImage;
    case kMissionGate: return m.level == 0 ? kMarkerPendingImage : kMarkerGateImage;
    case kMissionFinal: return kMarkerFinalImage;
    default: return nullptr;
  }
}

MissionMarker::MissionMarker(RadioGroup* owner, MissionRecord* m)
    : RadioButton(owner, MarkerRect(*m), MissionMarkerImage(*m), nullptr, MissionMarkerImage(*m), kMarkerPressSound,
                  kMapHelp),
      mission(m),
      font(kMarkerFont) {}

bool MissionMarker::OnMouseMove(int16_t x, int16_t y) {
  if (!HitTest(x, y)) return false;
  PostToRoot(kMarkerHoverMessage, reinterpret_cast<intptr_t>(mission));
  return true;
}

// The button handles the press first, and only an accepted one posts the selection; CurrentMission
// changes when the screen receives that message.
bool MissionMarker::OnMouseDown(int16_t x, int16_t y) {
  if (!RadioButton::OnMouseDown(x, y)) return false;
  PostToRoot(kMissionSelectedMessage, reinterpret_cast<intptr_t>(mission));
  return true;
}

void MissionMarker::Paint(Canvas* canvas, const UiRect* clip) {
  PushButton::Paint(canvas, clip);
  const char* title = mission->title.text;
  if (!title || !*title || font.Empty()) return;
  // A title such as "#7" stands for one character centred on the marker, drawn only while the
  // level is 0. On a 40 pixel marker a glyph 8 wide starts 16 from the left. Characters after the
  // first are ignored.
  if (title[0] == '#') {
    if (mission->level > 0 || !title[1]) return;
    const uint8_t digit = uint8_t(title[1]);
    Point pen{int16_t(rect.left + (rect.Width() - FontCharWidth(font, digit)) / 2),
              int16_t(rect.top + (rect.Height() - font.LineHeight()) / 2 + font.Baseline())};
    DrawGlyphClipped(font, canvas, &pen, digit, PaletteBlackIndex, clip);
    return;
  }
  const int16_t baseline = int16_t(rect.bottom - font.LineHeight() + font.Baseline() + kMarkerTitleDrop);
  Point shadow{int16_t(rect.left + kMarkerShadowOffset), int16_t(baseline + kMarkerShadowOffset)};
  // The whole shadow is drawn before any white letter, so that no shadow falls on a letter beside
  // it.
  for (const char* c = title; *c; ++c) DrawGlyphClipped(font, canvas, &shadow, uint8_t(*c), PaletteBlackIndex, clip);
  Point pen{rect.left, baseline};
  for (const char* c = title; *c; ++c) DrawGlyphClipped(font, canvas, &pen, uint8_t(*c), PaletteWhiteIndex, clip);
}

MissionMapScreen::MissionMapScreen() : ScreenBase(kMapDefinition, nullptr) {}

int32_t MissionMapScreen::Kind() const { return kSceneKindMissionMap; }

MissionMapScreen::~MissionMapScreen() {
  if (briefing) {
    // Taken off the list before it is deleted, so that the children never hold a dead widget, and
    // the member is cleared first because the briefing's end may still be reported during the
    // delete.
    children.children.remove(briefing);
    BriefingSequence* gone = briefing;
    briefing = nullptr;
    delete gone;
  }
}

Widget* MissionMapScreen::ParseKeyword(const char* keyword, TextReader* reader) {
  switch (FindKeyword(keyword, kMapKeywordWords, kMapKeywordCount)) {
    case kMapHintPopup: {
      const UiRect r = ReadRectField(*reader);
      TextString animation;
      reader->NextTokenInto(animation);
      return new HintPopup(r, animation.text, kHintMissionMap);
    }
    case kMapTypedText:
    case kMapTypedTextAlso: {
      const LabelFields f = ReadLabelFields(reader);
      TextString mode;
      ReadRestOfLine(*reader, &mode);
      return new TypewriterText(f.rect, kTypedTextHelp, f.font.text, f.colour, f.style.text, mode.text,
                                CurrentMission);
    }
    case kMapBriefingAnimation: {
      TextString inner;
      // This keyword wraps another one, which the base parses from the rest of the line. The
      // widget made is returned whatever it is, but remembered only if it is a FlicAnimation.
      reader->NextTokenInto(inner);
      Widget* made = ScreenBase::ParseKeyword(inner.text, reader);
      briefingAnimation = dynamic_cast<FlicAnimation*>(made);
      return made;
    }
    case kMapArea:
      // Kept as well as used for the click area: the marker group, the ring and the briefing all
      // take this rectangle later.
      mapArea = ReadRectField(*reader);
      return new ClickArea(mapArea, kMapHelp);
    case kMapRewardPreview:
      return new PartPreview(ReadRectField(*reader), nullptr);
    case kMapRewardName: {
      const LabelFields f = ReadLabelFields(reader);
      PartType* type = CurrentMission
                           ? FindPartType(CurrentMission->rewardPartTypes[CurrentMission->Difficulty()].text)
                           : nullptr;
      return new ObjectNameLabel(f.rect, 0, f.font.text, f.colour, f.style.text, type);
    }
    case kMapBriefingButton: {
      // The line is parsed as the base's flashing button; this keyword only marks which button
      // blinks for an unseen briefing.
      Widget* made = ScreenBase::ParseKeyword(kWidgetKeywordWords[kWidgetFlashingButton], reader);
      briefingButton = dynamic_cast<FlashingButton*>(made);
      return made;
    }
    default:
      return ScreenBase::ParseKeyword(keyword, reader);
  }
}

void MissionMapScreen::LoadResources() {
  ScreenBase::LoadResources();
  if (briefing) briefing->LoadResources();
  if (briefingAnimation) briefingAnimation->LoadResources();
}

void MissionMapScreen::ReleaseResources() {
  if (briefing) briefing->ReleaseResources();
  if (briefingAnimation) briefingAnimation->ReleaseResources();
  ScreenBase::ReleaseResources();
}

void MissionMapScreen::Enter() {
  ScreenBase::Enter();
  if (!children.children.empty()) {
    // The group is replaced on every Enter, because a marker's picture is chosen at construction
    // and the mission's level or state may have changed since.
    if (markerGroup) {
      children.children.remove(markerGroup);
      delete markerGroup;
    }
    markerGroup = new RadioGroup(mapArea);
    children.AddChild(markerGroup);
    for (MissionRecord* m : gMissionList.missions) {
      if (!m->listed) continue;
      auto* marker = new MissionMarker(markerGroup, m);
      markerGroup->AddButton(marker);
      m->ClearMetFlags();
    }
    if (markerGroup->selected) {  // the first added is selected: only the current mission's may be
      markerGroup->selected->Deselect();
      markerGroup->SetSelected(nullptr);
    }
    for (Widget* w : markerGroup->children) {
      auto* marker = static_cast<MissionMarker*>(w);
      if (CurrentMission && marker->mission == CurrentMission) {
        marker->Select();
        markerGroup->SetSelected(marker);
      }
    }
  }
  // Sent even when no mission is current, so that the labels, the ring and the blinking button are
  // brought into line with the selection, or cleared.
  PostToRoot(kMissionSelectedMessage, reinterpret_cast<intptr_t>(CurrentMission));
}

void MissionMapScreen::Leave() {
  PostToRoot(kClosePopupsMessage);
  DropBriefing();
  StopBriefingAnimation();
  // The typing loop would otherwise sound on, since it is ended by the label's steps and those
  // belong to this screen.
  if (TheSoundManager) TheSoundManager->Stop(kTypingSound);
  ScreenBase::Leave();
}

bool MissionMapScreen::HandleMessage(WidgetMessage* message) {
  switch (message->id) {
    case kStartMessage:
      StartMission();
      return true;
    case kLeaveMessage:
      SceneRequestSwitch();
      return true;
    case kBriefingMessage:
      ShowBriefing();
      return true;
    case kMissionSelectedMessage:
      // Passed on first, so that the labels receive the selection too, before the ring and the
      // button are updated.
      ScreenBase::HandleMessage(message);
      SelectMission(reinterpret_cast<MissionRecord*>(message->param));
      return true;
    case kBriefingNarrationEndMessage:
      // Breaks instead of returning, so that the message also goes on to the base, and the
      // briefing can close its iris on it.
      StopBriefingAnimation();
      break;
    case kPlayableStoppedMessage:
      // Other playable widgets may report their stop too; only the briefing's id gives back the
      // markers and the ring that ShowBriefing disabled.
      if (message->param != kBriefingId) break;
      if (briefing) briefing->Disable();
      StopBriefingAnimation();
      if (markerGroup) markerGroup->Enable();
      if (ring) ring->Enable();
      return true;
    case kHelpPointerMessage:
    case kHelpClickMessage:
      if (briefing) briefing->Stop();
      StopBriefingAnimation();
      break;
    default:
      break;
  }
  return ScreenBase::HandleMessage(message);
}

// No mission (an empty list, or none current after a reset): no marker, no
// ring, no blinking.
void MissionMapScreen::SelectMission(MissionRecord* mission) {
  CurrentMission = mission;
  if (!mission) {
    if (briefingButton) briefingButton->StopBlink();
    if (ring) ring->Disable();
    return;
  }
  if (briefingButton) {
    if (mission->briefingSeen)
      briefingButton->StopBlink();
    else
      briefingButton->StartBlink();
  }
  // The ring is made on the first selection and reused; taking it off the list before adding it
  // again keeps it there only once.
  if (!ring) ring = new RingEffect(mapArea, kRingRate, kRingColour);
  else children.children.remove(ring);
  children.AddChild(ring);
  ring->Enable();
  ring->Start(Point{mission->mapX, mission->mapY});
}

void MissionMapScreen::ShowBriefing() {
  MissionRecord* mission = CurrentMission;
  if (!mission) return;
  PostToRoot(kClosePopupsMessage);
  DropBriefing();
  // The level picks the file, and a mission that has reached kMissionLevels gets the closing
  // briefing, which also keeps the index inside the array.
  const char* file = mission->level < kMissionLevels ? mission->briefingFiles[mission->level].text : kClosingBriefing;
  if (file && *file) {
    briefing = new BriefingSequence(mapArea, Point{mission->mapX, mission->mapY}, file, kBriefingId);
    if (markerGroup) markerGroup->Disable();
    if (ring) ring->Disable();
    // Set as soon as the briefing is shown, not when it ends, so a briefing cut short still allows
    // StartMission to go on.
    mission->briefingSeen = 1;
    children.AddChild(briefing);
    briefing->Play();
  }
  if (briefingAnimation) briefingAnimation->Start(true);
}

void MissionMapScreen::StartMission() {
  MissionRecord* mission = CurrentMission;
  if (!mission) return;
  DropBriefing();
  // Posted by hand after the drop, so that the markers and the ring are enabled again even if the
  // start is refused below.
  PostToRoot(kPlayableStoppedMessage, kBriefingId);
  if (!mission->briefingSeen) {
    PostToRoot(kHelpClickMessage, kNoBriefingHelp);
    return;
  }
  if (DesignIsCompleteSlot && !DesignIsCompleteSlot()) return;
  // Both screens are made before the scene stack is touched, so a failure here leaves the map
  // running; a lead-in without a game is deleted.
  Scene* game = CreateGameScreenSlot ? CreateGameScreenSlot(mission) : nullptr;
  Scene* lead_in = nullptr;
  for (MissionRecord* m : gMissionList.missions) {
    if (m->state == kMissionLeadIn) {
      lead_in = CreateGameScreenSlot ? CreateGameScreenSlot(m) : nullptr;
      break;
    }
  }
  if (!game) {
    delete lead_in;
    return;
  }
  // Scenes come back in reverse order of the pushes: the lead-in runs first, then the game, then
  // this map.
  ScenePush(this);
  if (lead_in) {
    ScenePush(game);
    SceneGoTo(lead_in);
  } else {
    SceneGoTo(game);
  }
}

// A briefing deleted while playing posts its end, which then finds none here.
void MissionMapScreen::DropBriefing() {
  if (!briefing) return;
  BriefingSequence* gone = briefing;
  briefing = nullptr;
  gone->Stop();
  children.children.remove(gone);
  delete gone;
}

void MissionMapScreen::StopBriefingAnimation() {
  if (briefingAnimation) briefingAnimation->Stop();
}
