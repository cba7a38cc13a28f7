// Screens over the file layer and the display: definition files written into
// the user folder's screens/, the block font as "block", a recording sound
// manager, the scene manager started and a services clock moved by hand.
#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include "display_fixture.h"
#include "font_fixture.h"
#include "gui/input_state.h"
#include "gui/scene.h"
#include "gui/screen_base.h"
#include "gui/screen_hooks.h"
#include "media/recording_sound_manager.h"
#include "platform/window_messages.h"

class ScreenTest : public DisplayTest {
 protected:
  RecordingSoundManager* sound = nullptr;
  FakeClock* clock = nullptr;

  void SetUp() override {
    DisplayTest::SetUp();
    clock = new FakeClock();
    ASSERT_TRUE(FontRegistryCreate());
    WriteUserFile("fonts/block.fnt", BlockFont().Bytes());
    ASSERT_TRUE(SceneManagerStart());
    sound = new RecordingSoundManager();
    RootWidget = nullptr;
    FocusWidget = nullptr;
  }
  void TearDown() override {
    SceneManagerShutdown();
    delete sound;
    FontRegistryDestroy();
    delete clock;
    NavigationSceneHook = nullptr;
    TypedCommandHook = nullptr;
    LeftButtonDown = false;
    DisplayPresent();  // leaves the dirty list empty for the next test
    DisplayTest::TearDown();
  }

  void WriteUserFile(const std::string& relative, const std::vector<uint8_t>& bytes) {
    std::filesystem::path p = std::filesystem::path(user) / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  void WriteUserText(const std::string& relative, const std::string& text) {
    WriteUserFile(relative, std::vector<uint8_t>(text.begin(), text.end()));
  }
  // A definition "<name>.scr" in the screens folder.
  void Definition(const std::string& name, const std::string& text) { WriteUserText("screens/" + name + ".scr", text); }

  // Pointer and key input through the GUI's window-message hook.
  static void Hook(uint32_t message, uint32_t wparam, int32_t lparam) {
    int32_t result = 0;
    WindowMessageHook(nullptr, message, wparam, lparam, &result);
  }
  static void Move(int x, int y) { Hook(WM_MOUSEMOVE, 0, MessagePoint(x, y)); }
  static void Press(int x, int y) { Hook(WM_LBUTTONDOWN, 0, MessagePoint(x, y)); }
  static void Release(int x, int y) { Hook(WM_LBUTTONUP, 0, MessagePoint(x, y)); }
  static void Type(char c) { Hook(WM_CHAR, uint8_t(c), 1); }
  static bool Send(int32_t id, intptr_t param = 0) {
    WidgetMessage m{id, param, nullptr, nullptr};
    return m.Send();
  }
  void Seconds(float s) { FakeClock::ticks += uint32_t(s * 1000.0f + 0.5f); }
};

// Collects every message that reaches it (answering handled); as a root it
// holds the widgets under test.
struct MessageLog : ContainerWidget {
  std::vector<std::pair<int32_t, intptr_t>> seen;
  std::vector<void*> data;
  explicit MessageLog(const UiRect& r = UiRect{0, 0, 1, 1}) : ContainerWidget(r) {}
  bool HandleMessage(WidgetMessage* m) override {
    seen.push_back({m->id, m->param});
    data.push_back(m->data);
    return true;
  }
  std::vector<int32_t> Ids() const {
    std::vector<int32_t> ids;
    for (auto& s : seen) ids.push_back(s.first);
    return ids;
  }
};
