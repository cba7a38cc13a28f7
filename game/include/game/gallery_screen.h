// The widget gallery (screens/gallery.scr): the stand-in front end's screen.
// One button speaks a voice line, one asks a question in a message box and
// shows the answer; Esc ends the program.
#pragma once
#include "gui/screen_base.h"

class TextLabel;

inline constexpr int32_t kGallerySpeakMessage = 710;
inline constexpr int32_t kGalleryAskMessage = 711;
inline constexpr const char* kGalleryVoiceLine = "gallery_hello.wav";

class GalleryScreen : public ScreenBase {
 public:
  GalleryScreen() : ScreenBase("gallery", nullptr) {}
  void Enter() override;
  bool HandleMessage(WidgetMessage* message) override;
  bool OnKey(uint8_t code, int32_t repeat) override;

 private:
  TextLabel* AnswerLabel();
  bool started_ = false;
};
