// Assembly-view tests: the demo catalogue, the display with the 3D back
// ends (the view draws and reads pixels back), a recording sound manager, a
// root that records messages, a hand-moved services clock, pointer input
// delivered as the window hook would, and a check of the design tree.
#pragma once
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "g3d/camera.h"
#include "g3d/library.h"
#include "g3d/ray_cast.h"
#include "game/assembly_view.h"
#include "game/catalogue_grid.h"
#include "game/design_views.h"
#include "gui/display_manager.h"
#include "gui/input_state.h"
#include "media/recording_sound_manager.h"
#include "part_fixture.h"
#include "raster/depth/drivers.h"
#include "raster/direct/drivers.h"
#include "raster/spanbuf/spanbuf.h"

struct SentMessage {
  int32_t id;
  intptr_t param;
  void* data;
};

// A root that records what reaches it and passes it on to its children.
class MessageLog : public ContainerWidget {
 public:
  std::vector<SentMessage> sent;
  MessageLog() : ContainerWidget(UiRect{0, 0, 640, 480}) {}
  bool HandleMessage(WidgetMessage* message) override {
    sent.push_back({message->id, message->param, message->data});
    return ContainerWidget::HandleMessage(message);
  }
  int Count(int32_t id) const {
    int n = 0;
    for (const SentMessage& m : sent) n += m.id == id;
    return n;
  }
};

class AssemblyTest : public PartTest {
 protected:
  static inline uint32_t ticks = 0;
  static uint32_t Ticks() { return ticks; }
  static constexpr UiRect kView = {0, 0, 640, 400};
  static constexpr UiRect kTrash = {0, 340, 80, 400};

  RecordingSoundManager* sounds = nullptr;
  MessageLog* root = nullptr;
  DesignAssemblyView* view = nullptr;

  void SetUp() override {
    static bool registered = false;
    if (!registered) {
      registered = true;
      g3d_install_startup_hook();
      rast_direct_register();
      sbuf_register();
      rast_depth_register();
    }
    PartTest::SetUp();
    host.Ticks = Ticks;
    host.TicksPerSecond = 1000;
    ticks = 10000;
    g3d_init(&host);
    ASSERT_TRUE(DisplayInit(DisplaySettings{}));
    ASSERT_NE(BackBufferSurface, nullptr);
    sounds = new RecordingSoundManager();
    root = new MessageLog();
    RootWidget = root;
    FocusWidget = nullptr;
    PointerPosition = {320, 200};
  }
  void TearDown() override {
    RootWidget = nullptr;
    FocusWidget = nullptr;
    delete root;
    gDesign.list.Clear();
    delete sounds;
    TheSoundManager = nullptr;
    DisplayShutdown();
    PartTest::TearDown();
  }

  // The view over the demo catalogue at the workshop's reset angles.
  void MakeView() {
    LoadDemo();
    view = new DesignAssemblyView(kView, kTrash, "");
    root->AddChild(view);
    Send(kMsgDesignEmptied);
    root->sent.clear();
  }
  static bool Send(int32_t id, intptr_t param = 0) {
    WidgetMessage m = {id, param, nullptr, nullptr};
    return m.Send();
  }
  static Widget* Receiver() { return FocusWidget ? FocusWidget : RootWidget; }
  static void Move(Point p) {
    PointerPosition = p;
    Receiver()->OnMouseMove(p.x, p.y);
  }
  static void Press(Point p) {
    Move(p);
    Receiver()->OnMouseDown(p.x, p.y);
  }
  static void Release(Point p) {
    PointerPosition = p;
    Receiver()->OnMouseUp(p.x, p.y);
  }
  void Click(Point p) {
    Press(p);
    Release(p);
  }

