// The global input state of the widget tree and the input journal's recording
// side. Main thread only.
#pragma once
#include <cstdint>

#include "gui/ui_rect.h"
#include "platform/runner.h"

class Widget;

// Gets key input and every message without receiver and target.
extern Widget* RootWidget;
// While set, all pointer input goes to it instead of the root widget.
extern Widget* FocusWidget;
extern Point PointerPosition;
extern bool LeftButtonDown;
// Set while journal playback runs: live pointer input is ignored.
extern bool MouseInputFrozen;
extern int32_t LiveWidgetCount;

void FreezeMouseInput();
void UnfreezeMouseInput();
void ResetMousePosition();

// The GUI's window-message hook: keys, characters and the left button become
// widget input; Shift+Ctrl+right press starts or stops journal recording.
int32_t WindowMessageHook(PlatformWindow window, uint32_t message, uint32_t wparam, int32_t lparam, int32_t* result);

// Journal recording of presses ('D'), releases ('U') and keys ('K') into the
// fixed journal file of the user folder (docs/formats/input-journal.md).
void JournalStartRecording(const char* file_name);
void JournalStopRecording();
bool JournalRecording();
void JournalWriteEvent(char letter, int32_t a, int32_t b);
// <user path>journal.jnl.
const char* JournalFileName();
// The GUI key code of a virtual key, or -1 for keys that arrive as characters.
int32_t GuiKeyCode(uint32_t virtual_key);
