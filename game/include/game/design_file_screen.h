// The design file panel of the workshop: it slides up over the darkened
// workshop, lists the saved designs, saves the current design under a name,
// loads a listed design in its place or deletes a listed file, then slides
// down again. Save mode (typing a name) and load mode (a file selected).
#pragma once
#include <cstdint>

#include "game/sliding_panel_screen.h"

class Surface;

// Message ids of the panel.
constexpr int32_t kMsgDesignFileMode = 4003;    // param 0: save mode, else the selected file's name
constexpr int32_t kMsgDesignFileDelete = 4004;
constexpr int32_t kMsgDesignFileSave = 4005;
constexpr int32_t kMsgDesignFileLoad = 4006;
constexpr int32_t kMsgDesignFileClose = 4007;
constexpr int32_t kMsgDesignFileNameFocus = 4008;

class DesignFileScreen : public SlidingPanelScreen {
 public:
  Widget* loadButton = nullptr;
  Widget* saveButton = nullptr;
  Widget* deleteButton = nullptr;

  // The backdrop is the caller's (the workshop's darkened copy of the display).
  explicit DesignFileScreen(Surface* backdrop_image);

  void Enter() override;
  bool HandleMessage(WidgetMessage* message) override;
  Widget* ParseKeyword(const char* keyword, TextReader* reader) override;

 protected:
  void Refresh() override;
  void OnSlidIn() override;
  void DropWidgets() override;

 private:
  void Save();
  void Load();
  void Delete();
  void FillFileList();
};
