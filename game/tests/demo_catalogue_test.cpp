// The demo catalogue loads whole, names only files that load, covers what
// the workshop and the missions need, and every model keeps the model rules.
#include <set>

#include "g3d/keyframe.h"
#include "g3d/mesh_face.h"
#include "g3d/model.h"
#include "g3d/texture_set.h"
#include "platform/display_surface.h"
#include "part_fixture.h"

namespace {

// The rules of part models: a non-root's node 0 is its only parentless node
// and mesh-less (the plug); a root's node 0 has a mesh or code 16; mesh-less
// leaves other than sockets carry code 16; at most 4 sockets.
std::vector<std::string> ModelRuleFaults(const Model& m, bool root) {
  std::vector<std::string> faults;
  // An empty model returns at once because the next line reads node 0.
  if (m.node_count == 0) return {"no nodes"};
  const ModelNode& first = m.nodes[0];
  // Tested on node 0 alone. The loop below reports a missing parent from node 1 on, so a root's
  // parentless node 0 raises no fault there.
  if (!root && (first.mesh_index != -1 || first.parent)) faults.push_back("node 0 is no plug");
  if (root && first.mesh_index == -1 && first.group_bits != 16) faults.push_back("root node 0 has no mesh nor code 16");
  int sockets = 0;
  for (uint32_t i = 0; i < m.node_count; ++i) {
    const ModelNode& n = m.nodes[i];
    if (i > 0 && !n.parent) faults.push_back("node " + std::to_string(i) + " has no parent");
    // Only leaves without a mesh reach the code check. A node with a mesh, one with children or a
    // parentless one is passed over, so an inner joint may carry any code, while a childless one
    // must be a socket or carry 16.
    if (n.mesh_index != -1 || !n.parent || n.first_child) continue;
    const uint32_t code = n.group_bits;
    // These six codes count as sockets and 16 is the one other code let through: a mesh-less leaf
    // with code 6 gives the fault "leaf N has code 6".
    if (code == 1 || code == 2 || code == 3 || code == 4 || code == 5 || code == 8)
      ++sockets;
    else if (code != 16)
      faults.push_back("leaf " + std::to_string(i) + " has code " + std::to_string(code));
  }
  if (sockets > 4) faults.push_back(std::to_string(sockets) + " sockets");
  return faults;
}

// Opens by way of sys_services and closes the handle at once. After the close, f is only compared
// with null, never used as a file.
bool Opens(const std::string& name) {
  HostFile f = sys_services()->Open(name.c_str(), "rb");
  if (f) sys_services()->Close(f);
  return f != nullptr;
}

// One walk over the catalogue does two jobs: it checks every part on its own, and it gathers
// categories, kinds, codes, voices and slots in sets. The expectations after the loop then judge
// the catalogue as a whole.
TEST_F(PartTest, TheDemoCatalogueLoadsWholeAndKeepsTheModelRules) {
  LoadDemo();
  ASSERT_GE(gPartCatalogue.count, 30);
  std::set<int32_t> categories, kinds, codes, voices_seen;
  std::set<std::string> voices;
  std::set<int32_t> mirrored_categories;
  bool no_category = false, locked = false, required = false;
  std::set<int32_t> animation_slots, sound_slots;
  for (int32_t i = 0; i < gPartCatalogue.count; ++i) {
    PartType* type = gPartCatalogue.types[i];
    SCOPED_TRACE(type->name.text);
    // Getting the same pointer back also proves the name unique. With two types of one name the
    // lookup could return only one of them, and the other would fail here.
    EXPECT_EQ(FindPartType(type->name.text), type);
    categories.insert(type->category);
    kinds.insert(type->kindMask);
    no_category |= type->category == kCategoryNone;
    locked |= type->lockedAtStart != 0;
    // The required flag counts only on a part of category 0, so a required part of another
    // category does not satisfy the expectation at the end.
    required |= (type->flags & kPartFlagRequired) && type->category == 0;
    // The voice is taken as exactly two letters with an explicit length, so no terminator is
    // relied on. A zero first letter means the part names no voice.
    if (type->voice[0]) voices.insert(std::string(reinterpret_cast<const char*>(type->voice), 2));
    // Parts of category 10 are exempt from having an icon, a small image and a preview file.
    if (type->category != 10) {
      EXPECT_NE(type->icon, nullptr);
      EXPECT_NE(type->smallImage, nullptr);
      EXPECT_TRUE(Opens(type->previewFile.text)) << type->previewFile.text;
    }
    for (bool mirrored : {false, true}) {
      // A part without a mirrored file runs through the model checks once, with its plain model.
      if (mirrored && type->mirroredModelFile.length == 0) continue;
      Model* model = type->LoadModel(mirrored);
      // An assertion rather than an expectation, since the lines below walk the model and need it
      // to exist.
      ASSERT_NE(model, nullptr) << (mirrored ? type->mirroredModelFile.text : type->modelFile.text);
      for (const std::string& fault : ModelRuleFaults(*model, type->category == kCategoryRoot))
        ADD_FAILURE() << (mirrored ? "mirrored: " : "") << fault;
      // The same condition as in ModelRuleFaults picks the mesh-less leaves, so codes ends up
      // holding the socket codes in use plus 16.
      for (uint32_t n = 0; n < model->node_count; ++n)
        if (model->nodes[n].mesh_index == -1 && model->nodes[n].parent && !model->nodes[n].first_child)
          codes.insert(int32_t(model->nodes[n].group_bits));
      if (mirrored) mirrored_categories.insert(type->category);
      g3d_model_free(model);
    }
    for (int32_t slot = 0; slot < ASET_SLOTS; ++slot) {
      if (!type->NamesAnimation(slot)) continue;
      animation_slots.insert(slot);
      KeyframeAnimation clip;
      // The clip is set up before parsing and its tracks are freed whatever the result, because a
      // failed EXPECT lets the loop go on to the next slot.
      g3d_anim_init(&clip);
      EXPECT_EQ(g3d_anim_parse(type->animationFiles[slot].text, &clip), 1) << type->animationFiles[slot].text;
      g3d_anim_free_tracks(&clip);
    }
    for (int32_t slot = 0; slot < kSoundSlots; ++slot)
      if (type->soundFiles[slot].length) {
        sound_slots.insert(slot);
        EXPECT_TRUE(Opens(type->soundFiles[slot].text)) << type->soundFiles[slot].text;
      }
  }
  // Compared with an empty vector instead of testing for emptiness, so that a failure prints the
  // reports themselves.
  EXPECT_EQ(reports, std::vector<std::string>{});
  // An exact match: a demo part of a new category fails here just as a lost category does. The
  // kinds on the next line only have to be present.
  EXPECT_EQ(categories, (std::set<int32_t>{0, 3, 4, 5, 6, 8, 9, 10, 11}));
  EXPECT_TRUE(kinds.count(1) && kinds.count(2) && kinds.count(3));
  EXPECT_EQ(mirrored_categories, (std::set<int32_t>{3, 4, 8}));
  EXPECT_EQ(codes, (std::set<int32_t>{1, 2, 3, 4, 5, 8, 16}));
  EXPECT_TRUE(no_category && locked && required);
  // A minimum, unlike the sound slots below: further animation slots may be named without failing
  // the test.
  for (int32_t slot : {2, 3, 5, 9, 10, 17, 18, 19, 20, 21}) EXPECT_TRUE(animation_slots.count(slot)) << slot;
  EXPECT_EQ(sound_slots, (std::set<int32_t>{6, 8}));
  for (const char* v : {"MM", "FE", "TG", "EM", "CM", "BA"}) EXPECT_TRUE(voices.count(v)) << v;
}

// Pairs each material with the set of the same name plus "_m", so part_hull.tex goes with
// part_hull_m.tex, and compares them image by image.
TEST_F(PartTest, EveryDemoMaterialHasAMaskOfTheSameShape) {
  for (const char* name : {"part_hull", "part_limb", "part_trim"}) {
    TextureSet base{}, mask{};
    ASSERT_EQ(g3d_texset_read((std::string(name) + ".tex").c_str(), &base, 0, 0), 1) << name;
    ASSERT_EQ(g3d_texset_read((std::string(name) + "_m.tex").c_str(), &mask, 0, 0), 1) << name;
    // Must hold before the loop, which indexes both sets by the base's image count.
    ASSERT_EQ(base.image_count, mask.image_count);
    for (uint32_t i = 0; i < base.image_count; ++i) {
      EXPECT_EQ(base.images[i].level_count, mask.images[i].level_count);
      EXPECT_EQ(base.images[i].u_mask, mask.images[i].u_mask);
      EXPECT_EQ(base.images[i].v_mask, mask.images[i].v_mask);
      // Only the first level of the mask is scanned. Each pixel value must be above 4, so 5 passes
      // and 4 fails, and the assertion stops at the first bad one.
      const DisplaySurface* m = mask.images[i].levels[0];
      for (int32_t p = 0; p < m->format.width * m->format.height; ++p) ASSERT_GT(m->pixels[p], 4) << name;
    }
    g3d_texset_free_contents(&base);
    g3d_texset_free_contents(&mask);
  }
}

// modelgen's mirror image: x mirrored, windings reversed, the same hierarchy
// and names, the side sockets' codes swapped.
TEST_F(PartTest, MirroredDemoModelsAreTheMirrorImagesOfTheirModels) {
  LoadDemo();
  int compared = 0;
  for (int32_t i = 0; i < gPartCatalogue.count; ++i) {
    PartType* type = gPartCatalogue.types[i];
    if (type->mirroredModelFile.length == 0) continue;
    SCOPED_TRACE(type->name.text);
    Model* a = type->LoadModel(false);
    Model* b = type->LoadModel(true);
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->node_count, b->node_count);
    // Nodes are compared index by index, so the mirrored model must keep the order of the nodes as
    // well as their links.
    for (uint32_t n = 0; n < a->node_count; ++n) {
      const ModelNode& x = a->nodes[n];
      const ModelNode& y = b->nodes[n];
      EXPECT_STREQ(x.name, y.name);
      EXPECT_EQ(x.parent ? x.parent->index : -1, y.parent ? y.parent->index : -1);
      EXPECT_EQ(x.mesh_index, y.mesh_index);
      EXPECT_FLOAT_EQ(x.position.x, -y.position.x);
      EXPECT_FLOAT_EQ(x.position.z, y.position.z);
      // Indexed by code: 2 and 4 change places, and so do 3 and 5. Entries 0 and 1 only keep the
      // index direct, since codes from 2 to 5 alone are looked up. A node with a mesh keeps its
      // code even when that is 2.
      const uint32_t swapped[6] = {0, 1, 4, 5, 2, 3};
      const bool side_socket = x.mesh_index == -1 && x.group_bits >= 2 && x.group_bits <= 5;
      EXPECT_EQ(y.group_bits, side_socket ? swapped[x.group_bits] : x.group_bits);
    }
    const MeshSet& ma = a->mesh_sets[0];
    const MeshSet& mb = b->mesh_sets[0];
    ASSERT_EQ(ma.mesh_count, mb.mesh_count);
    for (uint32_t m = 0; m < ma.mesh_count; ++m) {
      ASSERT_EQ(ma.meshes[m].vertex_count, mb.meshes[m].vertex_count);
      // Vertices keep their index and only x changes sign, which is what lets the faces below be
      // compared by vertex index.
      for (uint32_t v = 0; v < ma.meshes[m].vertex_count; ++v)
        EXPECT_FLOAT_EQ(ma.meshes[m].positions[v].x, -mb.meshes[m].positions[v].x);
      ASSERT_EQ(ma.meshes[m].face_count, mb.meshes[m].face_count);
      for (uint32_t f = 0; f < ma.meshes[m].face_count; ++f) {
        const MeshFace& fa = ma.meshes[m].faces[f];
        const MeshFace& fb = mb.meshes[m].faces[f];
        ASSERT_EQ(fa.corner_count, fb.corner_count);
        // Negating one axis turns a face inside out, and reversing its corners turns it back. For
        // a triangle, corner 0 must equal the other's corner 2, and corner 1 its corner 1. A
        // winding that is reversed but starts at another corner fails too.
        for (uint32_t c = 0; c < fa.corner_count; ++c)
          EXPECT_EQ(fa.vertex_indices[c], fb.vertex_indices[fa.corner_count - 1 - c]);
      }
    }
    g3d_model_free(a);
    g3d_model_free(b);
    ++compared;
  }
  // Keeps the test from passing on nothing: without mirrored files the loop would skip every part
  // and compare none.
  EXPECT_GE(compared, 10);
}

}  // namespace
