// The inside test agrees with the winding of compiled worlds and demo models:
// the centroid of every face lies inside its own polygon.
#include <gtest/gtest.h>

#include "coll_fixture.h"
#include "engine/collision_narrow.h"
#include "g3d/model.h"
#include "g3d/texture_set.h"

namespace {

// Plain mean of the corners, read through the face's index list, so it does not depend on the
// winding. For a convex face that mean lies inside. corner_count must be above zero: with 0
// corners k becomes infinite and the result is NaN.
Vec3 Centroid(const MeshFace& face, const Vec3* v) {
  Vec3 c{0, 0, 0};
  for (uint32_t i = 0; i < face.corner_count; ++i) {
    const Vec3& p = v[face.vertex_indices[i]];
    c.x += p.x, c.y += p.y, c.z += p.z;
  }
  float k = 1.0f / float(face.corner_count);
  return {c.x * k, c.y * k, c.z * k};
}

class CollWindingTest : public CollWorldTest {};

TEST_F(CollWindingTest, CentroidOfEveryWorldFaceIsInside) {
  for (const char* name : {"rooms.wld", "grid.wld", "yard.wld", "maze.wld"}) {
    SCOPED_TRACE(name);
    world_current = world_alloc();
    ASSERT_TRUE(world_load(world_current, (std::string(WS_DATA_DIR) + "/worlds/" + name).c_str()))
        << AllReports();
    // Misses are counted instead of asserted face by face, so a world with reversed winding gives
    // one number under its SCOPED_TRACE name.
    int outside = 0;
    for (int i = 0; i < world_current->face_count; ++i) {
      const MeshFace& f = world_current->faces[i].mesh_face;
      Vec3 c = Centroid(f, world_current->vertices);
      if (coll_point_in_polygon(&c, 0, &f, world_current->vertices, nullptr) != COLL_HIT_INTERIOR)
        ++outside;
    }
    EXPECT_EQ(outside, 0);
    // Keeps a world without faces from passing, since outside would be 0 there too.
    EXPECT_GT(world_current->face_count, 0);
    world_free(world_current);
  }
}

TEST_F(CollWindingTest, CentroidOfEveryModelFaceIsInside) {
  // Loaded by path with the library's own hooks, outside the registries.
  G3dModelLoadHook model_hook = g3d_model_set_load_hook(nullptr);
  // The setter returns the hook it replaces, and both are kept to be put back at the end.
  G3dTexsetLoadHook texset_hook = g3d_texset_set_load_hook(nullptr);
  for (const char* name : {"crate", "ramp", "drum", "ball", "rover", "crawler"}) {
    SCOPED_TRACE(name);
    Model* m = g3d_model_load((std::string(WS_DATA_DIR) + "/models/" + name + ".mdl").c_str());
    ASSERT_NE(m, nullptr);
    int faces = 0, outside = 0;
    for (uint32_t s = 0; s < m->mesh_set_count; ++s)
      for (uint32_t i = 0; i < m->mesh_sets[s].mesh_count; ++i) {
        const Mesh& mesh = m->mesh_sets[s].meshes[i];
        for (uint32_t f = 0; f < mesh.face_count; ++f) {
          const MeshFace& face = mesh.faces[f];
          // Fewer than three corners enclose no area to be inside of. Such faces are skipped
          // before ++faces, so the check that faces is above 0 counts real polygons.
          if (face.corner_count < 3) continue;
          ++faces;
          Vec3 c = Centroid(face, mesh.positions);
          if (coll_point_in_polygon(&c, 0, &face, mesh.positions, nullptr) != COLL_HIT_INTERIOR) ++outside;
        }
      }
    EXPECT_GT(faces, 0);
    EXPECT_EQ(outside, 0);
    g3d_model_free(m);
  }
  g3d_model_set_load_hook(model_hook);
  g3d_texset_set_load_hook(texset_hook);
}

}  // namespace
