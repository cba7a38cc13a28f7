// The controls under test: a root container holding them and a message log,
// pictures and descriptions written into the scratch user folder, the block
// font as "block", a recording sound manager and a services clock moved by
// hand; input through the GUI's window-message hook.
#pragma once
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "display_fixture.h"
#include "font_fixture.h"
#include "gui/input_state.h"
#include "gui/widget.h"
#include "media/recording_sound_manager.h"
#include "platform/debug_trace.h"
#include "platform/window_messages.h"

// Logs every message that reaches it; answers not handled so the rest of the
// screen still sees it.
struct ControlLog : Widget {
  std::vector<std::pair<int32_t, intptr_t>> seen;
  std::vector<void*> data;
  ControlLog() : Widget(UiRect{0, 0, 1, 1}) {}
  bool HandleMessage(WidgetMessage* m) override {
    seen.push_back({m->id, m->param});
    data.push_back(m->data);
    return false;
  }
  int32_t Count(int32_t id) const {
    int32_t n = 0;
    for (const auto& s : seen) n += s.first == id;
    return n;
  }
};

class ControlTest : public DisplayTest {
 protected:
  RecordingSoundManager* sound = nullptr;
  FakeClock* clock = nullptr;
  ContainerWidget* root = nullptr;
  ControlLog* log = nullptr;

  void SetUp() override {
    DisplayTest::SetUp();
    clock = new FakeClock();
    ASSERT_TRUE(FontRegistryCreate());
    WriteUserFile("fonts/block.fnt", BlockFont().Bytes());
    sound = new RecordingSoundManager();
    root = new ContainerWidget(UiRect{0, 0, 640, 480});
    log = new ControlLog();
    root->AddChild(log);
    RootWidget = root;
    FocusWidget = nullptr;
  }
  void TearDown() override {
    RootWidget = nullptr;
    FocusWidget = nullptr;
    LeftButtonDown = false;
    delete root;  // with the log
    delete sound;
    FontRegistryDestroy();
    delete clock;
    DisplayTest::TearDown();
  }

  // The control goes first, the log after it.
  template <typename T>
  T* Add(T* control) {
    root->children.remove(log);
    root->AddChild(control);
    root->children.push_back(log);
    return control;
  }

  void WriteUserFile(const std::string& relative, const std::vector<uint8_t>& bytes) {
    std::filesystem::path p = std::filesystem::path(user) / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  void WriteUserText(const std::string& relative, const std::string& text) {
    WriteUserFile(relative, std::vector<uint8_t>(text.begin(), text.end()));
  }
  // An 8-bit top-down picture "images/<name>" with the given rows.
  void WriteImage(const std::string& name, const std::vector<std::vector<uint8_t>>& rows) {
    const int32_t w = int32_t(rows[0].size());
    const int32_t pitch = (w + 3) & ~3;
    std::vector<uint8_t> data;
    for (const auto& row : rows) {
      data.insert(data.end(), row.begin(), row.end());
      data.resize(data.size() + size_t(pitch - w), 0);
    }
    WriteUserFile("images/" + name, BuildBmp({.width = w, .height = -int32_t(rows.size())}, data));
  }
  // A w x h picture of one colour.
  void WriteSolid(const std::string& name, int w, int h, uint8_t colour) {
    WriteImage(name, std::vector<std::vector<uint8_t>>(size_t(h), std::vector<uint8_t>(size_t(w), colour)));
  }

  static void Hook(uint32_t message, uint32_t wparam, int32_t lparam) {
    int32_t result = 0;
    WindowMessageHook(nullptr, message, wparam, lparam, &result);
  }
  static void Move(int x, int y) { Hook(WM_MOUSEMOVE, 0, MessagePoint(x, y)); }
  static void Press(int x, int y) { Hook(WM_LBUTTONDOWN, 0, MessagePoint(x, y)); }
  static void Release(int x, int y) { Hook(WM_LBUTTONUP, 0, MessagePoint(x, y)); }
  static void Type(char c) { Hook(WM_CHAR, uint8_t(c), 1); }
  static void Send(int32_t id, intptr_t param = 0) { WidgetMessage{id, param, nullptr, nullptr}.Send(); }

  // Ids of the logged messages, in order.
  std::vector<int32_t> Ids() const {
    std::vector<int32_t> out;
    for (const auto& s : log->seen) out.push_back(s.first);
    return out;
  }

  // Diagnostics written while `act` runs.
  template <typename F>
  static std::string Diagnostics(F act) {
    const bool verbose = sys_is_verbose();
    sys_set_verbose(true);
    testing::internal::CaptureStderr();
    act();
    std::string said = testing::internal::GetCapturedStderr();
    sys_set_verbose(verbose);
    return said;
  }
};

// FNV-1a over a canvas's rows: the golden value of a drawing.
inline uint32_t CanvasHash(const TestCanvas& c) {
  uint32_t h = 2166136261u;
  for (int y = 0; y < c.surface.height; ++y)
    for (uint8_t v : c.Row(y)) h = (h ^ v) * 16777619u;
  return h;
}
