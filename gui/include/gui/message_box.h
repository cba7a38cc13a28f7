// A modal question: a small screen from a definition file, opened as the
// overlay scene above a darkened copy of the display, run frame by frame until
// one of its buttons answers OK (5000) or Cancel (5001).
#pragma once
#include <cstdint>

#include "gui/screen_base.h"

inline constexpr int32_t kMessageBoxOk = 5000;
inline constexpr int32_t kMessageBoxCancel = 5001;

class MessageBoxScreen : public ScreenBase {
 public:
  TextString text;  // a text key or the text itself
  int32_t* result;

  MessageBoxScreen(const char* definition_name, const char* message_text, int32_t* answer);
  ~MessageBoxScreen() override;

  Widget* ParseKeyword(const char* keyword, TextReader* reader) override;
  bool HandleMessage(WidgetMessage* message) override;
};

// 5000, 5001, or 0 when the box could not be made, its definition made no
// widget (nothing could answer; reported), or the program is ending.
int32_t ShowMessageBox(const char* definition_name, const char* text);

// One frame of the modal loop: the platform runner's frame (tests replace it).
extern void (*MessageBoxRunFrame)();
