/*
 * Checks RandomDesign and RandomPartType, which fill a part list by chance from a loaded
 * catalogue. Each test loads a catalogue, calls RandomDesign with a kind and the fixture's list,
 * then reads the result as a flat list, in some tests also through the socket links of its first
 * part. A recorder standing as the root widget collects the message ids sent during the call. The
 * demo catalogue is run over many seeds against rules that hold for any outcome, while the small
 * catalogues leave one choice per socket, so their exact results can be named.
 */
#include "game/random_design.h"
#include "gui/widget.h"
#include "gui/input_state.h"
#include "part_fixture.h"
#include "platform/random.h"

namespace {

// Records the ids of the messages that reach the root.
class Recorder : public Widget {
 public:
  Recorder() : Widget(UiRect{0, 0, 8, 8}) {}
  std::vector<int32_t> ids;
  bool HandleMessage(WidgetMessage* m) override {
    ids.push_back(m->id);
    return true;
  }
};

class RandomDesignTest : public PartTest {
 protected:
  void SetUp() override {
    PartTest::SetUp();
    RootWidget = &recorder;
  }
  // The recorder is a member of the fixture, so the global pointer to it is cleared before the
  // fixture goes away.
  void TearDown() override {
    RootWidget = nullptr;
    PartTest::TearDown();
  }
  // The tree in growth order: the part, then each socket's subtree.
  static void Walk(Part* part, std::vector<Part*>* out) {
    out->push_back(part);
    for (int32_t s = 0; s < part->socketCount; ++s)
      if (part->sockets[s].attached) Walk(part->sockets[s].attached, out);
  }
  Recorder recorder;
};

TEST_F(RandomDesignTest, SeededDesignsGrowDepthFirstFromUnlockedTypesOfTheKind) {
  LoadDemo();
  // Counted over all seeds, so that the mirror and depth checks cannot pass merely because no such
  // part ever grew.
  int mirrored = 0, deep = 0;
  for (int32_t kind : {1, 2}) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
      sys_srand(seed);
      recorder.ids.clear();
      EXPECT_TRUE(RandomDesign(kind, &list));
      EXPECT_EQ(recorder.ids, (std::vector<int32_t>{2006, 2012, 2011}));
      ASSERT_GE(list.Count(), 2);
      Part* root = list.parts[0];
      EXPECT_EQ(root->type->category, 5);
      std::vector<Part*> order;
      Walk(root, &order);
      EXPECT_EQ(order, list.parts) << "seed " << seed;
      for (Part* part : list.parts) {
        EXPECT_TRUE(part->type->unlocked) << part->type->name.text;
        // Kinds are bits of a mask: 1 and 2 are tested with &, so one type may serve both.
        EXPECT_NE(part->type->kindMask & kind, 0) << part->type->name.text;
        EXPECT_EQ(part->amount, part->type->capacity);
        // The root is plugged into nothing, so the socket checks below apply to the other parts
        // only.
        if (part == root) continue;
        const int32_t socket = part->plug.counterpart->category;
        EXPECT_EQ(part->plug.category, socket);
        const bool mirror_socket = socket == 1 || socket == 2 || socket == 7;
        EXPECT_EQ(part->mirrored, mirror_socket ? 1 : 0) << part->type->name.text;
        mirrored += part->mirrored;
        // The parent is not the root but the parent's parent is: root, parent and this part make a
        // chain of three.
        if (part->plug.attached != root && part->plug.attached->plug.attached == root) ++deep;
      }
    }
  }
  EXPECT_GT(mirrored, 0);
  EXPECT_GT(deep, 0);  // chains three parts deep grew
}

TEST_F(RandomDesignTest, OneChoiceIsAlwaysTakenAndLockedTypesNever) {
  LoadText("part Root\ncategory hull\nmodel hull_scout.mdl\nend\n"
           "part Locked\nreward\ncategory cabin\nmodel cabin_box.mdl\nend\n"
           "part Wheel\ncategory wheel\nmodel wheel_small.mdl wheel_small_mirror.mdl\nend\n"
           "part Two\nkind two\ncategory tank\nmodel tank_small.mdl\nend\n");
  ASSERT_TRUE(TextureCacheCreate());
  for (uint32_t seed = 1; seed < 6; ++seed) {
    sys_srand(seed);
    RandomDesign(1, &list);
    ASSERT_EQ(list.Count(), 3);  // the root and two wheels; no cabin, no tank of kind 2
    EXPECT_EQ(list.parts[1]->type, FindPartType("Wheel"));
    // Both wheels share one type; only the second sits in a mirroring socket.
    EXPECT_EQ(list.parts[2]->mirrored, 1);
  }
  EXPECT_EQ(RandomPartType(0, 1), nullptr);
  EXPECT_EQ(RandomPartType(1, 1), FindPartType("Wheel"));
  EXPECT_EQ(RandomPartType(6, 1), nullptr);
  EXPECT_EQ(RandomPartType(6, 2), FindPartType("Two"));  // a kind line before a tank keeps kind 2
}

TEST_F(RandomDesignTest, AnUncreatableRootLeavesTheListEmpty) {
  // The root's model file does not exist, so the type is found but no part can be made from it.
  // The same three messages are still expected.
  LoadText("part Root\ncategory hull\nmodel nowhere.mdl\nend\npart Cab\ncategory cabin\nmodel cabin_box.mdl\nend\n");
  ASSERT_TRUE(TextureCacheCreate());
  Make("Cab");  // the list is emptied first
  recorder.ids.clear();
  RandomDesign(1, &list);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(recorder.ids, (std::vector<int32_t>{2006, 2012, 2011}));
  RandomDesign(2, &list);  // no root of kind 2
  EXPECT_EQ(list.Count(), 0);
}

TEST_F(RandomDesignTest, ACyclicCatalogueStops) {
  // A tank whose own socket takes a tank: every new part has a free socket.
  WriteFile("loop.mdl", ModelText({{-1, false, 16, 0, 0, 0}, {0, true, 16, 0, 0, 0}, {1, false, 1, 0, 0, 1}}));
  WriteFile("root.mdl", ModelText({{-1, true, 16, 0, 0, 0}, {0, false, 1, 0, 0, 1}, {0, false, 1, 0, 1, 1}}));
  LoadText("part Root\ncategory hull\nmodel root.mdl\nend\npart Loop\ncategory tank\nmodel loop.mdl\nend\n");
  RandomDesign(1, &list);
  // The root has two sockets and each Loop adds one more, so two chains grow until the depth limit
  // ends them.
  EXPECT_EQ(list.Count(), 1 + 2 * kRandomDesignMaxDepth);
  // Two free sockets per part double the growth at each level, so here the limit on the number of
  // parts ends it.
  WriteFile("fork.mdl", ModelText({{-1, false, 16, 0, 0, 0}, {0, true, 16, 0, 0, 0}, {1, false, 1, 0, 0, 1},
                                   {1, false, 1, 0, 1, 1}}));
  // Parts point to their types, so the list is emptied before the catalogue is freed.
  list.Clear();
  PartCatalogueFree();
  LoadText("part Root\ncategory hull\nmodel root.mdl\nend\npart Fork\ncategory tank\nmodel fork.mdl\nend\n");
  RandomDesign(1, &list);
  EXPECT_EQ(list.Count(), kRandomDesignMaxParts);
}

}  // namespace
