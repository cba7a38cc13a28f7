// The widget gallery (screens/gallery.scr): the stand-in front end's screen.
// One button speaks a voice line, one asks a question in a message box and
// shows the answer; the introduction's link and the drop-down list of setup
// files show what they post there too. Esc ends the program.
#pragma once
#include "gui/screen_base.h"

class TextLabel;

inline constexpr int32_t kGallerySpeakMessage = 710;
inline constexpr int32_t kGalleryAskMessage = 711;
inline constexpr int32_t kGalleryChoiceMessage = 740;
inline constexpr const char* kGalleryVoiceLine = "gallery_hello.wav";

class GalleryScreen : public ScreenBase {
 public:
  GalleryScreen() : ScreenBase("gallery", nullptr) {}
  void Enter() override;
  bool HandleMessage(WidgetMessage* message) override;
  bool OnKey(uint8_t code, int32_t repeat) override;

 private:
  TextLabel* AnswerLabel();
  // The key's text, then `detail` when given, in the answer label.
  void ShowAnswer(const char* key, const char* detail);
  bool started_ = false;
};
