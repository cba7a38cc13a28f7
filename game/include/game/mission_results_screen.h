// The mission result screen: after a mission it lists the objectives of the
// difficulty played with a mark for each one met, a blinking success or
// failure heading, the level text and a result picture, the unlocked reward,
// and a remark; it takes the campaign's progress rules, and leaving it stores
// the mission's new level and saves the profile. A milestone film or a retry
// of a lost mission may follow it.
#pragma once
#include <cstdint>

#include "gui/screen_base.h"
#include "platform/text_string.h"

class MissionRecord;
class TextLabel;

// The result screen's own keywords, compared before the screens' ones, ignoring case.
enum ResultsKeyword : int32_t {
  kResultsDesignName,
  kResultsMissionTitle,
  kResultsPictureArea,
  kResultsGaugeAtZero,
  kResultsHealthGauge,
  kResultsFuelGauge,
  kResultsTime,
  kResultsEntryList,
  kResultsHintPopup,
  kResultsRevealedText,
  kResultsKeywordCount
};

inline constexpr const char* kResultsKeywordWords[kResultsKeywordCount] = {
    "design_name", "mission_title", "picture_area", "gauge_zero",  "health_gauge",
    "fuel_gauge",  "time",          "entry_list",   "hint_popup", "revealed_text",
};

class MissionResultsScreen : public ScreenBase {
 public:
  MissionRecord* mission;  // not owned
  uint8_t evaluated = 0;
  TextString milestoneFilm;
  uint8_t won = 0;
  uint8_t oldLevel = 0;
  uint8_t newLevel = 0;
  TextString remark;
  UiRect rewardRect{};
  int32_t resultIndex = 0;
  UiRect pictureArea{};
  Surface* resultPicture = nullptr;  // owned
  UiRect levelRect{};
  UiRect rewardNameRect{};
  UiRect objectivesOrigin{};
  uint8_t headingVisible = 1;
  float blinkTime = 0.0f;
  TextLabel* failureHeading = nullptr;       // in the heading container
  ContainerWidget* headingContainer = nullptr;  // owned
  float fuelFraction;
  float healthFraction;
  int32_t elapsedSeconds;

  MissionResultsScreen(MissionRecord* mission, float fuel_fraction, float health_fraction, int32_t elapsed_seconds);
  ~MissionResultsScreen() override;

  Widget* ParseKeyword(const char* keyword, TextReader* reader) override;
  bool HandleMessage(WidgetMessage* message) override;
  void LoadResources() override;
  void ReleaseResources() override;
  using ScreenBase::Update;
  void Update(float seconds) override;
  void Paint(Canvas* canvas, const UiRect* clip) override;
  void Enter() override;
  void Leave() override;

  // Lists the objectives, decides and shows the result and takes the progress
  // rules; runs once, at the first Enter.
  void Evaluate();

 private:
  void LeaveWithFilm();
};