  // Every tree placed, the view's camera current at its placement.
  void Place() {
    for (Part* p : gDesign.list.parts)
      if (!p->plug.attached) p->PlaceTree();
    g3d_camera_make_current(&view->camera);
    g3d_camera_set_view(&view->placement);
  }
  Point Project(const Part* part, const PartJoint* joint) {
    Place();
    Vec3 at;
    part->GetSocketPosition(joint, &at);
    float x, y;
    view->WorldToScreen(&x, &y, at);
    return {int16_t(std::lround(x)), int16_t(std::lround(y))};
  }
  // A free socket of one of the categories on the part, or null.
  static PartJoint* FreeSocket(Part* part, std::vector<int32_t> categories) {
    for (int32_t s = 0; s < part->socketCount; ++s)
      for (int32_t c : categories)
        if (!part->sockets[s].attached && part->sockets[s].category == c) return &part->sockets[s];
    return nullptr;
  }
  // A new part of the type from the catalogue, following the pointer.
  Part* Choose(const char* type_name) {
    PartType* type = FindPartType(type_name);
    EXPECT_NE(type, nullptr) << type_name;
    WidgetMessage m = {kMsgTypeChosen, reinterpret_cast<intptr_t>(type), nullptr, nullptr};
    m.Send();
    EXPECT_NE(view->held, nullptr);
    return view->held;
  }
  // Moves the pointer until the held part's plug lies over the point, then
  // clicks there: the catalogue part drops.
  void DropPlugAt(Point target) {
    Point p = target;
    Move(p);
    for (int i = 0; i < 4; ++i) {
      const Point plug = Project(view->held, &view->held->plug);
      p = {int16_t(p.x + target.x - plug.x), int16_t(p.y + target.y - plug.y)};
      Move(p);
    }
    Press(p);
    Release(p);
  }
  // A new part of the type dropped with its plug over the parent's first free
  // socket of one of the categories.
  Part* SnapOn(const char* type_name, Part* parent, std::vector<int32_t> categories) {
    PartJoint* socket = FreeSocket(parent, categories);
    EXPECT_NE(socket, nullptr) << type_name;
    Part* part = Choose(type_name);
    if (socket) DropPlugAt(Project(parent, socket));
    return part;
  }
  // The point of the view nearest the middle of those where PickPart answers
  // the part (with `lowest`, the lowest of them), or {-1, -1}.
  Point PointOn(Part* part, bool lowest = false) {
    Place();
    RayHit hit;
    std::vector<Point> on;
    for (int16_t y = kView.top + 4; y < kView.bottom; y += 4)
      for (int16_t x = kView.left + 4; x < kView.right; x += 4)
        if (view->PickPart({x, y}, &hit) == part) on.push_back({x, y});
    if (on.empty()) return {-1, -1};
    if (lowest) return on.back();
    double mx = 0, my = 0;
    for (Point p : on) mx += p.x, my += p.y;
    mx /= double(on.size());
    my /= double(on.size());
    Point best = on[0];
    for (Point p : on)
      if (std::hypot(p.x - mx, p.y - my) < std::hypot(best.x - mx, best.y - my)) best = p;
    return best;
  }
  Part* PlaceRoot(const char* type_name) {
    Part* r = Choose(type_name);
    Click({320, 200});
    return r;
  }

  std::vector<std::string> Sounds() const { return sounds->Names("PlayFromStart"); }
  std::vector<std::string> Played() const { return sounds->Names("Play"); }

  // The design is a forest whose one category-5 part is a top: every part
  // reached once from the tops, every link both ways, nothing outside the
  // list. `whole`: the root is the only top.
  static void CheckTree(const std::string& step, bool whole = true) {
    SCOPED_TRACE(step);
    const std::vector<Part*>& parts = gDesign.list.parts;
    std::map<const Part*, int> reached;
    int roots = 0, tops = 0;
    auto in_list = [&](const Part* p) { return std::find(parts.begin(), parts.end(), p) != parts.end(); };
    for (Part* p : parts) {
      if (p->type->category == kCategoryRoot) {
        ++roots;
        EXPECT_EQ(p->plug.attached, nullptr);
      }
      for (int32_t s = 0; s < p->socketCount; ++s) {
        const PartJoint& j = p->sockets[s];
        if (!j.attached) {
          EXPECT_EQ(j.counterpart, nullptr);
          continue;
        }
        EXPECT_TRUE(in_list(j.attached));
        EXPECT_EQ(j.counterpart, &j.attached->plug);
        EXPECT_EQ(j.attached->plug.attached, p);
        EXPECT_EQ(j.attached->plug.counterpart, &j);
        EXPECT_EQ(j.category, j.attached->plug.category);
      }
      if (p->plug.attached) {
        EXPECT_TRUE(in_list(p->plug.attached));
        EXPECT_EQ(p->plug.attached->SocketOf(p), p->plug.counterpart);
      } else {
        ++tops;
      }
    }
    std::vector<const Part*> stack;
    for (Part* p : parts)
      if (!p->plug.attached) stack.push_back(p);
    while (!stack.empty()) {
      const Part* p = stack.back();
      stack.pop_back();
      if (++reached[p] > 1) continue;  // a cycle or a shared child: counted, not walked again
      for (int32_t s = 0; s < p->socketCount; ++s)
        if (p->sockets[s].attached) stack.push_back(p->sockets[s].attached);
    }
    for (Part* p : parts) EXPECT_EQ(reached[p], 1) << p->type->name.text;
    if (!parts.empty()) EXPECT_EQ(roots, 1);
    if (whole && !parts.empty()) EXPECT_EQ(tops, 1);
  }
};
