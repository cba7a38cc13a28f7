/*
 * Checks the path from raw device events to the state a game frame reads. Events are queued for a
 * frame or fed directly, and input_dev_poll then turns what has arrived into held keys, press
 * counts, control values and changes. Frames must therefore be delivered in rising order, with one
 * poll for each. The SDL tables and the input script reader are tested as the sources of codes and
 * events. Device state is shared by the process, so the fixture clears it on both sides of a test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "os/sdl/sdl_pad.h"
#include "os/sdl/sdl_scan_codes.h"
#include "platform/headless_input.h"
#include "platform/input_devices.h"
#include "platform/input_script.h"
#include "platform/window_messages.h"

namespace {

class InputDevices : public ::testing::Test {
 protected:
  void SetUp() override {
    input_dev_open();
    input_dev_clear();
    HeadlessClearQueue();
  }
  void TearDown() override {
    input_dev_release();
    HeadlessClearQueue();
    input_dev_clear();
  }
  // Delivers frame f's scripted input, then polls as the engine does each frame.
  void frame(uint32_t f) {
    HeadlessDeliverInput(f);
    input_dev_poll();
  }
};

TEST(InputScanCodes, SdlRowsGiveScanCodeNumbers) {
  struct Row {
    SDL_Scancode sdl;
    uint32_t key;
  };
  const Row rows[] = {
      {SDL_SCANCODE_ESCAPE, 1},   {SDL_SCANCODE_1, 2},          {SDL_SCANCODE_0, 11},
      {SDL_SCANCODE_BACKSPACE, 14}, {SDL_SCANCODE_W, 17},       {SDL_SCANCODE_A, 30},
      {SDL_SCANCODE_D, 32},       {SDL_SCANCODE_LSHIFT, 42},    {SDL_SCANCODE_X, 45},
      {SDL_SCANCODE_SPACE, 57},   {SDL_SCANCODE_F1, 59},        {SDL_SCANCODE_KP_7, 71},
      {SDL_SCANCODE_KP_PLUS, 78}, {SDL_SCANCODE_KP_0, 82},      {SDL_SCANCODE_F12, 88},
      {SDL_SCANCODE_KP_ENTER, 156}, {SDL_SCANCODE_RCTRL, 157},  {SDL_SCANCODE_RALT, 184},
      {SDL_SCANCODE_HOME, 199},   {SDL_SCANCODE_UP, 200},       {SDL_SCANCODE_PAGEUP, 201},
      {SDL_SCANCODE_LEFT, 203},   {SDL_SCANCODE_RIGHT, 205},    {SDL_SCANCODE_DOWN, 208},
      {SDL_SCANCODE_PAGEDOWN, 209}, {SDL_SCANCODE_DELETE, 211}, {SDL_SCANCODE_UNKNOWN, 0},
  };
  for (const Row& row : rows) EXPECT_EQ(sdl_scan_code_key(row.sdl), row.key) << row.sdl;
  // These two lie just outside the scan code range on either side and must give 0, like an unknown
  // key, instead of reading past a table.
  EXPECT_EQ(sdl_scan_code_key(-1), 0u);
  EXPECT_EQ(sdl_scan_code_key(SDL_NUM_SCANCODES), 0u);
}

TEST(InputScanCodes, PadButtonsLeadWithFacesShouldersAndDpad) {
  // Pad buttons begin at 256, above the keyboard numbers, so input_dev_pressed can take both kinds
  // of code. 0 stands for no button.
  EXPECT_EQ(sdl_pad_button_code(SDL_CONTROLLER_BUTTON_A), 256);
  EXPECT_EQ(sdl_pad_button_code(SDL_CONTROLLER_BUTTON_X), 258);
  EXPECT_EQ(sdl_pad_button_code(SDL_CONTROLLER_BUTTON_Y), 259);
  EXPECT_EQ(sdl_pad_button_code(SDL_CONTROLLER_BUTTON_START), 263);
  EXPECT_EQ(sdl_pad_button_code(SDL_CONTROLLER_BUTTON_DPAD_LEFT), 264);
  EXPECT_EQ(sdl_pad_button_code(SDL_CONTROLLER_BUTTON_DPAD_UP), 267);
  EXPECT_EQ(sdl_pad_button_code(SDL_CONTROLLER_BUTTON_GUIDE), 268);
  EXPECT_EQ(sdl_pad_button_code(SDL_CONTROLLER_BUTTON_INVALID), 0);
}

TEST_F(InputDevices, PressesCountSinceTheLastPollAndRepeatsDoNot) {
  HeadlessQueueKeyCode(1, 57, true);
  HeadlessQueueKeyCode(1, 57, false);
  HeadlessQueueKeyCode(1, 57, true);  // two taps within one frame
  frame(1);
  int32_t count = 0;
  // The return value says whether the key is down for this poll, and count receives the new
  // presses. Down, up, down gives 2 presses and leaves the key held.
  EXPECT_TRUE(input_dev_pressed(57, &count));
  EXPECT_EQ(count, 2);
  frame(2);  // still held, no new press
  count = 0;
  EXPECT_TRUE(input_dev_pressed(57, &count));
  EXPECT_EQ(count, 0);
  // The last argument marks a repeat: it keeps the key down but must not add a press.
  input_dev_feed_key(57, true, true);  // a repeat while held
  frame(3);
  EXPECT_TRUE(input_dev_pressed(57, &count));
  EXPECT_EQ(count, 0);
  HeadlessQueueKeyCode(4, 57, false);
  frame(4);
  EXPECT_FALSE(input_dev_pressed(57, nullptr));
  EXPECT_EQ(input_dev_key_value(57), 0.0f);
  // A tap between two polls still reads as down for the poll that takes it.
  HeadlessQueueKeyCode(5, 30, true);
  HeadlessQueueKeyCode(5, 30, false);
  frame(5);
  EXPECT_EQ(input_dev_key_value(30), 1.0f);
  frame(6);
  EXPECT_EQ(input_dev_key_value(30), 0.0f);
}

TEST_F(InputDevices, NoInputFlagFollowsEventsAndHeldKeys) {
  frame(1);
  EXPECT_TRUE(input_dev_no_input());
  HeadlessQueueKeyCode(2, 200, true);
  frame(2);
  EXPECT_FALSE(input_dev_no_input());
  frame(3);  // held: still input
  EXPECT_FALSE(input_dev_no_input());
  // A frame has input if an event arrived or a key is held. The release is itself an event, so the
  // flag turns true in frame 5, not in frame 4.
  HeadlessQueueKeyCode(4, 200, false);
  frame(4);  // the release arrived
  EXPECT_FALSE(input_dev_no_input());
  frame(5);
  EXPECT_TRUE(input_dev_no_input());
}

TEST_F(InputDevices, ScriptedPadAxesButtonsAndMouse) {
  HeadlessQueuePadAxis(1, 1, -1.0f);
  HeadlessQueuePadAxis(1, 0, 0.1f);  // inside the dead zone
  HeadlessQueuePadAxis(1, 2, 0.6f);
  HeadlessQueuePadButton(1, 259, true);
  HeadlessQueueMouseMotion(1, 64, 32);  // not acquired: no motion
  HeadlessQueueWheel(1, 2);
  frame(1);
  EXPECT_EQ(input_dev_control_value(1), -1.0f);
  EXPECT_EQ(input_dev_control_value(0), 0.0f);
  // Values beyond the dead zone are rescaled, so they do not jump at its edge. 0.6 giving 0.5 fits
  // a linear zone of 0.2: (0.6 - 0.2) / (1 - 0.2) = 0.5.
  EXPECT_FLOAT_EQ(input_dev_control_value(2), 0.5f);
  EXPECT_TRUE(input_dev_pressed(259, nullptr));
  EXPECT_EQ(input_dev_control_value(kInputMouseX), 0.0f);
  // The wheel counts without acquiring the mouse, while the motion queued for the same frame is
  // dropped.
  EXPECT_EQ(input_dev_control_change(kInputWheel), 2.0f);
  ASSERT_TRUE(input_dev_acquire());
  HeadlessQueueMouseMotion(2, 64, 32);
  frame(2);
  EXPECT_GT(input_dev_control_change(kInputMouseX), 0.0f);
  EXPECT_LT(input_dev_control_change(kInputMouseY), 0.0f);  // down is negative
  // A change covers one poll only, so the wheel movement of frame 1 is gone again.
  EXPECT_EQ(input_dev_control_change(kInputWheel), 0.0f);
  frame(3);
  EXPECT_EQ(input_dev_control_change(kInputMouseX), 0.0f);
  EXPECT_EQ(input_dev_control_value(1), -1.0f);  // an axis stays where it was moved
}

TEST_F(InputDevices, HeadlessTableDescribesPadAndMouse) {
  for (int32_t c = 0; c < kInputControlCount; ++c) {
    InputControlInfo info = input_dev_control_info(c);
    // The first six controls are the pad's axes and those from kInputMouseX on are the mouse's.
    // Whatever lies between is absent and must not be accepted.
    bool expected = c < 6 || c >= kInputMouseX;
    EXPECT_EQ(info.present, expected) << c;
    EXPECT_EQ(info.relative, c >= kInputMouseX) << c;
    EXPECT_EQ(input_dev_accept_control(c, false), expected) << c;
  }
  EXPECT_FALSE(input_dev_control_info(-1).present);
  // Accepting with true switches an absolute control to relative, and input_dev_clear undoes the
  // switch.
  EXPECT_TRUE(input_dev_accept_control(3, true));
  EXPECT_TRUE(input_dev_control_info(3).relative);
  input_dev_clear();
  EXPECT_FALSE(input_dev_control_info(3).relative);
}

TEST_F(InputDevices, FocusLossAndResetsClearHeldState) {
  input_dev_feed_key(42, true, false);
  input_dev_feed_key(256, true, false);
  input_dev_poll();
  // Starting at 7 makes sure that the 0 checked below was written by the hook.
  int32_t result = 7;
  InputDevicesWindowHook(nullptr, WM_ACTIVATEAPP, 1, 0, &result);
  EXPECT_TRUE(input_dev_pressed(42, nullptr));
  // A zero wParam means the application lost the focus. Releases may then go to another window, so
  // keys and pad buttons alike are let go; the activation before it left them held.
  InputDevicesWindowHook(nullptr, WM_ACTIVATEAPP, 0, 0, &result);
  EXPECT_EQ(result, 0);
  input_dev_poll();
  EXPECT_FALSE(input_dev_pressed(42, nullptr));
  EXPECT_FALSE(input_dev_pressed(256, nullptr));

  ASSERT_TRUE(input_dev_acquire());
  input_dev_feed_mouse(10, 0);
  input_dev_feed_key(30, true, false);
  // Drops the pending motion only, so the key fed just before survives. InputDevicesReset further
  // down clears keys too, and does so without another poll.
  InputMouseReset();
  input_dev_poll();
  EXPECT_EQ(input_dev_control_change(kInputMouseX), 0.0f);
  EXPECT_TRUE(input_dev_pressed(30, nullptr));
  InputDevicesReset();
  EXPECT_FALSE(input_dev_pressed(30, nullptr));
}

TEST_F(InputDevices, InputScriptQueuesLinesAndReportsBadOnes) {
  std::string path = std::filesystem::temp_directory_path().string() + "/walk.inp";
  FILE* f = std::fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("# a walk\n"
             "1 hold 200 2\n"
             "2 tap 0x2D\n"
             "2 axis 1 -1\n"
             "3 button 259 down\n"
             "3 key 300 down\n"      // not a key
             "0 tap 45\n"            // frames start at 1
             "3 axis 6 0.5\n"        // no such axis
             "3 wheel 1 2\n"         // a word too many
             "4 jump\n",
             f);
  std::fclose(f);
  // The result counts events, not lines: hold and tap make a press and a release each, axis and
  // button one each, so 2 + 2 + 1 + 1 = 6. The bad lines are skipped without stopping the rest.
  EXPECT_EQ(InputScriptQueue(path.c_str()), 6);
  frame(1);
  EXPECT_TRUE(input_dev_pressed(200, nullptr));
  frame(2);
  EXPECT_TRUE(input_dev_pressed(45, nullptr));
  EXPECT_EQ(input_dev_control_value(1), -1.0f);
  frame(3);
  // hold 200 2 starts in frame 1 and lasts two frames, so its release falls in frame 3.
  EXPECT_FALSE(input_dev_pressed(200, nullptr));
  EXPECT_FALSE(input_dev_pressed(45, nullptr));
  EXPECT_TRUE(input_dev_pressed(259, nullptr));
  // A file that cannot be opened gives -1, apart from the count of 0 that a script without events
  // would give.
  EXPECT_EQ(InputScriptQueue((std::filesystem::temp_directory_path().string() + "/missing.inp").c_str()), -1);
}

TEST_F(InputDevices, InputScriptConsoleLinesComeOutByFrameInTheirOrder) {
  // Console lines are kept apart from the device state that the fixture clears, so leftovers are
  // removed here.
  InputScriptClearConsoleLines();
  std::string path = std::filesystem::temp_directory_path().string() + "/console.inp";
  FILE* f = std::fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("5 console teleport 1 2.5 3\n"
             "2 console where\n"
             "5 console level=2 on\n"
             "3 console\n",  // no words: reported, skipped
             f);
  std::fclose(f);
  EXPECT_EQ(InputScriptQueue(path.c_str()), 3);
  char line[16];
  EXPECT_FALSE(InputScriptTakeConsoleLine(1, line, sizeof line));
  // A line is due from its own frame on, so frame 4 still gets the one set for frame 2. The
  // smaller frame comes first although it stands later in the file.
  ASSERT_TRUE(InputScriptTakeConsoleLine(4, line, sizeof line));
  EXPECT_STREQ(line, "where");
  ASSERT_TRUE(InputScriptTakeConsoleLine(5, line, sizeof line));
  // 16 bytes hold 15 characters and the terminator. The cut-off "3" is lost: the next call goes on
  // with the next line.
  EXPECT_STREQ(line, "teleport 1 2.5 ");  // cut to fit the buffer
  ASSERT_TRUE(InputScriptTakeConsoleLine(5, line, sizeof line));
  EXPECT_STREQ(line, "level=2 on");
  // Each line is handed out once, so a later frame finds nothing.
  EXPECT_FALSE(InputScriptTakeConsoleLine(9, line, sizeof line));
}

}  // namespace
