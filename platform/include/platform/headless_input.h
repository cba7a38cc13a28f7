// Scripted input of the headless back end. Tests and tools queue input as the
// operating system would deliver it; the runner turns it into window messages
// exactly as it does live input (virtual keys, WM_CHAR for control keys, pointer
// positions mapped from the window into the display). Each event names the frame
// (counting every RunPlatformFrame call from 1) in which it arrives; events of one
// frame arrive in the order they were queued.
#pragma once
#include <cstdint>

// The virtual window's size in window pixels; 640x480 unless set. Pointer
// positions given below are in this size.
void HeadlessSetWindowSize(int width, int height);

// `modifiers` holds MK_SHIFT and MK_CONTROL.
void HeadlessQueueKey(uint32_t frame, uint32_t virtual_key, uint32_t modifiers = 0, int repeat = 1);
// Typed text, UTF-8; each character of code below 256 becomes one WM_CHAR.
void HeadlessQueueText(uint32_t frame, const char* text);
void HeadlessQueueMouseMove(uint32_t frame, int x, int y, uint32_t modifiers = 0);
enum class HeadlessButton { kLeft, kRight };
void HeadlessQueueButton(uint32_t frame, HeadlessButton button, bool down, int x, int y,
                         uint32_t modifiers = 0);
void HeadlessQueueFocus(uint32_t frame, bool gained);
void HeadlessQueuePointerInside(uint32_t frame, bool inside);
void HeadlessQueueExpose(uint32_t frame);
// The user closes the window: the quit request is raised.
void HeadlessQueueClose(uint32_t frame);

// The input device layer's events (input_devices.h): a key by its number (down
// with a virtual key also sends WM_KEYDOWN), relative mouse motion in window
// pixels (y down), wheel notches, pad axes (-1..1) and pad buttons (256..279).
void HeadlessQueueKeyCode(uint32_t frame, int32_t code, bool down, uint32_t virtual_key = 0);
void HeadlessQueueMouseMotion(uint32_t frame, int dx, int dy);
void HeadlessQueueWheel(uint32_t frame, int notches);
void HeadlessQueuePadAxis(uint32_t frame, int32_t axis, float value);
void HeadlessQueuePadButton(uint32_t frame, int32_t code, bool down);

// Delivers every event due in `frame` or earlier, for programs that run their
// own frames without the runner (window messages are then dropped).
void HeadlessDeliverInput(uint32_t frame);

// Drops every queued event; the runner also drops what is left when a run ends.
void HeadlessClearQueue();
