// The campaign's mission map: one marker per listed mission on a picture of the
// world, the selected mission's typed title and description, its reward, a
// button that plays its briefing inside the map and a start button. Starting
// needs a watched briefing and a complete design; the map then stacks itself
// (and the chosen mission when the campaign has a lead-in) and goes to the
// game screen. Built from the definition kMapDefinition
// (docs/formats/screen-definition.md).
#pragma once
#include <cstdint>

#include "gui/radio_group.h"
#include "gui/screen_base.h"

class BriefingSequence;
class FlashingButton;
class FlicAnimation;
class MissionRecord;
class RingEffect;

// Whether the design can be played (the check shows its own box when not;
// null: it can), and a game screen for a mission (null slot or answer: none,
// the map stays). By default DesignIsComplete and a new GameScreen.
extern bool (*DesignIsCompleteSlot)();
extern Scene* (*CreateGameScreenSlot)(MissionRecord* mission);

// The map's own keywords, compared before the screens' ones, ignoring case.
enum MapKeyword : int32_t {
  kMapHintPopup,
  kMapTypedText,
  kMapTypedTextAlso,
  kMapBriefingAnimation,
  kMapArea,
  kMapRewardPreview,
  kMapRewardName,
  kMapBriefingButton,
  kMapKeywordCount
};

inline constexpr const char* kMapKeywordWords[kMapKeywordCount] = {
    "hint_popup", "typed_text", "mission_text", "briefing_animation",
    "position",   "reward_preview", "reward_name", "briefing_button",
};

// A mission's marker: 40 x 40 pixels centred on its map position, its image by
// the mission's state and level; the title (or a '#' digit) drawn over it.
class MissionMarker : public RadioButton {
 public:
  MissionRecord* mission;  // not owned
  Font font;

  MissionMarker(RadioGroup* group, MissionRecord* mission);
  bool OnMouseMove(int16_t x, int16_t y) override;
  bool OnMouseDown(int16_t x, int16_t y) override;
  void Paint(Canvas* canvas, const UiRect* clip) override;
};

// The marker image name of a mission's state and level; null for none.
const char* MissionMarkerImage(const MissionRecord& mission);

class MissionMapScreen : public ScreenBase {
 public:
  UiRect mapArea{};
  RadioGroup* markerGroup = nullptr;
  RingEffect* ring = nullptr;
  BriefingSequence* briefing = nullptr;
  FlicAnimation* briefingAnimation = nullptr;
  FlashingButton* briefingButton = nullptr;

  MissionMapScreen();
  ~MissionMapScreen() override;
  int32_t Kind() const override;

  Widget* ParseKeyword(const char* keyword, TextReader* reader) override;
  bool HandleMessage(WidgetMessage* message) override;
  void LoadResources() override;
  void ReleaseResources() override;
  void Enter() override;
  void Leave() override;

  void SelectMission(MissionRecord* mission);
  void ShowBriefing();
  void StartMission();

 private:
  void DropBriefing();
  void StopBriefingAnimation();
};
