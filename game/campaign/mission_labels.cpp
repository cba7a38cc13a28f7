/*
 * Labels that follow the mission selected on the map. The selection arrives as a message whose
 * parameter is the mission record, or null for none, and each label replaces its text from it. One
 * shows the name of the reward for the mission's difficulty; the other shows the title or the
 * description, as its mode letter says. A description also gets a reveal effect that keeps a
 * typing sound looping while characters are still to come.
 */
#include "game/mission_labels.h"

#include "campaign/campaign_tuning.h"
#include "game/missions.h"
#include "game/part_type.h"
#include "media/sound_manager.h"

ObjectNameLabel::ObjectNameLabel(const UiRect& area, int32_t user_value, const char* font_name, uint8_t text_colour,
                                 const char* style, PartType* type)
    : TextLabel(area, user_value, font_name, text_colour, style) {
  if (type) ShowName(type->displayName.text);
}

void ObjectNameLabel::ShowName(const char* name) {
  ClearText();
  SetText(name ? name : "");
}

bool ObjectNameLabel::HandleMessage(WidgetMessage* message) {
  if (message->id != kMissionSelectedMessage) return false;
  const auto* mission = reinterpret_cast<const MissionRecord*>(message->param);
  PartType* type = mission ? FindPartType(mission->rewardPartTypes[mission->Difficulty()].text) : nullptr;
  if (type)
    ShowName(type->displayName.text);
  else
    ClearText();  // no mission, or a reward that does not exist: no other mission's name stays
  return false;
}

TypingSoundEffect::TypingSoundEffect() : LabelRevealEffect(kTypingSeconds) {}

TypingSoundEffect::~TypingSoundEffect() {
  // The effect can go away in the middle of the typing, when no further Step would end the loop,
  // so it is silenced here.
  if (TheSoundManager) TheSoundManager->FadeSound(kTypingSound, 0.0f, 0.0f);
}

void TypingSoundEffect::Step(TextLabel* label, float seconds, LabelLines* lines) {
  LabelRevealEffect::Step(label, seconds, lines);
  if (!TheSoundManager) return;
  // The sound is compared with the reveal on every step, so it starts again for a new text and
  // ends once the last character shows; an empty text stays silent.
  const bool playing = TheSoundManager->IsPlaying(kTypingSound);
  if (shownChars >= totalChars) {
    if (playing) TheSoundManager->Stop(kTypingSound);
  } else if (!playing) {
    TheSoundManager->PlayLooping(kTypingSound);
  }
}

TypewriterText::TypewriterText(const UiRect& area, int32_t user_value, const char* font_name, uint8_t text_colour,
                               const char* style, const char* mode_text, MissionRecord* mission)
    : TextLabel(area, user_value, font_name, text_colour, style) {
  mode.AssignCStr(mode_text ? mode_text : "");
  // Only a description, mode B in either case, is typed out; a title, mode N, gets no effect here.
  if (mode.length && (mode.text[0] == 'B' || mode.text[0] == 'b')) effects.push_back(new TypingSoundEffect());
  ShowMission(mission);
}

void TypewriterText::ShowMission(const MissionRecord* mission) {
  // Cleared first, so that a null mission or an unknown mode leaves the label empty, not with the
  // previous text.
  ClearText();
  if (!mission || !mode.length) return;
  const char m = mode.text[0];
  if (m == 'N' || m == 'n')
    SetText(mission->title.text ? mission->title.text : "");
  else if (m == 'B' || m == 'b')
    SetText(mission->description.text ? mission->description.text : "");
}

bool TypewriterText::HandleMessage(WidgetMessage* message) {
  if (message->id == kMissionSelectedMessage) ShowMission(reinterpret_cast<const MissionRecord*>(message->param));
  return false;
}
