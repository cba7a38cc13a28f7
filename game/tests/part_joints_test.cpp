/*
 * Checks how parts take their plugs and sockets from a model's connector codes, how they join into
 * a tree, and how types share models and animations between parts. A test loads part blocks,
 * creates parts from their types and joins a child to a parent with Attach, which links the
 * child's plug and the parent's socket to each other. The two sides of a hull want mirror-image
 * models, so moving a part across makes it load another model and take its children along. Draw
 * modes, ray hits and clips are then checked on joined parts.
 */
#include "g3d/anim_player.h"
#include "g3d/model.h"
#include "g3d/ray_cast.h"
#include "part_fixture.h"

namespace {

// Which socket category each connector code gives on a part of category c.
int32_t Expected(uint32_t code, int32_t c) {
  // These categories take the second value for codes 2 and 4: code 2 gives 4 on a wheel (3) but 3
  // on a hull (5). Codes 3 and 5 each make an exception of a single category instead.
  const bool side = c == 1 || c == 3 || c == 7 || c == 8;
  switch (code) {
    case 1: return 6;
    case 2: return side ? 4 : 3;
    case 3: return c == 8 ? 4 : 8;
    case 4: return side ? 2 : 1;
    case 5: return c == 7 ? 2 : 7;
    case 8: return 0;
    default: return -1;
  }
}

TEST_F(PartTest, ConnectorCodesGiveTheTableSocketsOnEveryCategory) {
  const uint32_t codes[] = {1, 2, 3, 4, 5, 8, 16, 99};
  // Node 2 is the leaf that carries the code under test. Node 0 has code 16, which gives no
  // socket, so even on a hull, whose parentless nodes count as sockets, the result depends on node
  // 2 alone.
  for (uint32_t code : codes)
    WriteFile("code" + std::to_string(code) + ".mdl",
              ModelText({{-1, false, 16, 0, 0, 0}, {0, true, 1, 0, 0, 1}, {1, false, code, 1, 0, 0}}));
  const std::pair<const char*, int32_t> categories[] = {{"cabin", 0}, {"wheel", 3}, {"hull", 5}, {"arm", 7}, {"arm", 8}};
  std::string blocks;
  for (const auto& [word, c] : categories)
    for (uint32_t code : codes)
      blocks += "part c" + std::to_string(c) + "_" + std::to_string(code) + "\ncategory " + word + "\nmodel code" +
                std::to_string(code) + ".mdl\nend\n";
  LoadText(blocks);
  // The blocks were written category by category with eight codes each, so i / 8 is the category
  // row and i % 8 the code: i = 26 is row 3, code 3.
  for (int32_t i = 0; i < gPartCatalogue.count; ++i) {
    PartType* type = gPartCatalogue.types[i];
    const uint32_t code = codes[i % 8];
    // This must come before CreatePart, as the new part's plug and sockets follow the type's
    // category.
    if (i / 8 == 3) type->category = 7;  // no file gives 7: a fixture type
    reports.clear();
    Part* part = type->CreatePart();
    ASSERT_NE(part, nullptr);
    const int32_t want = Expected(code, type->category);
    SCOPED_TRACE(type->name.text);
    // Category 0 is a real result (code 8), so absence is tested with want < 0, not with zero.
    ASSERT_EQ(part->socketCount, want < 0 ? 0 : 1);
    if (want >= 0) {
      EXPECT_EQ(part->sockets[0].category, want);
      EXPECT_EQ(part->sockets[0].node, &part->model->nodes[2]);
    }
    // Codes 16 and 99 both give no socket, but just 99 counts as unknown and is reported. Clearing
    // the reports on each pass keeps this count to one part.
    EXPECT_EQ(Reported("connector code 99"), code == 99 ? 1 : 0);
    if (type->category == 5) {
      EXPECT_EQ(part->plug.category, kCategoryNone);  // the root has no plug
    } else {
      EXPECT_EQ(part->plug.category, type->category);
      EXPECT_EQ(part->plug.node, &part->model->nodes[0]);
    }
    list.Append(part);
  }
}

TEST_F(PartTest, AtMostFourSocketsAndTheRootsParentlessNodesAreSockets) {
  WriteFile("six.mdl", ModelText({{-1, false, 1, 0, 0, 0}, {0, true, 16, 0, 0, 0}, {1, false, 2, 0, 0, 0},
                                  {1, false, 4, 0, 0, 0}, {1, false, 8, 0, 0, 0}, {1, false, 3, 0, 0, 0},
                                  {1, false, 5, 0, 0, 0}, {-1, false, 8, 0, 0, 0}}));
  LoadText("part Root\ncategory hull\nmodel six.mdl\nend\npart Side\ncategory wheel\nmodel six.mdl\nend\n");
  Part* root = FindPartType("Root")->CreatePart();
  list.Append(root);
  ASSERT_EQ(root->socketCount, 4);
  const int32_t want[4] = {6, 3, 1, 0};  // node 0 (code 1), then leaves 2, 4, 8; the rest ignored
  for (int s = 0; s < 4; ++s) EXPECT_EQ(root->sockets[s].category, want[s]) << s;
  EXPECT_EQ(root->plug.category, kCategoryNone);
  // On a wheel the parentless nodes serve as the plug, not as sockets. That leaves five leaves,
  // with codes 2, 4, 8, 3 and 5, for four places.
  Part* side = FindPartType("Side")->CreatePart();
  list.Append(side);
  EXPECT_EQ(side->plug.node, &side->model->nodes[7]);  // the last parentless mesh-less node wins
  EXPECT_EQ(side->socketCount, 4);
}

// A model load hook that counts the loads.
int model_loads = 0;
// The hook is taken off around the real load, which would otherwise call back here without end. It
// is back in place on return, so the test has to clear it when the counting is over. A load that
// fails is counted too.
Model* CountingLoad(const char* file_name, int32_t) {
  g3d_model_set_load_hook(nullptr);
  Model* model = g3d_model_load(file_name);
  g3d_model_set_load_hook(CountingLoad);
  ++model_loads;
  return model;
}

TEST_F(PartTest, MirroringSwapsModelsAndCarriesTheChildren) {
  LoadDemo();
  Part* hull = Make("hull_scout");
  Part* wheel = Make("wheel_outrigger");
  Part* leg = Make("leg_short");
  ASSERT_TRUE(hull && wheel && leg);
  PartJoint* right = SocketFor(hull, 3);
  PartJoint* left = SocketFor(hull, 1);
  ASSERT_TRUE(right && left);
  ASSERT_TRUE(wheel->Attach(hull, right));
  EXPECT_EQ(wheel->mirrored, 0);
  ASSERT_EQ(wheel->socketCount, 1);
  EXPECT_EQ(wheel->sockets[0].category, 4);
  ASSERT_TRUE(leg->Attach(wheel, &wheel->sockets[0]));
  // Recolour returns the index of the pair it wrote. Pairs are keyed by the from index, so a new
  // one takes the next place.
  EXPECT_EQ(wheel->Recolour(37, 69), 0);
  EXPECT_EQ(wheel->Recolour(133, 101), 1);
  EXPECT_EQ(wheel->Recolour(37, 85), 0);  // the same from index: the first pair's to is replaced
  EXPECT_EQ(wheel->recolourings[0].to, 85);

  // Counting starts after the parts are made, so the loads that follow come from mirroring.
  model_loads = 0;
  g3d_model_set_load_hook(CountingLoad);
  ASSERT_TRUE(wheel->Detach());
  EXPECT_EQ(right->attached, nullptr);
  ASSERT_TRUE(wheel->Attach(hull, left));  // the left socket takes the mirror image
  EXPECT_EQ(wheel->mirrored, 1);
  EXPECT_EQ(wheel->plug.category, 1);
  EXPECT_EQ(wheel->sockets[0].category, 2);  // the mirrored model's foot is on the other side
  EXPECT_EQ(wheel->sockets[0].attached, leg);
  EXPECT_EQ(leg->mirrored, 1);  // re-attached, so mirrored in turn
  EXPECT_EQ(leg->plug.attached, wheel);
  // One load for the wheel's mirrored model and one for the leg's.
  EXPECT_EQ(model_loads, 2);
  // The colour pairs belong to the part and outlive the change of model.
  EXPECT_EQ(wheel->recolourings[0].to, 85);
  EXPECT_EQ(wheel->recolourings[1].to, 101);

  // Going back to the right loads both plain models afresh, so the count goes from 2 to 4.
  ASSERT_TRUE(wheel->Detach());
  ASSERT_TRUE(wheel->Attach(hull, right));
  EXPECT_EQ(wheel->mirrored, 0);
  EXPECT_EQ(leg->mirrored, 0);
  EXPECT_EQ(model_loads, 4);
  g3d_model_set_load_hook(nullptr);

  Part* cabin = Make("cabin_box");
  EXPECT_TRUE(cabin->Mirror());  // category 0 has no mirror: nothing happens
  EXPECT_EQ(cabin->mirrored, 0);
}

TEST_F(PartTest, AFailedMirrorLeavesThePartAsItWas) {
  LoadDemo();
  Part* hull = Make("hull_scout");
  Part* wheel = Make("wheel_outrigger");
  Part* leg = Make("leg_short");
  ASSERT_TRUE(wheel->Attach(hull, SocketFor(hull, 3)));
  ASSERT_TRUE(leg->Attach(wheel, &wheel->sockets[0]));
  // The bad name is set once the parts exist and are joined, so the mirrored load is the one that
  // fails.
  wheel->type->mirroredModelFile.AssignCStr("no_such_model.mdl");
  ASSERT_TRUE(wheel->Detach());
  // The pointer is kept to show that the failed swap leaves the very same model in place.
  Model* kept = wheel->model;
  EXPECT_FALSE(wheel->Attach(hull, SocketFor(hull, 1)));
  EXPECT_EQ(Reported("model does not load"), 1);
  EXPECT_EQ(wheel->mirrored, 0);
  EXPECT_EQ(wheel->model, kept);
  EXPECT_EQ(wheel->plug.attached, nullptr);
  EXPECT_EQ(SocketFor(hull, 1)->attached, nullptr);
  EXPECT_EQ(wheel->sockets[0].attached, leg);  // the child is back in its socket
  EXPECT_EQ(leg->plug.attached, wheel);
}

TEST_F(PartTest, TheLastReleaseFreesTheSharedModelsAndAnimations) {
  LoadDemo();
  PartType* type = FindPartType("wheel_small");
  Part* a = type->CreatePart();
  Part* b = type->CreatePart();
  EXPECT_EQ(type->refCount, 2);
  a->PlayIdleAnimation();
  EXPECT_NE(type->idleAnimation, nullptr);
  EXPECT_GE(a->playingLayer, 0);
  a->AdvanceAnimation(3.0f);
  EXPECT_EQ(a->DrawWithTypeModel(), 0);  // no camera: nothing drawn, but the shared model loads
  EXPECT_NE(type->normalModel, nullptr);
  EXPECT_EQ(gTextureCache->recolourOn, 1);
  // With b alive the count is still above zero, so the shared model stays. The second Destroy
  // takes it to 0 and frees the model and the clip.
  a->Destroy();
  delete a;
  EXPECT_NE(type->normalModel, nullptr);
  b->Destroy();
  delete b;
  EXPECT_EQ(type->refCount, 0);
  EXPECT_EQ(type->normalModel, nullptr);
  EXPECT_EQ(type->idleAnimation, nullptr);
  EXPECT_NE(type->GetIdleAnimation(), nullptr);  // loaded again on the next use
  // No part holds the type now, so no last release will come to free the clip just loaded.
  type->FreeAnimations();
}

TEST_F(PartTest, DrawModesHitsAndAnimationsOfASubtree) {
  LoadDemo();
  Part* hull = Make("hull_crawler");
  Part* arm = Make("arm_claw");
  ASSERT_TRUE(arm->Attach(hull, SocketFor(hull, 8)));
  hull->SetSubtreeMode2();
  EXPECT_EQ(arm->instance.max_draw_mode, 2);
  hull->UpdateTreeMode4();  // mode 4 for that draw only
  EXPECT_EQ(arm->instance.max_draw_mode, 2);
  hull->SetSubtreeMode4();
  EXPECT_EQ(hull->instance.max_draw_mode, 4);
  hull->Move({0, 0, 2});
  // The tree is updated before positions are compared. The arm plug's counterpart is the hull
  // socket it sits in.
  hull->UpdateTree();
  Vec3 socket, arm_at;
  hull->GetSocketPosition(arm->plug.counterpart, &socket);
  arm->GetPosition(&arm_at);
  EXPECT_FLOAT_EQ(socket.z, arm_at.z);  // the child sits on its parent's socket
  RayHit hit{};
  // The distance starts at the far limit and a hit shortens it. The ray starts at z = 10 and
  // points down, so less than 10 means it struck something above z = 0.
  hit.distance = G3D_RAY_FAR;
  const Vec3 down = {0, 0, -1};
  Vec3 above = {0, 0, 10};
  EXPECT_TRUE(hull->HitTest(above, down, &hit));
  EXPECT_LT(hit.distance, 10.0f);
  above.x = 50;
  RayHit miss{};
  miss.distance = G3D_RAY_FAR;
  EXPECT_FALSE(hull->HitTest(above, down, &miss));
  arm->PlayActionAnimation();  // slot 17
  EXPECT_EQ(arm->instance.player->layers[arm->playingLayer].animation, arm->type->GetActionAnimation());
  Part* leg = Make("leg_long");
  leg->PlayActionAnimation();  // no action clip: the idle one
  EXPECT_EQ(leg->instance.player->layers[leg->playingLayer].animation, leg->type->GetIdleAnimation());
  leg->StopAnimation();
  EXPECT_EQ(leg->playingLayer, -1);
  // A second stop and a null clip both leave the layer at -1.
  leg->StopAnimation();
  leg->PlayAnimation(nullptr);
  EXPECT_EQ(leg->playingLayer, -1);
  EXPECT_EQ(ModelStepTextureFrames(leg->model), int32_t(leg->model->material_count));
}

}  // namespace
