// The mission result screen over the progress rules' outcome.
#include "game/mission_results_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "campaign/campaign_tuning.h"
#include "game/campaign_flow.h"
#include "game/design_views.h"
#include "game/mission_map_screen.h"
#include "game/missions.h"
#include "game/part.h"
#include "game/part_type.h"
#include "game/profile.h"
#include "game/progress_flags.h"
#include "gui/animated_text.h"
#include "gui/display_manager.h"
#include "gui/effect_widgets.h"
#include "gui/hint_popup.h"
#include "gui/image_file.h"
#include "gui/image_widgets.h"
#include "gui/message_box.h"
#include "gui/screen_keywords.h"
#include "gui/stacked_entry_list.h"
#include "gui/text_label.h"
#include "gui/value_controls.h"
#include "front/keyword_lines.h"
#include "media/movie_scene.h"
#include "media/sound_manager.h"
#include "platform/text_reader.h"

namespace {

// Enter copies these layout rectangles into members, because Evaluate narrows the reward name's
// rectangle.
constexpr UiRect kRewardRect{435, 60, 585, 125};
constexpr UiRect kLevelRect{225, 110, 420, 140};
constexpr UiRect kRewardNameRect{425, 110, 615, 160};
constexpr UiRect kObjectivesOrigin{30, 210, 225, 255};
constexpr float kEntryListAdvance = 5.0f;

UiRect Offset(const UiRect& r, int16_t dy) {
  return UiRect{r.left, int16_t(r.top + dy), r.right, int16_t(r.bottom + dy)};
}

// A screen keyword line whose widget must be an image gauge; the gauge set to `value`.
Widget* GaugeLine(ScreenBase* screen, TextReader* reader, float value) {
  TextString keyword;
  reader->NextTokenInto(keyword);
  // The qualified call goes to the base parser and bypasses MissionResultsScreen::ParseKeyword,
  // whose keyword table has already handled the line's first word.
  Widget* made = screen->ScreenBase::ParseKeyword(keyword.text ? keyword.text : "", reader);
  // If the line makes some other widget, it is returned as it is, without the value.
  if (auto* gauge = dynamic_cast<ImageGauge*>(made)) gauge->SetValue(value);
  return made;
}

// A label keyword line showing `text` in place of its own.
Widget* TextLabelLine(ScreenBase* screen, TextReader* reader, const char* text) {
  Widget* made = screen->ScreenBase::ParseKeyword(kWidgetKeywordWords[kWidgetTextLabel], reader);
  if (auto* label = dynamic_cast<TextLabel*>(made)) {
    // The line has already given the label a text of its own, which must go before the new one is
    // set.
    label->ClearText();
    label->SetText(text ? text : "");
  }
  return made;
}

}  // namespace

MissionResultsScreen::MissionResultsScreen(MissionRecord* m, float fuel_fraction, float health_fraction,
                                           int32_t elapsed_seconds)
    : ScreenBase(kResultsDefinition, nullptr),
      mission(m),
      fuelFraction(fuel_fraction),
      healthFraction(health_fraction),
      elapsedSeconds(elapsed_seconds) {
  // With both levels equal, a lost mission leaves the record's level unchanged when Leave writes
  // newLevel back.
  oldLevel = newLevel = m ? m->level : 0;
}

MissionResultsScreen::~MissionResultsScreen() {
  // Neither of these is among the screen's children; Paint draws them separately, so they are
  // deleted here.
  delete resultPicture;
  delete headingContainer;
}

