// The design assembly view under scripted pointer input, with the design
// tree checked after every step.
#include "assembly_fixture.h"

namespace {

constexpr Point kAway = {600, 40};
constexpr Point kOutside = {320, 450};

bool SentWithParam(const MessageLog& log, int32_t id, const void* param) {
  for (const SentMessage& m : log.sent)
    if (m.id == id && m.param == reinterpret_cast<intptr_t>(param)) return true;
  return false;
}

TEST_F(AssemblyTest, CataloguePartsSnapOntoFittingSocketsOnBothSides) {
  MakeView();
  Part* hull = PlaceRoot("hull_scout");
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"part_drop.wav"}));
  EXPECT_EQ(view->held, nullptr);
  EXPECT_EQ(FocusWidget, nullptr);
  CheckTree("root");

  Part* right = Choose("wheel_outrigger");
  EXPECT_EQ(FocusWidget, view);
  EXPECT_TRUE(SentWithParam(*root, kMsgTypeHovered, right->type));
  PartJoint* side3 = FreeSocket(hull, {3});
  ASSERT_NE(side3, nullptr);
  DropPlugAt(Project(hull, side3));
  EXPECT_EQ(right->plug.attached, hull);
  EXPECT_EQ(side3->attached, right);
  EXPECT_EQ(right->mirrored, 0);
  EXPECT_EQ(Sounds().back(), "part_snap.wav");
  CheckTree("wheel into the category-3 socket");

  // The same type goes into the category-1 socket as its mirror image.
  Part* left = Choose("wheel_outrigger");
  PartJoint* side1 = FreeSocket(hull, {1});
  ASSERT_NE(side1, nullptr);
  DropPlugAt(Project(hull, side1));
  EXPECT_EQ(left->plug.attached, hull);
  EXPECT_EQ(left->mirrored, 1);
  EXPECT_EQ(left->plug.category, 1);
  EXPECT_EQ(Sounds().back(), "part_snap.wav");
  CheckTree("wheel into the category-1 socket");

  // Three deep: a leg under the mirrored wheel.
  Part* leg = Choose("leg_short");
  PartJoint* foot = FreeSocket(left, {2, 4});
  ASSERT_NE(foot, nullptr);
  DropPlugAt(Project(left, foot));
  EXPECT_EQ(leg->plug.attached, left);
  CheckTree("leg under the wheel");

  // A cabin dropped over the other wheel's leg socket does not fit: it stays
  // where it fell, with the no-fit sound.
  Part* cabin = SnapOn("cabin_box", right, {4});
  EXPECT_EQ(cabin->plug.attached, nullptr);
  EXPECT_EQ(Sounds().back(), "part_nofit.wav");
  CheckTree("cabin left loose", false);
  EXPECT_EQ(root->Count(kMsgPartAdded), 5);
}

TEST_F(AssemblyTest, ADropOutsideOrOnTheTrashRemovesTheSubtree) {
  MakeView();
  Part* hull = PlaceRoot("hull_scout");
  Part* wheel = SnapOn("wheel_outrigger", hull, {3});
  Part* leg = SnapOn("leg_short", wheel, {4});
  ASSERT_EQ(gDesign.list.Count(), 3);
  CheckTree("built");

  const Point on_wheel = PointOn(wheel);
  ASSERT_GE(on_wheel.x, 0);
  Press(on_wheel);
  EXPECT_EQ(view->held, wheel);
  EXPECT_EQ(wheel->plug.attached, nullptr);
  EXPECT_EQ(Played().back(), "part_detach.wav");
  CheckTree("wheel lifted", false);
  Move(kOutside);
  root->sent.clear();
  Release(kOutside);
  EXPECT_EQ(gDesign.list.Count(), 1);
  EXPECT_TRUE(SentWithParam(*root, kMsgPartRemoved, wheel));
  EXPECT_TRUE(SentWithParam(*root, kMsgPartRemoved, leg));
  EXPECT_EQ(root->Count(kMsgDesignEmptied), 0);
  EXPECT_EQ(Sounds().back(), "part_remove.wav");
  EXPECT_EQ(view->held, nullptr);
  CheckTree("wheel and leg gone");

  // Over the trash: the trash sound on entering, then the part is removed.
  Choose("wheel_small");
  const Point trash = {40, 370};
  Move(trash);
  EXPECT_EQ(view->overTrash, 1);
  EXPECT_EQ(Played().back(), "part_trash.wav");
  Click(trash);
  EXPECT_EQ(gDesign.list.Count(), 1);
  EXPECT_EQ(Sounds().back(), "part_remove.wav");
  CheckTree("trashed");

  // The last part gone: the design is empty and the view resets.
  Press(PointOn(hull));
  Move(kOutside);
  root->sent.clear();
  Release(kOutside);
  EXPECT_EQ(gDesign.list.Count(), 0);
  EXPECT_EQ(root->Count(kMsgDesignEmptied), 1);
  EXPECT_EQ(view->camera.fov, 41.0f);
}

