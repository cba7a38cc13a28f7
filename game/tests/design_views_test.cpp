// The 3D views: the orbit camera and its messages, fitting designs, previews,
// the showcase's timing and the zoom frame.
#include <cmath>
#include <vector>

#include "game/design_file.h"
#include "game/design_views.h"
#include "game/front_screen_slots.h"
#include "gui/screen_hooks.h"
#include "platform/text_reader.h"
#include "game/random_design.h"
#include "gui/input_state.h"
#include "part_fixture.h"
#include "platform/random.h"

namespace {

// A root that records what reaches it and passes it on to its children.
class RecordingRoot : public ContainerWidget {
 public:
  std::vector<int32_t> ids;
  Vec3 lastTarget = {};
  RecordingRoot() : ContainerWidget(UiRect{0, 0, 640, 480}) {}
  bool HandleMessage(WidgetMessage* message) override {
    ids.push_back(message->id);
    // The parameter holds the address of the sender's vector. Copying the value lets a test look
    // at it after the send is over.
    if (message->id == kMsgViewTarget) lastTarget = *reinterpret_cast<const Vec3*>(message->param);
    return ContainerWidget::HandleMessage(message);
  }
};

class ViewTest : public PartTest {
 protected:
  // LoadDesignFile is a global function pointer that a test may replace. It is put back in
  // TearDown, so a replacement doesn't reach the next test.
  LoadDesignFileFn saved_loader = nullptr;
  void SetUp() override {
    PartTest::SetUp();
    saved_loader = LoadDesignFile;
  }
  void TearDown() override {
    // The tests keep their root in a local variable, which is already gone when TearDown runs, so
    // the global must not go on pointing at it.
    RootWidget = nullptr;
    LoadDesignFile = saved_loader;
    gDesign.list.Clear();
    PartTest::TearDown();
  }
  static float Distance(const Vec3& a, const Vec3& b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
  }
  static bool Send(int32_t id, intptr_t param) {
    WidgetMessage m = {id, param, nullptr, nullptr};
    return m.Send();
  }
};

constexpr UiRect kViewRect = {100, 50, 420, 290};

TEST_F(ViewTest, OrbitCameraSitsOnTheSphereAndLooksAtTheTarget) {
  OrbitViewWidget view(kViewRect, true);
  const Vec3& eye = view.placement.translation;
  EXPECT_NEAR(eye.x, 0.0f, 1e-4f);
  EXPECT_NEAR(eye.y, view.distance, 1e-4f);
  EXPECT_NEAR(eye.z, 0.0f, 1e-4f);
  // The y row is the viewing direction. From an eye at (0, distance, 0) the origin lies toward
  // negative y, hence -1.
  EXPECT_NEAR(view.placement.y_row.y, -1.0f, 1e-5f);
  EXPECT_GT(view.distance, 0.0f);

  const Vec3 target = {1.0f, 2.0f, 3.0f};
  WidgetMessage m = {kMsgViewTarget, reinterpret_cast<intptr_t>(&target), nullptr, nullptr};
  view.HandleMessage(&m);
  for (const auto& [pitch, heading] : std::vector<std::pair<float, float>>{{0, 180}, {30, 45}, {-60, 300}}) {
    view.SetAngles(pitch, heading);
    // Turning the view moves the eye around the target but leaves its distance as it was.
    EXPECT_NEAR(Distance(view.placement.translation, target), view.distance, 1e-3f);
    // The forward row points from the eye to the target.
    const Vec3& f = view.placement.y_row;
    const Vec3& e = view.placement.translation;
    // Going the full distance along the row must end on the target, so the row needs unit length
    // as well as the right direction.
    EXPECT_NEAR(e.x + f.x * view.distance, target.x, 1e-3f);
    EXPECT_NEAR(e.y + f.y * view.distance, target.y, 1e-3f);
    EXPECT_NEAR(e.z + f.z * view.distance, target.z, 1e-3f);
  }
}

TEST_F(ViewTest, ViewMessagesReachEveryViewAndReportNotHandled) {
  RecordingRoot root;
  RootWidget = &root;
  auto* a = new OrbitViewWidget(kViewRect, true);
  auto* b = new OrbitViewWidget(UiRect{0, 300, 200, 480}, false);
  root.AddChild(a);
  root.AddChild(b);
  // False means not handled. Both views take each value, as the loop below checks, without
  // claiming the message.
  EXPECT_FALSE(Send(kMsgViewHeading, 135));
  EXPECT_FALSE(Send(kMsgViewPitch, 340));
  EXPECT_FALSE(Send(kMsgViewAngle, 4100));
  const Vec3 target = {0.5f, -1.0f, 0.25f};
  EXPECT_FALSE(Send(kMsgViewTarget, reinterpret_cast<intptr_t>(&target)));
  for (OrbitViewWidget* v : {a, b}) {
    EXPECT_EQ(v->heading, 135.0f);
    EXPECT_EQ(v->pitch, 340.0f);
    // The angle message counts in hundredths: 4100 gives 41.0, and 3000 further down gives 30.0.
    EXPECT_FLOAT_EQ(v->camera.fov, 41.0f);
    EXPECT_EQ(v->target.x, 0.5f);
    EXPECT_EQ(v->target.z, 0.25f);
  }
  // The same angle again changes nothing; a moved view takes its new rectangle.
  b->MoveBy(10, -20);
  EXPECT_FALSE(Send(kMsgViewAngle, 3000));
  // The rectangle began at (0, 300), so the move gives 0 + 10 and 300 - 20. The viewport is
  // checked after the angle message has been taken.
  EXPECT_EQ(b->viewport.left, 10);
  EXPECT_EQ(b->viewport.top, 280);
  EXPECT_FLOAT_EQ(b->camera.fov, 30.0f);
}

TEST_F(ViewTest, LightsOfIntensityZeroAreNotRegistered) {
  for (bool follow : {false, true}) {
    OrbitViewWidget view(kViewRect, follow);
    EXPECT_EQ(view.camera.light_count, 2u) << follow;
    // The fourth argument is the intensity. The count goes from 2 to 1 to 0 as both lights are set
    // to zero, and 0.5 brings light A back, so a light may leave and return.
    view.SetLightB(0, 0, 1, 0.0f, 2);
    EXPECT_EQ(view.camera.light_count, 1u) << follow;
    view.SetLightA(0, 0, 1, 0.0f, 2);
    EXPECT_EQ(view.camera.light_count, 0u) << follow;
    view.SetLightA(0, 1, 0, 0.5f, 2);
    EXPECT_EQ(view.camera.light_count, 1u) << follow;
  }
  // Following lights keep their place relative to the camera.
  OrbitViewWidget view(kViewRect, true);
  view.SetAngles(0, 90);
  Vec3 expected;
  // The light's vector is relative to the camera, and the placement carries it into the world.
  // After the turn, the registered position must match the new placement, not the one from the
  // constructor.
  g3d_matrix_transform_point(&expected, &view.lightAVector, &view.placement);
  EXPECT_NEAR(Distance(view.camera.light_positions[0], expected), 0.0f, 1e-4f);
}

TEST_F(ViewTest, FittedDemoDesignsLieInsideTheResetView) {
  LoadDemo();
  RecordingRoot root;
  RootWidget = &root;
  auto* view = new DesignView(kViewRect);
  root.AddChild(view);
  for (int32_t kind : {1, 2}) {
    for (uint32_t seed = 1; seed <= 6; ++seed) {
      gDesign.list.Clear();
      sys_srand(seed);
      RandomDesign(kind, &gDesign.list);
      ASSERT_GT(gDesign.list.Count(), 0);
      Part* root_part = gDesign.list.Root();
      ASSERT_NE(root_part, nullptr);
      // The tree is placed before the view is told of the change and before the bounds are
      // gathered.
      root_part->PlaceTree();
      // Each design starts from the same angles and opening, so nothing from the last fit affects
      // the result. The change message comes last, when these are set.
      Send(kMsgViewPitch, 340);
      Send(kMsgViewHeading, 135);
      Send(kMsgViewAngle, 4100);
      Send(kMsgDesignChanged, 0);
      // The box starts inside out, near the ends of the float range, so the first part replaces
      // both corners.
      Vec3 lo = {3.4e38f, 3.4e38f, 3.4e38f}, hi = {-3.4e38f, -3.4e38f, -3.4e38f};
      for (Part* p : gDesign.list.parts) p->AccumulateBounds(&lo, &hi);
      for (int c = 0; c < 8; ++c) {
        // The three bits of c pick the corner: c = 5 has bits 1 and 4 set and gives hi.x, lo.y,
        // hi.z.
        const Vec3 corner = {c & 1 ? hi.x : lo.x, c & 2 ? hi.y : lo.y, c & 4 ? hi.z : lo.z};
        float x, y;
        view->WorldToScreen(&x, &y, corner);
        // The left and top edges belong to the view and the right and bottom ones don't, hence the
        // mix of GE and LT.
        EXPECT_GE(x, kViewRect.left) << kind << " " << seed << " " << c;
        EXPECT_LT(x, kViewRect.right) << kind << " " << seed << " " << c;
        EXPECT_GE(y, kViewRect.top) << kind << " " << seed << " " << c;
        EXPECT_LT(y, kViewRect.bottom) << kind << " " << seed << " " << c;
      }
    }
  }
}

TEST_F(ViewTest, AnEmptyListKeepsTheCamera) {
  DesignView view(kViewRect);
  const Vec3 target = {0.25f, 0.5f, -0.5f};
  view.target = target;
  view.distance = 7.5f;
  // An empty list has no extent to fit, so distance and target must stay and the eye must remain a
  // finite point.
  view.FitCamera();
  EXPECT_EQ(view.distance, 7.5f);
  EXPECT_EQ(view.target.x, target.x);
  EXPECT_EQ(view.target.z, target.z);
  EXPECT_TRUE(std::isfinite(view.placement.translation.y));
}

TEST_F(ViewTest, PreviewLoadsAFileOnceAndIsAdopted) {
  LoadDemo();
  // The replacement loader is a plain function pointer, so its lambda can't capture locals and
  // counts in statics. These outlive the test and are reset by hand for a repeated run.
  static int loads;
  static std::vector<std::string> names;
  loads = 0;
  names.clear();
  LoadDesignFile = [](const char* name, TextString*, PartList* list) {
    ++loads;
    names.push_back(name);
    PartType* type = FindPartType("hull_scout");
    if (type)
      if (Part* part = type->CreatePart()) list->Append(part);
    return type != nullptr;
  };
  Make("hull_hauler");
  for (Part* p : list.parts) gDesign.list.Append(p);
  // Clearing the vector itself drops the pointers without freeing the parts, which the global
  // design now holds.
  list.parts.clear();
  DesignView view(kViewRect);
  // Without a preview the view shows the global design. Once a file is previewed it shows its own
  // parts.
  EXPECT_EQ(&view.ShownList(), &gDesign.list);
  WidgetMessage preview = {kMsgPreviewFile, reinterpret_cast<intptr_t>("one.des"), nullptr, nullptr};
  view.HandleMessage(&preview);
  // The same name a second time must not load again, so the count stays at 1.
  view.HandleMessage(&preview);
  EXPECT_EQ(loads, 1);
  ASSERT_EQ(view.ownParts.Count(), 1);
  EXPECT_EQ(&view.ShownList(), &view.ownParts);
  Part* previewed = view.ownParts.parts[0];
  WidgetMessage adopt = {kMsgAdoptPreview, 0, nullptr, nullptr};
  view.HandleMessage(&adopt);
  EXPECT_EQ(view.ownParts.Count(), 0);
  ASSERT_EQ(gDesign.list.Count(), 1);
  // Adopting hands over the very same Part object. It replaces the earlier design rather than
  // joining it, so the count is 1.
  EXPECT_EQ(gDesign.list.parts[0], previewed);
  // A null name empties the preview; the next name loads again.
  WidgetMessage none = {kMsgPreviewFile, 0, nullptr, nullptr};
  view.HandleMessage(&none);
  EXPECT_TRUE(view.previewName.empty());
  preview.param = reinterpret_cast<intptr_t>("two.des");
  view.HandleMessage(&preview);
  EXPECT_EQ(loads, 2);
  EXPECT_EQ(names.back(), "two.des");
}

TEST_F(ViewTest, ShowcaseSwitchesAfterTwelveSecondsAndCarriesTheRemainder) {
  LoadDemo();
  // Fixes the random choices, so the run can be repeated.
  sys_srand(7);
  DesignShowcase showcase(kViewRect);
  EXPECT_FLOAT_EQ(showcase.shownTimeLeft, 12.0f);
  EXPECT_EQ(showcase.ownParts.Count(), showcase.designs[showcase.shownIndex].Count());
  showcase.Update(5.0f);
  EXPECT_FLOAT_EQ(showcase.shownTimeLeft, 7.0f);
  showcase.Update(6.5f);
  EXPECT_FLOAT_EQ(showcase.shownTimeLeft, 0.5f);
  // A long frame: 0.5 s end the shown design, the other 2.5 s count on the next.
  showcase.Update(3.0f);
  EXPECT_FLOAT_EQ(showcase.shownTimeLeft, 9.5f);
  EXPECT_EQ(showcase.ownParts.Count(), showcase.designs[showcase.shownIndex].Count());
  // The shown parts must be other objects than those of the stored design, so either list can be
  // changed or emptied without touching the other.
  for (Part* p : showcase.ownParts.parts)
    EXPECT_NE(std::find(showcase.designs[showcase.shownIndex].parts.begin(),
                        showcase.designs[showcase.shownIndex].parts.end(), p),
              showcase.designs[showcase.shownIndex].parts.end());
}

TEST_F(ViewTest, ZoomFrameStaysInsideAndMovesTheTargetOnThePlane) {
  RecordingRoot root;
  RootWidget = &root;
  const UiRect r = {400, 300, 600, 450};
  // At a hundredth per unit, 0 and 20000 would mean 0 and 200, both outside the range 1 to 170
  // that startAngle must keep.
  for (int32_t zoom : {0, 1000, 4100, 20000}) {
    auto* zoom_view = new DesignZoomView(r, zoom);
    root.children.clear();
    root.AddChild(zoom_view);
    EXPECT_GE(zoom_view->startAngle, 1.0f) << zoom;
    EXPECT_LE(zoom_view->startAngle, 170.0f) << zoom;
    for (int32_t angle : {0, 2000, 4100}) {
      WidgetMessage m = {kMsgViewAngle, angle, nullptr, nullptr};
      EXPECT_FALSE(zoom_view->HandleMessage(&m));
      // The first corner, the last pixel inside the half-open rectangle, a far point, the centre
      // and a point just outside. The frame has to stay inside for each of them.
      for (Point p : {Point{400, 300}, Point{599, 449}, Point{0, 0}, Point{500, 375}, Point{610, 460}}) {
        // Emptied before each pan, so an id found afterwards comes from this one. A pan may also
        // send nothing, and then there is no hit to check.
        root.ids.clear();
        zoom_view->Pan(p, true);
        const UiRect frame = zoom_view->FrameAround(zoom_view->frameCentre);
        EXPECT_GE(frame.left, r.left) << zoom << " " << angle;
        EXPECT_GE(frame.top, r.top) << zoom << " " << angle;
        EXPECT_LE(frame.right, r.right) << zoom << " " << angle;
        EXPECT_LE(frame.bottom, r.bottom) << zoom << " " << angle;
        if (!root.ids.empty()) {
          EXPECT_EQ(root.ids.back(), kMsgViewTarget);
          // The hit lies on the plane through the origin facing the camera.
          const Vec3& f = zoom_view->placement.y_row;
          const Vec3& t = root.lastTarget;
          // A point on a plane through the origin has a zero dot product with the plane's normal,
          // here the viewing direction.
          EXPECT_NEAR(t.x * f.x + t.y * f.y + t.z * f.z, 0.0f, 1e-3f);
        }
      }
    }
    // The list of children is emptied right after the delete, so the root keeps no pointer to the
    // freed view.
    delete zoom_view;
    root.children.clear();
  }
  // Dragging from the middle to a corner sends the target once the centre moves.
  auto* zoom_view = new DesignZoomView(r, 4100);
  root.AddChild(zoom_view);
  // An angle well below the starting 4100 makes the frame smaller than the view, which gives its
  // centre room to move.
  WidgetMessage narrow = {kMsgViewAngle, 1000, nullptr, nullptr};
  zoom_view->HandleMessage(&narrow);
  root.ids.clear();
  EXPECT_TRUE(zoom_view->OnMouseDown(560, 420));
  EXPECT_EQ(FocusWidget, zoom_view);
  EXPECT_NE(std::find(root.ids.begin(), root.ids.end(), kMsgViewTarget), root.ids.end());
  EXPECT_TRUE(zoom_view->OnMouseUp(560, 420));
  EXPECT_EQ(FocusWidget, nullptr);
}

TEST_F(ViewTest, TheDesignViewKeywordMakesAFittedView) {
  // Installs the builder that is looked up in WidgetBuilders below, so it has to come first.
  FrontInstallScreenSlots();
  WriteFile("views.scr", "design_view 10 20 330 260\n");
  TextReader reader;
  reader.Open("views.scr");
  ASSERT_TRUE(reader.NextLine());
  // The keyword is taken here, leaving the builder to read the four numbers that follow it.
  EXPECT_STREQ(reader.NextToken(), "design_view");
  Widget* made = WidgetBuilders[kWidgetDesignView](&reader, nullptr);
  auto* view = dynamic_cast<DesignView*>(made);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->rect, (UiRect{10, 20, 330, 260}));
  // The viewport's right edge is the last column inside, while the rectangle's is one past it: 330
  // - 1 = 329.
  EXPECT_EQ(view->viewport.right, 329);
  delete made;
}

}  // namespace