// Handles the result screen's own keywords and passes all others to the base. Each case must read
// its arguments in the order of the line. The picture area only stores a rectangle and returns
// null, as it makes no widget.
Widget* MissionResultsScreen::ParseKeyword(const char* keyword, TextReader* reader) {
  switch (FindKeyword(keyword, kResultsKeywordWords, kResultsKeywordCount)) {
    case kResultsDesignName: return TextLabelLine(this, reader, gDesign.name.text);
    case kResultsMissionTitle: return TextLabelLine(this, reader, mission ? mission->title.text : nullptr);
    case kResultsPictureArea: pictureArea = ReadRectField(*reader); return nullptr;
    case kResultsGaugeAtZero: return GaugeLine(this, reader, 0.0f);
    case kResultsHealthGauge: return GaugeLine(this, reader, healthFraction);
    case kResultsFuelGauge: return GaugeLine(this, reader, fuelFraction);
    case kResultsTime: {
      const UiRect rect = ReadRectField(*reader);
      TextString font;
      reader->NextTokenInto(font);
      const int32_t colour = ReadIntField(*reader);
      // A negative time is shown as 0, since the conversion to unsigned would turn it into a huge
      // number.
      return new ClockText(rect, font.text ? font.text : "", uint8_t(colour), 0,
                           uint32_t(std::max(elapsedSeconds, 0)));
    }
    case kResultsEntryList: {
      Widget* made = ScreenBase::ParseKeyword(kScreenKeywordWords[kScreenStackedList], reader);
      if (auto* list = dynamic_cast<StackedEntryList*>(made)) {
        // Selects the first entry and moves the list on by one Update of kEntryListAdvance while
        // the screen is still being built.
        list->SelectIndex(0);
        list->Update(kEntryListAdvance);
      }
      return made;
    }
    case kResultsHintPopup: return new HintPopup(DisplayArea(), nullptr, kHintMissionResult);
    case kResultsRevealedText: {
      int16_t edges[4];
      // The edges are keys into the local strings rather than numbers, so each language can place
      // the text differently. A looked-up text that does not start with a number gives 0.
      for (int16_t& e : edges) {
        TextString key;
        reader->NextTokenInto(key);
        e = int16_t(std::atoi(LookupText(key.text ? key.text : "", localStrings)));
      }
      TextString font, text_key, sound;
      reader->NextTokenInto(font);
      const int32_t colour = ReadIntField(*reader);
      float duration = 0.0f;
      reader->ReadFloat(&duration);
      reader->NextTokenInto(text_key);
      // The sound takes the rest of the line, so it has to be read after the font, colour,
      // duration and text key.
      ReadRestOfLine(*reader, &sound);
      return new TimedRevealText(UiRect{edges[0], edges[1], edges[2], edges[3]}, font.text ? font.text : "",
                                 uint8_t(colour), duration, sound.text ? sound.text : "", 0,
                                 LookupText(text_key.text ? text_key.text : "", localStrings));
    }
    default: return ScreenBase::ParseKeyword(keyword, reader);
  }
}

void MissionResultsScreen::Enter() {
  ScreenBase::Enter();
  rewardRect = kRewardRect;
  levelRect = kLevelRect;
  rewardNameRect = kRewardNameRect;
  objectivesOrigin = kObjectivesOrigin;
  // The screen can be entered more than once, but evaluating adds widgets, unlocks parts and
  // starts the remark, so it must run a single time.
  if (!evaluated) {
    headingContainer = new ContainerWidget(DisplayArea());
    Evaluate();
    evaluated = 1;
  }
  // The record holds the old level while the screen is up, and Leave swaps in the new one. For a
  // win from 0 to 1, Leave notes 0 and writes 1; entering again puts back 0, and the next Leave
  // writes 1 once more.
  if (mission) mission->level = oldLevel;
}

void MissionResultsScreen::Leave() {
  if (remark.length && TheSoundManager) TheSoundManager->Stop(remark.text);
  ScreenBase::Leave();
  if (!mission) return;
  oldLevel = mission->level;
  mission->level = newLevel;
  // Saved after the new level is in the record, so that the profile holds it.
  SaveProfile();
}