TEST_F(AssemblyTest, SupplyFillsOnlyAContainerWithRoom) {
  MakeView();
  Part* hull = PlaceRoot("hull_scout");
  const Point on_hull = PointOn(hull);
  ASSERT_GE(on_hull.x, 0);
  // No container: the supply is simply removed.
  Choose("pod_cargo");
  Click(on_hull);
  EXPECT_EQ(gDesign.list.Count(), 1);
  EXPECT_EQ(Sounds().back(), "part_drop.wav");

  Part* tank = SnapOn("tank_small", hull, {6});
  ASSERT_EQ(tank->plug.attached, hull);
  CheckTree("tank");
  // A kind-one root hands the supply to its tank: 40 of 50, then 40 does
  // not fit in the 10 left, 10 does.
  const struct {
    const char* supply;
    uint16_t amount;
    const char* sound;
  } steps[] = {{"pod_cargo", 40, "part_fill.wav"}, {"pod_cargo", 40, "part_drop.wav"},
               {"pod_spares", 50, "part_fill.wav"}, {"pod_spares", 50, "part_drop.wav"}};
  for (const auto& step : steps) {
    root->sent.clear();
    Choose(step.supply);
    Click(PointOn(hull).x >= 0 ? PointOn(hull) : on_hull);
    EXPECT_EQ(tank->amount, step.amount) << step.supply;
    EXPECT_EQ(hull->amount, 0);
    EXPECT_EQ(Sounds().back(), step.sound) << step.supply;
    EXPECT_EQ(root->Count(kMsgPartAdded), 1);
    EXPECT_EQ(gDesign.list.Count(), 2);
    CheckTree(step.supply);
  }
}

TEST_F(AssemblyTest, FindContainerEndsForAKindOneRootWithoutCapacity) {
  MakeView();
  Part* hull = PlaceRoot("hull_scout");
  Part* tank = SnapOn("tank_small", hull, {6});
  Part* wheel = SnapOn("wheel_small", hull, {3});
  CheckTree("built");
  EXPECT_EQ(DesignAssemblyView::FindContainer(wheel), tank);
  EXPECT_EQ(DesignAssemblyView::FindContainer(hull), tank);
  // A tank of kind two without capacity: the root asks it, it does not ask
  // the root back, and nobody answers.
  tank->type->kindMask = 2;
  const uint16_t capacity = tank->type->capacity;
  tank->type->capacity = 0;
  EXPECT_EQ(DesignAssemblyView::FindContainer(hull), nullptr);
  EXPECT_EQ(DesignAssemblyView::FindContainer(tank), nullptr);
  EXPECT_EQ(DesignAssemblyView::FindContainer(wheel), nullptr);
  Choose("pod_cargo");
  Click(PointOn(hull));
  EXPECT_EQ(Sounds().back(), "part_drop.wav");
  CheckTree("supply dropped");
  tank->type->capacity = capacity;
  EXPECT_EQ(DesignAssemblyView::FindContainer(hull), tank);
  EXPECT_EQ(DesignAssemblyView::FindContainer(nullptr), nullptr);
}

