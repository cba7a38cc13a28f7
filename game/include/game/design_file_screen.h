// The design file panel of the workshop: it slides up over the darkened
// workshop, lists the saved designs, saves the current design under a name,
// loads a listed design in its place or deletes a listed file, then slides
// down again. Save mode (typing a name) and load mode (a file selected).
#pragma once
#include <cstdint>

#include "gui/screen_base.h"

class EventButton;
class ListBox;
class Slider;
class Surface;
class TextEntry;

// Message ids of the panel.
constexpr int32_t kMsgDesignFileMode = 4003;    // param 0: save mode, else the selected file's name
constexpr int32_t kMsgDesignFileDelete = 4004;
constexpr int32_t kMsgDesignFileSave = 4005;
constexpr int32_t kMsgDesignFileLoad = 4006;
constexpr int32_t kMsgDesignFileClose = 4007;
constexpr int32_t kMsgDesignFileNameFocus = 4008;

class DesignFileScreen : public ScreenBase {
 public:
  Surface* backdrop;
  uint8_t saveMode = 1;
  Widget* panel = nullptr;
  TextEntry* nameField = nullptr;
  Slider* scrollBar = nullptr;
  ListBox* fileList = nullptr;
  EventButton* scrollButtons[2] = {};
  Widget* loadButton = nullptr;
  Widget* saveButton = nullptr;
  Widget* deleteButton = nullptr;
  float slideTime = 0.0f;
  float slideSpeed = 0.0f;  // pixels per second: < 0 sliding in, > 0 out, 0 at rest

  // The backdrop is the caller's (the workshop's darkened copy of the display).
  explicit DesignFileScreen(Surface* backdrop_image);
  ~DesignFileScreen() override;

  void Enter() override;
  void Update(float seconds) override;
  using ScreenBase::Update;
  bool OnKey(uint8_t code, int32_t repeat) override;
  bool OnMouseDown(int16_t x, int16_t y) override;
  bool HandleMessage(WidgetMessage* message) override;
  Widget* ParseKeyword(const char* keyword, TextReader* reader) override;
  void LoadResources() override;
  void ReleaseResources() override;

 private:
  void Refresh();
  void Save();
  void Load();
  void Delete();
  void SlideOut();
  void MoveWidgetsTo(int32_t y);
  void FillFileList();
  void DropWidgets();
  bool panelBaked_ = false;  // the panel is drawn into the background and out of the child list
};