// Builds the objective rows, heading, reward and level text, then applies the outcome. The order
// matters: the rules read ProgressFlags and the part's unlocked state before MissionApplyOutcome
// changes them.
void MissionResultsScreen::Evaluate() {
  if (!mission) return;
  // A finished mission is at level 3, which has no objectives of its own, so a replay shows those
  // of level 2.
  const int32_t played = std::min<int32_t>(oldLevel, kMissionLevels - 1);
  const int16_t x0 = objectivesOrigin.left, y0 = objectivesOrigin.top, y1 = objectivesOrigin.bottom;
  // Two columns, 210 apart, each a mark 20 wide with its text to the right. With x0 = 30 the first
  // mark spans 30..50 and its text 55..230, the second 240..260 and 265..440.
  UiRect marks[2] = {{x0, y0, int16_t(x0 + 20), y1}, {int16_t(x0 + 210), y0, int16_t(x0 + 230), y1}};
  UiRect texts[2] = {{int16_t(x0 + 25), int16_t(y0 + 4), int16_t(x0 + 200), int16_t(y1 + 4)},
                     {int16_t(x0 + 235), int16_t(y0 + 4), int16_t(x0 + 410), int16_t(y1 + 4)}};
  float text_delay = kResultsTextDelay, mark_delay = kResultsMarkDelay;
  for (const MissionObjective& o : mission->objectives) {
    if (o.level != played) continue;
    const int c = o.secondColumn ? 1 : 0;
    children.AddChild(new DelayedAction(new TimedRevealText(texts[c], kResultsObjectiveFont, kResultsTextColour,
                                                            kResultsRevealSeconds, kResultsRevealSound, 0,
                                                            o.text.text ? o.text.text : ""),
                                        text_delay, 0.0f));
    children.AddChild(new DelayedAction(new TextList(marks[c], o.met ? kResultsMetMark : kResultsNotMetMark, 0),
                                        mark_delay, 0.0f));
    // Each column moves down by itself, so its rows stay packed whatever the order of the
    // objectives. The delays are shared, so the rows appear one after another across both columns.
    marks[c] = Offset(marks[c], kResultsRowStep);
    texts[c] = Offset(texts[c], kResultsRowStep);
    text_delay += kResultsRowDelayStep;
    mark_delay += kResultsRowDelayStep;
  }
  const MissionOutcome outcome = MissionEvaluate(*mission, gMissionList, ProgressFlags);
  won = outcome.won;
  int32_t level_text = 0;
  if (won) {
    headingContainer->AddChild(new TextLabel(UiRect{int16_t(rect.left + 362), int16_t(rect.top + 149), rect.right,
                                                    rect.bottom},
                                             0, kResultsHeadingFont, kResultsTextColour, kResultsHeadingStyle));
    // The cast relies on the label just added being the last child.
    static_cast<TextLabel*>(headingContainer->children.back())
        ->SetText(LookupText(kResultsSuccessKey, localStrings));
    PartType* reward = outcome.rewardPartType ? FindPartType(outcome.rewardPartType) : nullptr;
    // A part that is already unlocked gets no preview. This has to come before
    // MissionApplyOutcome, which would unlock the part first and so hide every new reward.
    if (reward && !reward->unlocked) {
      reward->unlocked = 1;
      children.AddChild(new PartPreview(rewardRect, reward));
      rewardNameRect.right = int16_t(rewardNameRect.right - 15);
      auto* name = new TextLabel(rewardNameRect, 0, kResultsRewardFont, kResultsTextColour, kResultsRewardStyle);
      name->SetText(reward->displayName.text ? reward->displayName.text : "");
      children.AddChild(name);
    }
    // Names the level just won: played 0 gives 1, and a replay at level 3 has played 2 and gives 3
    // again. Missions outside the campaign go straight to kMissionLevelDone.
    level_text = mission->state != kMissionCampaign ? kMissionLevelDone : played + 1;
  } else {
    failureHeading = new TextLabel(UiRect{int16_t(rect.left + 360), int16_t(rect.top + 149), rect.right, rect.bottom},
                                   0, kResultsHeadingFont, kResultsTextColour, kResultsHeadingStyle);
    failureHeading->SetText(LookupText(kResultsFailureKey, localStrings));
    headingContainer->AddChild(failureHeading);
    // A loss shows the level already held, limited to the last one the table is used for.
    level_text = std::min<int32_t>(oldLevel, kMissionLevelDone);
  }
  auto* level = new TextLabel(levelRect, 0, kResultsLevelFont, kResultsTextColour, kResultsLevelStyle);
  level->SetText(LookupText(kResultsLevelTexts[level_text], localStrings));
  children.AddChild(level);
  resultIndex = outcome.imageIndex;
  if (won) {
    newLevel = outcome.newLevel;
    // Stored now because the end message, which comes after this outcome is gone, decides by this
    // name whether a film follows.
    if (outcome.film) milestoneFilm.AssignCStr(outcome.film);
    MissionApplyOutcome(mission, outcome, &gMissionList, &ProgressFlags);
    if (outcome.remark) {
      remark.AssignCStr(outcome.remark);
      if (TheSoundManager) TheSoundManager->PlayFromStart(remark.text);
    }
    mission->level = oldLevel;
  }
  // Index 0 means a loss at level 0, which has no picture. For the others the index was unknown
  // until now, so the picture and the heading are loaded here.
  if (resultIndex != 0) LoadResources();
}