TEST_F(AssemblyTest, ATankPickCarriesItsParentARootPickLeavesItsTanks) {
  MakeView();
  Part* hull = PlaceRoot("hull_scout");
  Part* tank = SnapOn("tank_small", hull, {6});
  Part* wheel = SnapOn("wheel_small", hull, {3});
  CheckTree("built");

  const Point on_tank = PointOn(tank);
  ASSERT_GE(on_tank.x, 0);
  root->sent.clear();
  Press(on_tank);
  EXPECT_EQ(view->held, hull);
  EXPECT_EQ(tank->plug.attached, hull);
  EXPECT_TRUE(SentWithParam(*root, kMsgTypeHovered, tank->type));
  EXPECT_EQ(hull->instance.max_draw_mode, 2);
  EXPECT_EQ(tank->instance.max_draw_mode, 2);
  CheckTree("carried");
  Release(on_tank);
  EXPECT_EQ(view->held, nullptr);
  EXPECT_EQ(hull->instance.max_draw_mode, 4);
  CheckTree("put down");

  const Point on_hull = PointOn(hull);
  ASSERT_GE(on_hull.x, 0);
  const size_t played = Played().size();
  Press(on_hull);
  EXPECT_EQ(view->held, hull);
  EXPECT_EQ(tank->plug.attached, nullptr);
  EXPECT_EQ(wheel->plug.attached, hull);
  ASSERT_EQ(Played().size(), played + 1);
  EXPECT_EQ(Played().back(), "part_detach.wav");
  CheckTree("tank left behind", false);
  // Dropped where it was, the root takes the tank back into its socket.
  Release(on_hull);
  EXPECT_EQ(tank->plug.attached, hull);
  EXPECT_EQ(Sounds().back(), "part_snap.wav");
  CheckTree("tank taken back");
}

class AssemblyFixtureTest : public AssemblyTest {
 protected:
  // A side mount (category 3) with a tank socket, and a link (category 8)
  // whose own socket of category 7 lies beside its plug, so a held link finds
  // its child's socket under its own plug.
  void AddFixtureTypes() {
    WriteFile("mount.mdl", ModelText({{-1, false, 0, 0, 0, 0}, {0, true, 0, 0, 0, 0}, {1, false, 1, 0, 0, 0.5f}}, true));
    WriteFile("link.mdl", ModelText({{-1, false, 0, 0, 0, 0}, {0, true, 0, 0, 0, 0}, {1, false, 5, 0, 0, 0.01f}}, true));
    LoadText("part mount\ncategory wheel\nmodel mount.mdl mount.mdl\nend\n"
             "part link\ncategory arm\nmodel link.mdl link.mdl\nend\n",
             "fixture.prt");
  }
};

TEST_F(AssemblyFixtureTest, ACarriedParentThatIsAttachedIsDetachedFirst) {
  MakeView();
  AddFixtureTypes();
  Part* hull = PlaceRoot("hull_scout");
  Part* mount = SnapOn("mount", hull, {3});
  ASSERT_EQ(mount->plug.attached, hull);
  Part* tank = SnapOn("tank_small", mount, {6});
  ASSERT_EQ(tank->plug.attached, mount);
  CheckTree("built");

  const Point on_tank = PointOn(tank, true);
  ASSERT_GE(on_tank.x, 0);
  Press(on_tank);
  EXPECT_EQ(view->held, mount);
  EXPECT_EQ(mount->plug.attached, nullptr);
  EXPECT_EQ(FreeSocket(hull, {3}) != nullptr, true);
  EXPECT_EQ(Played().back(), "part_detach.wav");
  CheckTree("mount carried", false);
  // Carried to the other side, it attaches there once.
  const Point side1 = Project(hull, FreeSocket(hull, {1}));
  const Point plug = Project(mount, &mount->plug);
  Move({int16_t(on_tank.x + side1.x - plug.x), int16_t(on_tank.y + side1.y - plug.y)});
  ASSERT_TRUE(kView.Contains(PointerPosition));
  Release(PointerPosition);
  EXPECT_EQ(mount->plug.attached, hull);
  EXPECT_EQ(mount->plug.category, 1);
  EXPECT_EQ(tank->plug.attached, mount);
  CheckTree("mount on the other side");
}

TEST_F(AssemblyFixtureTest, AHeldPartNeverSnapsIntoItsOwnSubtree) {
  MakeView();
  AddFixtureTypes();
  Part* hull = PlaceRoot("hull_crawler");
  Part* first = SnapOn("link", hull, {8});
  ASSERT_EQ(first->plug.attached, hull);
  Part* second = SnapOn("link", first, {7});
  ASSERT_EQ(second->plug.attached, first);
  CheckTree("chain");

  // Lift the first link and drop it away from the root: the only free socket
  // near its plug is its child's.
  const Point on_first = PointOn(first);
  ASSERT_GE(on_first.x, 0);
  Press(on_first);
  ASSERT_EQ(view->held, first);
  Move(kAway);
  Release(kAway);
  EXPECT_EQ(first->plug.attached, nullptr);
  EXPECT_EQ(second->plug.attached, first);
  CheckTree("dropped loose", false);
}

