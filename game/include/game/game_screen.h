// The game screen: one mission played in the game engine. Its Enter loads the
// mission's level, turns the current design into the player's machine and
// begins the level; each frame it runs the engine, feeds the HUD and speaks
// remarks; its HUD comes from its definition file's own keywords
// (docs/formats/screen-definition.md). The level fades out when the fuel or
// the health runs out or the engine stops it, and ends at once when a script
// ends it or the player leaves; the result screen or the final mission's
// screens follow. At most one game screen plays at a time.
#pragma once
#include <cstdint>

#include "g3d/camera.h"
#include "game/dialogue_host.h"
#include "gui/message_box.h"
#include "gui/screen_base.h"
#include "platform/text_string.h"

class DesignModel;
class FlashingButton;
class ImageGauge;
class MissionRecord;
class TextLabel;
struct GameObject;
struct ScriptInstance;

inline constexpr int32_t kLogLines = 15;

// Messages of the HUD.
inline constexpr int32_t kMsgChoiceMade = 8000;
inline constexpr int32_t kMsgInventoryToggle = 8001;
inline constexpr int32_t kMsgVoicesToggle = 8002;
inline constexpr int32_t kMsgShowPanels = 8003;
inline constexpr int32_t kMsgHidePanels = 8004;
inline constexpr int32_t kMsgScreenSize = 6024;
inline constexpr int32_t kMsgOptions = 106;

// The dialogue state (subtitle box, choice list, the picked answer, the skip
// and finished bytes, the voice line's name and number, the level's strings)
// is the DialogueHost part, which the script commands reach.
class GameScreen : public ScreenBase, public DialogueHost {
 public:
  MissionRecord* mission;
  Viewport view{};
  DesignModel* designModel = nullptr;  // owned
  uint8_t fading = 0;
  float fadeStart = 0.0f;  // on the screen's clock, seconds
  int32_t fadeOverlay = -1;
  uint8_t pointerMode = 0;
  ContainerWidget hud;
  UiRect fullView{};
  UiRect viewRect{};
  TextLabel* lineLabel = nullptr;
  ImageGauge* speedGauge = nullptr;
  ImageGauge* healthGauge = nullptr;
  ImageGauge* fuelGauge = nullptr;
  TextLabel* objectivesPanel = nullptr;  // owned; shown by message 8003
  Widget* secondPanel = nullptr;         // owned; shown by message 8003
  uint32_t linePriority = 0;
  uint8_t lineShowing = 0;
  uint32_t lineEndTime = 0;
  FlashingButton* setupButton = nullptr;
  FlashingButton* secondButton = nullptr;
  uint8_t voicesOn = 1;
  float previousHealth = 0.0f;
  // Remark timers, seconds.
  float lowFuelTime = 0.0f, idleTime = 0.0f, sinceRemark = 0.0f;
  Font* statisticsFont = nullptr;  // owned
  uint8_t statisticsOn = 0;
  uint32_t framesDrawn = 0, windowFrames = 0, nowMs = 0, windowStartMs = 0;
  uint8_t logOn = 0;
  uint32_t nextLogLine = 0;
  TextString logLines[kLogLines];

  explicit GameScreen(MissionRecord* mission);
  ~GameScreen() override;

  // Widget part.
  bool OnMouseMove(int16_t x, int16_t y) override;
  bool OnMouseUp(int16_t x, int16_t y) override;
  bool OnKey(uint8_t code, int32_t repeat) override;
  bool HandleMessage(WidgetMessage* message) override;
  void LoadResources() override;
  void ReleaseResources() override;
  void Paint(Canvas* canvas, const UiRect* clip) override;
  Widget* ParseKeyword(const char* keyword, TextReader* reader) override;
  void OnTypedCommand(const char* text) override;

  // Scene part.
  void Enter() override;
  void Leave() override;
  void Suspend() override;
  void Resume() override;
  void Update() override;

  // The level start; false when the level or the HUD did not load, or no
  // level runs afterwards.
  bool StartLevel();
  void BuildDesignModel(GameObject* player);
  void LayoutView();

  // Voice lines, the log and the debug words.
  void SpeakLine(int32_t line, const char* sound_name, int32_t priority, bool force) override;
  void ShowLine(int32_t line) override;
  void StopVoice() override;
  void StopVoiceAndText();
  void AddLogLine(const char* text);
  void RunDebugCommand(const char* text);
  // One frame's remark from the fuel and health ratios, the speed and the health.
  void SpeakRemarks(float fuel_ratio, float health_ratio, float speed, float health);

  // The level's end: the objectives marked (outside training and lead-ins),
  // the level ended and the front end's loaders back, the next screens
  // stacked (the result screen, after the outcome movie when won; the final
  // mission's rank movie, credits and options) and the switch requested.
  void FinishLevel();
  // Stops the voice line, the picked answer's voice and the subtitle, waking
  // the scripts that wait on them.
  void StopDialogue();
  // A name that is not empty becomes the current setup's and the setup button blinks.
  void SetSetupName(const char* name) override;

  // Whether the subtitle box shows a text and the choice list holds choices.
  bool SubtitleShowing() const;
  bool ChoicesOffered() const;
  uint32_t MissionState() const;

 private:
  bool entered_ = false;
  // One engine frame with its gauges and remarks; the fuel left (0 without an engine frame).
  float Frame();
  // The fade and the level's end after the frame.
  void EndOfFrame(float fuel);
  // Ends the engine's level and gives the front end its loaders back.
  void EndEngineLevel();
  void MotionSound(GameObject* player, float v, float w);
  void DrawStatistics(Canvas* canvas, const UiRect* clip);
  void DrawLog(Canvas* canvas, const UiRect* clip);
  void LevelFailed();
  void AskToLeave();
  // The in-level options replace the screen, which comes back when they end.
  void OpenOptions();
  void UseIconlessItems();
};

// The pause: a message box over the darkened level that ends on OK or any key;
// the game screen waits below it, suspended.
class PauseBox : public MessageBoxScreen {
 public:
  int32_t answer = 0;
  PauseBox();
  bool HandleMessage(WidgetMessage* message) override;
  bool OnKey(uint8_t code, int32_t repeat) override;
};

// The one game screen from its level start until its level end, or null.
extern GameScreen* CurrentGameScreen;

// Navigation 103: a game screen for the training mission when the current
// design can go, else null.
Scene* TrainingMissionScene();
// Whether the current design can be taken into a mission; the first problem
// is shown in a message box.
bool DesignIsComplete();
// The design's statistics made the player object's model, abilities and
// controls (the game screen keeps the previous health).
class DesignModel;
void ApplyDesignToPlayer(GameScreen* screen, GameObject* player, DesignModel* model);
// The engine's level-load progress: the loading bar grows to the percentage.
void LoadingProgressCallback(float percent);
// The engine's console lines into the current game screen's log; dropped without one.
int EngineMessageCallback(const char* text);
// The engine's voice lines (speaker, key, priority) on the current game screen.
int32_t SpeakLineCallback(int32_t speaker, const char* key, int32_t priority);
// Input handler: actions 36 and 37 step the screen size by 10 within 50..100.
int32_t ScreenSizeSettingCallback(GameObject* player, float seconds);
