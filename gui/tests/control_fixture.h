// The controls under test, over the screens' fixture (the file layer, the
// block font, the scene manager, a recording sound manager, the hand-moved
// clock, input through the window-message hook): a root container holding
// them and a message log, pictures written into the scratch user folder.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "gui/widget.h"
#include "platform/debug_trace.h"
#include "screen_fixture.h"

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

class ControlTest : public ScreenTest {
 protected:
  ContainerWidget* root = nullptr;
  ControlLog* log = nullptr;

  void SetUp() override {
    ScreenTest::SetUp();
    root = new ContainerWidget(UiRect{0, 0, 640, 480});
    log = new ControlLog();
    root->AddChild(log);
    RootWidget = root;
  }
  void TearDown() override {
    RootWidget = nullptr;
    FocusWidget = nullptr;
    delete root;  // with the log
    ScreenTest::TearDown();
  }

  // The control goes first, the log after it.
  template <typename T>
  T* Add(T* control) {
    root->children.remove(log);
    root->AddChild(control);
    root->children.push_back(log);
    return control;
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