TEST_F(AssemblyTest, PaintingRecoloursOnlyMaskIndicesAboveFour) {
  for (uint8_t index : {0, 3, 4, 5, 165}) {
    SCOPED_TRACE(int(index));
    // Every mask of the demo parts is this one index.
    for (const char* mask : {"part_hull_m.tex", "part_limb_m.tex", "part_trim_m.tex"}) {
      TexImage image{64, 64, {}};
      for (uint32_t k = 0; k < 4; ++k) image.levels.emplace_back(size_t(64 >> k) * (64 >> k), index);
      WriteBytes(mask, TextureSetBytes({image}));
    }
    MakeView();
    Part* hull = PlaceRoot("hull_scout");
    const Point on_hull = PointOn(hull);
    ASSERT_GE(on_hull.x, 0);
    Send(kMsgPaintColour, 3);
    EXPECT_EQ(view->colourMode, 1);
    EXPECT_EQ(view->paintColour, 111);
    root->sent.clear();
    const size_t played = Played().size();
    Click(on_hull);
    EXPECT_EQ(view->held, nullptr);
    EXPECT_TRUE(SentWithParam(*root, kMsgTypeHovered, hull->type));
    EXPECT_EQ(root->Count(kMsgDesignChanged), 1);
    if (index > 4) {
      EXPECT_EQ(hull->recolourings[0].from, index);
      EXPECT_EQ(hull->recolourings[0].to, 111);
      EXPECT_EQ(Played().size(), played + 1);
    } else {
      EXPECT_EQ(hull->recolourings[0].from, 0);
      EXPECT_EQ(Played().size(), played);
    }
    // Colour number 0 leaves colour mode: the next click picks the part up.
    Send(kMsgPaintColour, 0);
    EXPECT_EQ(view->colourMode, 0);
    Press(on_hull);
    EXPECT_EQ(view->held, hull);
    Release(on_hull);
    CheckTree("painted");
    root->children.clear();
    delete view;
    gDesign.list.Clear();
    PartCatalogueFree();
    TextureCacheDestroy();
  }
}

TEST_F(AssemblyTest, FittingSocketsBlinkEveryHalfSecond) {
  MakeView();
  Part* hull = PlaceRoot("hull_scout");
  // The 3D goes to the locked back buffer, the markers to a canvas of their own.
  Canvas back;
  ASSERT_TRUE(BackBufferSurface->LockCanvas(&back));
  MemorySurface surface(640, 480, 8);
  Canvas canvas;
  ASSERT_TRUE(surface.LockCanvas(&canvas));
  const Point side1 = Project(hull, FreeSocket(hull, {1}));
  const Point side3 = Project(hull, FreeSocket(hull, {3}));
  const Point seat = Project(hull, FreeSocket(hull, {0}));
  auto shown = [&](Point p) {
    std::fill(surface.pixels, surface.pixels + surface.pitch * 480, uint8_t(0xEE));
    view->Paint(&canvas, &kView);
    return canvas.pixels[p.y * canvas.pitch + p.x] != 0xEE;
  };
  // Nothing held: every free joint is drawn.
  for (Point p : {side1, side3, seat}) EXPECT_TRUE(shown(p));
  EXPECT_EQ(canvas.pixels[seat.y * canvas.pitch + seat.x], CategoryColours[0]);

  Choose("wheel_small");
  Move(kAway);
  EXPECT_EQ(view->blinkOn, 1);
  EXPECT_TRUE(shown(side1) && shown(side3));
  const struct {
    uint32_t advance;
    uint8_t on;
  } steps[] = {{500, 1}, {1, 0}, {400, 0}, {101, 1}, {501, 0}};
  for (const auto& step : steps) {
    ticks += step.advance;
    view->Update(0.0f);
    EXPECT_EQ(view->blinkOn, step.on) << step.advance;
    EXPECT_EQ(shown(side1), step.on != 0);
    EXPECT_EQ(shown(side3), step.on != 0);
    EXPECT_TRUE(shown(seat));
  }
  surface.Unlock();
  BackBufferSurface->Unlock();
}