void MissionResultsScreen::LoadResources() {
  ScreenBase::LoadResources();
  // A picture already held is kept, so repeated calls do not leak it. The range check limits the
  // table index to 1..5.
  if (!resultPicture && resultIndex > 0 && resultIndex <= 5) resultPicture = LoadImage(kResultsPictures[resultIndex]);
  if (headingContainer) headingContainer->LoadResources();
}

void MissionResultsScreen::ReleaseResources() {
  ScreenBase::ReleaseResources();
  delete resultPicture;
  // Cleared so that the next LoadResources loads the picture again and the destructor does not
  // delete it twice.
  resultPicture = nullptr;
  if (headingContainer) headingContainer->ReleaseResources();
}

// Flips the heading once each time kResultsBlinkPeriod has passed, and asks for a repaint just
// then.
void MissionResultsScreen::Update(float seconds) {
  ScreenBase::Update(seconds);
  blinkTime += seconds;
  if (blinkTime < kResultsBlinkPeriod) return;
  headingVisible = !headingVisible;
  // Keeps the remainder so that the blink does not drift. After a long frame of 2.5 periods the
  // heading flips once and half a period is carried over.
  blinkTime = std::fmod(blinkTime, kResultsBlinkPeriod);
  Invalidate();
}

void MissionResultsScreen::Paint(Canvas* canvas, const UiRect* clip) {
  ScreenBase::Paint(canvas, clip);
  // Centres the picture in its area: 120 pixels wide in an area of 200 starts 40 from the left. A
  // larger picture gets a negative offset and sticks out evenly on both sides. It is drawn after
  // the base, so it covers the widgets there.
  if (resultPicture)
    resultPicture->DrawTo(canvas, pictureArea.left + (pictureArea.Width() - resultPicture->width) / 2,
                          pictureArea.top + (pictureArea.Height() - resultPicture->height) / 2, clip);
  if (headingVisible && headingContainer) headingContainer->Draw(canvas, clip);
}

// The hub below is popped only when it is the map over the campaign flow;
// any other stack keeps its scenes and just sees the film.
void MissionResultsScreen::LeaveWithFilm() {
  // Index 0 is the top of the stack and 1 the scene beneath it.
  Scene* map = ScenePeek(0);
  Scene* flow = ScenePeek(1);
  if (map && flow && map->Kind() == kSceneKindMissionMap && flow->Kind() == kSceneKindCampaignFlow) {
    // The map is removed for good, while the flow scene is taken off, restarted and pushed back.
    // The Kind test above is what makes the static_cast valid.
    SceneDelete(ScenePop());
    Scene* below = ScenePop();
    static_cast<CampaignFlowScene*>(below)->Restart();
    ScenePush(below);
  }
  if (Scene* film = CreateMovieScene(milestoneFilm.text, nullptr)) {
    // A film that could not be pushed still belongs to this method.
    if (!ScenePush(film)) delete film;
  }
  DisplayLoadPalette(kResultsDefaultPalette);
}

bool MissionResultsScreen::HandleMessage(WidgetMessage* message) {
  switch (message->id) {
    case kHelpPointerMessage:
      // Silences the spoken remark. Releasing the name also keeps Leave from stopping it a second
      // time.
      if (remark.length) {
        if (TheSoundManager) TheSoundManager->Stop(remark.text);
        remark.Release();
      }
      break;
    case kScreenEndMessage:
      // The rows were built from these flags in Evaluate, so they can be cleared for the next
      // attempt.
      if (mission) mission->ClearMetFlags();
      // A film is set by a win alone, so it never competes with the offer to retry a lost mission.
      if (milestoneFilm.length) {
        LeaveWithFilm();
      } else if (mission && !won && ShowMessageBox(kResultsRetryBox, kResultsRetryKey) == kMessageBoxOk) {
        // Without a registered factory there is no game scene and the retry does nothing. As with
        // the film, a scene that cannot be pushed is deleted here.
        Scene* game = CreateGameScreenSlot ? CreateGameScreenSlot(mission) : nullptr;
        if (game && !ScenePush(game)) delete game;
      }
      break;
    default: break;
  }
  // The base gets every message, including the ones handled above.
  return ScreenBase::HandleMessage(message);
}