TEST_F(AssemblyTest, MessagesSpinResetClearAndAnimate) {
  MakeView();
  Part* hull = PlaceRoot("hull_scout");
  SnapOn("wheel_small", hull, {3});
  root->sent.clear();
  // Heading spin: 45 degrees a second from the current heading; again stops it.
  Send(kMsgSpinHeadingUp);
  view->Update(1.0f);
  ASSERT_FALSE(root->sent.empty());
  EXPECT_EQ(root->sent.back().id, kMsgViewHeading);
  EXPECT_EQ(root->sent.back().param, 180);
  EXPECT_EQ(view->heading, 180.0f);
  Send(kMsgSpinHeadingUp);
  root->sent.clear();
  view->Update(1.0f);
  EXPECT_TRUE(root->sent.empty());
  // Pitch spin downwards from 340: 340 - 90 = 250, sent as -110.
  Send(kMsgSpinPitchDown);
  view->Update(2.0f);
  EXPECT_EQ(root->sent.back().id, kMsgViewPitch);
  EXPECT_EQ(root->sent.back().param, -110);
  Send(kMsgSpinPitchDown);
  // Reset: angle, pitch, heading.
  root->sent.clear();
  Send(kMsgKindMask, 1);
  ASSERT_EQ(root->sent.size(), 4u);
  EXPECT_EQ(root->sent[1].id, kMsgViewAngle);
  EXPECT_EQ(root->sent[1].param, 4100);
  EXPECT_EQ(root->sent[2].param, 340);
  EXPECT_EQ(root->sent[3].param, 135);
  // Animations: every part plays, each update sends 2006; off again stops them.
  Send(kMsgToggleAnimations);
  EXPECT_EQ(view->animationsOn, 1);
  for (Part* p : gDesign.list.parts) EXPECT_GE(p->playingLayer, 0) << p->type->name.text;
  root->sent.clear();
  view->Update(0.1f);
  EXPECT_EQ(root->Count(kMsgDesignChanged), 1);
  Send(kMsgToggleAnimations);
  for (Part* p : gDesign.list.parts) EXPECT_LT(p->playingLayer, 0);
  // Clear: the remove sound, 2013 then 2011.
  root->sent.clear();
  Send(kMsgClearDesign);
  EXPECT_EQ(gDesign.list.Count(), 0);
  EXPECT_EQ(Played().back(), "part_remove.wav");
  ASSERT_GE(root->sent.size(), 3u);
  EXPECT_EQ(root->sent[1].id, kMsgPartRemoved);
  EXPECT_EQ(root->sent[2].id, kMsgDesignEmptied);
  root->sent.clear();
  Send(kMsgClearDesign);
  EXPECT_EQ(root->sent.size(), 1u);
}

TEST_F(AssemblyTest, AHeldPartOthersRemoveIsLetGo) {
  MakeView();
  PlaceRoot("hull_scout");
  Choose("wheel_small");
  ASSERT_EQ(FocusWidget, view);
  // The workshop empties the design itself and says so with 2013.
  gDesign.list.Clear();
  Send(kMsgPartRemoved);
  EXPECT_EQ(view->held, nullptr);
  EXPECT_EQ(FocusWidget, nullptr);
  Move({300, 200});
  Click({300, 200});
  EXPECT_EQ(gDesign.list.Count(), 0);
}

TEST_F(AssemblyTest, HelpClicksNameTheTrashJointsPartsAndView) {
  MakeView();
  Part* hull = PlaceRoot("hull_scout");
  const Point seat = Project(hull, FreeSocket(hull, {0}));
  Place();
  const struct {
    Point at;
    intptr_t id;
  } cases[] = {{{40, 370}, 2005}, {seat, 31005}, {PointOn(hull), 31008}, {{630, 10}, 31004}};
  for (const auto& c : cases) {
    root->sent.clear();
    EXPECT_TRUE(view->OnHelpClick(c.at.x, c.at.y));
    ASSERT_EQ(root->sent.size(), 1u);
    EXPECT_EQ(root->sent[0].id, 30001);
    EXPECT_EQ(root->sent[0].param, c.id) << c.at.x << " " << c.at.y;
  }
}

}  // namespace
