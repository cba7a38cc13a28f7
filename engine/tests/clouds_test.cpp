// Point-cloud objects: keys, the scattered and the copied cloud, ageing,
// growth, thinning and the definitions of a world.
#include <algorithm>
#include <cmath>
#include <set>

#include "engine/clouds.h"
#include "engine/defs_texset.h"
#include "engine/object_keys.h"
#include "g3d/point_cloud.h"
#include "g3d/texture_set.h"
#include "object_fixture.h"
#include "platform/random.h"

namespace {

// Gives each test a world with rooms and the cloud code started. The helpers build a template,
// spawn it in the first sector and fetch the cloud it shows.
class CloudTest : public ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    ASSERT_NE(Rooms(16), nullptr) << AllReports();
    ASSERT_EQ(cloud_init(), 1);
    // A fixed seed makes the scattered points and start frames repeatable, so the statistical
    // checks below do not vary between runs.
    sys_srand(7);
  }
  void TearDown() override {
    // The world goes first, so clouds that a test left in it are dropped while the cloud code is
    // still up.
    world_shutdown();
    cloud_shutdown();
    eng_entries_reset();
    ObjectTest::TearDown();
  }

  // A cloud template of the flags, scattering count points between 1 and 2.
  static GameObject CloudTemplate(uint32_t flags, int32_t count, const char* set = "paints.tex") {
    GameObject t = Template(OBJ_CLASS_CLOUD);
    t.controller_kind = OBJ_CTL_CLOUD;
    t.cloud.class_flags = flags;
    t.cloud.point_count = count;
    t.cloud.texset = defs_texset_get(set, 0, 0);
    t.cloud.point_size = 0.1f;
    t.cloud.min_distance = 1.0f;
    t.cloud.max_distance = 2.0f;
    return t;
  }
  // The lifetime is set after the spawn, so set-up runs without it; the updates and expiries that
  // follow see it. A lifetime of 0 means unlimited.
  GameObject* Spawn(const GameObject& t, uint32_t lifetime_ms = 0) {
    Vec3 at{1, 1, 1};
    GameObject* o = obj_spawn(&t, &at, nullptr, &world_current->sectors[0], nullptr);
    if (o) o->lifetime = lifetime_ms;
    return o;
  }
  // Null when the object shows something other than a cloud, so the resource is cast only when its
  // type matches.
  static PointCloud* CloudOf(GameObject* o) {
    return o->visual.type == G3D_INST_CLOUD ? static_cast<PointCloud*>(o->visual.resource) : nullptr;
  }
};

// All rows parse into the same object, so the field checks at the end also prove that refused
// values leave the field alone: the count stays 256 after "0", "257", "-4" and "many". Health is
// refused because it is not a cloud key.
TEST_F(CloudTest, Keys) {
  GameObject o = Template(OBJ_CLASS_CLOUD);
  struct Case {
    int32_t key;
    const char* value;
    int accepted;
  } cases[] = {
      {OBJ_KEY_POINTS, "1", 1},         {OBJ_KEY_POINTS, "256", 1},      {OBJ_KEY_POINTS, "0", 0},
      {OBJ_KEY_POINTS, "257", 0},       {OBJ_KEY_POINTS, "-4", 0},       {OBJ_KEY_POINTS, "many", 0},
      {OBJ_KEY_SIZE, "0.25", 1},        {OBJ_KEY_SIZE, "nan", 0},        {OBJ_KEY_SPEED, "-0.5", 1},
      {OBJ_KEY_NEAR, "1", 1},           {OBJ_KEY_RANGE, "3", 1},         {OBJ_KEY_SPREAD_H, "30", 1},
      {OBJ_KEY_SPREAD_V, "15", 1},      {OBJ_KEY_DECAY, "0.2", 1},       {OBJ_KEY_TEXSET, "paints.tex", 1},
      {OBJ_KEY_TEXSET, "none", 0},      {OBJ_KEY_HEALTH, "5", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(cloud_parse_keys(c.value, &o, c.key), c.accepted) << c.key << "=" << c.value;
  EXPECT_EQ(o.cloud.point_count, 256);
  EXPECT_FLOAT_EQ(o.cloud.point_size, 0.25f);
  // The speed key sets the growth rate, and a negative one is accepted: the cloud shrinks.
  EXPECT_FLOAT_EQ(o.cloud.growth_rate, -0.5f);
  EXPECT_FLOAT_EQ(o.cloud.max_distance, 3.0f);
  EXPECT_FLOAT_EQ(o.cloud.thinning, 0.2f);
  EXPECT_EQ(o.cloud.texset, defs_texset_get("paints.tex", 0, 0));
}

TEST_F(CloudTest, ScatterByTheSpreads) {
  struct Case {
    const char* name;
    float spread_h, spread_v;
    bool every_direction;
  } cases[] = {{"zero half-angles: every direction", 0, 0, true}, {"ten degrees about +y", 10, 10, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject t = CloudTemplate(0, 256);
    t.cloud.spread_h = c.spread_h;
    t.cloud.spread_v = c.spread_v;
    GameObject* o = Spawn(t);
    PointCloud* cloud = CloudOf(o);
    ASSERT_NE(cloud, nullptr);
    ASSERT_EQ(cloud->point_count, 256u);
    // The radius is the largest distance allowed, not that of the farthest point actually
    // scattered.
    EXPECT_FLOAT_EQ(cloud->radius, 2.0f);
    EXPECT_EQ(cloud->shading, 2);
    EXPECT_FLOAT_EQ(o->cloud.scale, 1.0f);
    // Per axis, how many points lie clearly on each side of the centre. With all directions open,
    // each of the six counts must pass 10.
    int negative[3] = {}, positive[3] = {};
    for (uint32_t i = 0; i < cloud->point_count; ++i) {
      const Vec3& p = cloud->points[i];
      float r = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
      EXPECT_GE(r, 1.0f - 1e-4f);
      EXPECT_LE(r, 2.0f + 1e-4f);
      // -1 means the point has no frame of its own and shows the cloud's.
      EXPECT_EQ(cloud->point_frames[i], -1);
      const float v[3] = {p.x, p.y, p.z};
      for (int k = 0; k < 3; ++k) {
        negative[k] += v[k] < -0.5f;
        positive[k] += v[k] > 0.5f;
      }
      // p.y / r is the cosine of the angle from +y. Ten degrees both ways combine to about 14.1 at
      // the corners (cos 10 x cos 10 = 0.970), so 15 is a tight limit.
      if (!c.every_direction) EXPECT_GT(p.y / r, std::cos(15.0f * 3.14159265f / 180.0f));
    }
    if (c.every_direction)
      for (int k = 0; k < 3; ++k) EXPECT_TRUE(negative[k] > 10 && positive[k] > 10) << "axis " << k;
    obj_release(o);
  }
}

TEST_F(CloudTest, RandomStartFramesAndLevel) {
  GameObject t = CloudTemplate(CLOUD_RANDOM_START_FRAME | CLOUD_LEVEL_0, 64);
  PointCloud* cloud = CloudOf(Spawn(t));
  ASSERT_NE(cloud, nullptr);
  EXPECT_EQ(cloud->shading, 0);
  // A set keeps the distinct frames in order, so its first and last entries are the lowest and
  // highest frame drawn.
  std::set<int32_t> frames(cloud->point_frames, cloud->point_frames + cloud->point_count);
  EXPECT_GT(frames.size(), 2u);
  EXPECT_GE(*frames.begin(), 0);
  EXPECT_LE(*frames.rbegin(), 4) << "paints.tex has five frames";
  // A one-frame set keeps the cloud's own frame.
  PointCloud* single = CloudOf(Spawn(CloudTemplate(CLOUD_RANDOM_START_FRAME, 8, "plates.tex")));
  ASSERT_NE(single, nullptr);
  EXPECT_EQ(single->point_frames[0], -1);
}

// Ageing needs the flag, a set with more than one frame and a limited life; each of the last two
// cases takes away one of these.
TEST_F(CloudTest, FramesAgeTowardTheLastOnlyWithALimitedLife) {
  struct Case {
    const char* name;
    const char* set;
    uint32_t lifetime;
    bool ages;
  } cases[] = {{"five frames, 2 s to live", "paints.tex", 2000, true},
               {"one-frame set", "plates.tex", 2000, false},
               {"unlimited life", "paints.tex", 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject t = CloudTemplate(CLOUD_AGES | CLOUD_RANDOM_START_FRAME, 64, c.set);
    GameObject* o = Spawn(t, c.lifetime);
    PointCloud* cloud = CloudOf(o);
    ASSERT_NE(cloud, nullptr);
    std::vector<int32_t> before(cloud->point_frames, cloud->point_frames + cloud->point_count);
    for (int frame = 0; frame < 60; ++frame) {
      cloud_update(o, 1.0f / 30);
      // The test counts the life down itself, 33 ms a step, from 2000 to 20. The guard keeps the
      // unsigned value from wrapping or reaching 0, which would mean unlimited life, and leaves
      // the unlimited case at 0.
      if (o->lifetime > 33) o->lifetime -= 33;
    }
    std::vector<int32_t> after(cloud->point_frames, cloud->point_frames + cloud->point_count);
    EXPECT_EQ(after != before, c.ages);
    for (size_t i = 0; i < after.size(); ++i) {
      // Frames move only forward and stop at the last one, index 4 of five; a cloud that does not
      // age keeps its frames exactly.
      EXPECT_GE(after[i], before[i]);
      EXPECT_LE(after[i], c.ages ? 4 : before[i]);
    }
    // The age advances in all three cases, even where the frames do not: 60 steps of 1/30 s make 2
    // s.
    EXPECT_NEAR(o->cloud.age, 2.0f, 1e-4f);
    obj_release(o);
  }
}

TEST_F(CloudTest, GrowthAndTheScaleFloor) {
  GameObject t = CloudTemplate(CLOUD_GROWS, 16);
  t.cloud.growth_rate = 1.0f;
  GameObject* grower = Spawn(t);
  cloud_update(grower, 1.0f);
  // One second at rate 1 takes the scale from 1 to 2. The radius follows from 2 to 4, and the
  // orientation rows carry the scale too.
  EXPECT_FLOAT_EQ(grower->cloud.scale, 2.0f);
  EXPECT_FLOAT_EQ(CloudOf(grower)->radius, 4.0f);
  EXPECT_FLOAT_EQ(grower->orientation.y_row.y, 2.0f);

  t.cloud.growth_rate = -10.0f;
  GameObject* shrinker = Spawn(t);
  cloud_update(shrinker, 1.0f);
  // 1 - 10 x 1 would be -9, so the floor of 0.01 applies and the radius becomes 2 x 0.01.
  EXPECT_FLOAT_EQ(shrinker->cloud.scale, 0.01f);
  EXPECT_FLOAT_EQ(CloudOf(shrinker)->radius, 0.02f);
  cloud_update(shrinker, 1.0f);
  EXPECT_FLOAT_EQ(shrinker->cloud.scale, 0.01f) << "stays at the floor, never 0 or below";
  EXPECT_FLOAT_EQ(CloudOf(shrinker)->radius, 0.02f);
  EXPECT_TRUE(std::isfinite(shrinker->orientation.x_row.x));
  // Without the growth flag nothing changes.
  t.cloud.class_flags = 0;
  // The template still has the rate of -10, so the missing flag alone keeps the scale at 1.
  GameObject* still = Spawn(t);
  cloud_update(still, 1.0f);
  EXPECT_FLOAT_EQ(still->cloud.scale, 1.0f);
}

// The 25 points are not a tenth of the cloud's present count, which would be 6 of 60; each expiry
// takes the same number, 60 to 35 to 10.
TEST_F(CloudTest, ThinningUntilNothingWouldRemain) {
  GameObject t = CloudTemplate(CLOUD_THINS, 60);
  t.cloud.thinning = 0.1f;  // 25 points a time
  GameObject* o = Spawn(t, 100);
  for (uint32_t left : {35u, 10u}) {
    obj_expire(o);
    EXPECT_EQ(CloudOf(o)->point_count, left);
    EXPECT_FALSE(o->flags & OBJ_DYING);
    // An expiry that only thins gives the object a new life of 1 to 2000 ms; 0 would make it
    // unlimited and end the thinning.
    EXPECT_GE(o->lifetime, 1u);
    EXPECT_LE(o->lifetime, 2000u);
  }
  obj_expire(o);
  EXPECT_TRUE(o->flags & OBJ_DYING) << "25 would take the last 10";
  // Without the thinning flag the first expiry ends the object.
  GameObject* plain = Spawn(CloudTemplate(0, 60), 100);
  obj_expire(plain);
  EXPECT_TRUE(plain->flags & OBJ_DYING);
}

TEST_F(CloudTest, DefinitionsAreCopiedAndSharedByName) {
  PointCloud* sparks = cloud_def_get("sparks.pcl");
  ASSERT_NE(sparks, nullptr) << AllReports();
  // Names match without regard to case, and a repeated lookup returns the same definition without
  // using another slot.
  EXPECT_EQ(cloud_def_get("SPARKS.PCL"), sparks);
  EXPECT_EQ(world_current->cloud_count, 1);
  EXPECT_EQ(world_current->cloud_capacity, CLOUD_DEFS_PER_WORLD);
  EXPECT_EQ(cloud_def_get("missing.pcl"), nullptr);
  // A definition that fails to load takes no slot.
  EXPECT_EQ(world_current->cloud_count, 1);
  EXPECT_EQ(cloud_def_get("none"), nullptr);

  GameObject t = Template(OBJ_CLASS_CLOUD);
  t.controller_kind = OBJ_CTL_CLOUD;
  t.cloud.class_flags = CLOUD_AGES | CLOUD_GROWS;
  t.cloud.growth_rate = 1.0f;
  g3d_inst_bind_cloud(&t.visual, sparks);
  GameObject* o = Spawn(t, 500);
  PointCloud* own = CloudOf(o);
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, sparks);
  EXPECT_EQ(own->point_count, sparks->point_count);
  // The template gives no count or set, so the object takes both from the definition it copies.
  EXPECT_EQ(o->cloud.point_count, int32_t(sparks->point_count));
  EXPECT_EQ(o->cloud.texset, sparks->texture_set);
  EXPECT_FLOAT_EQ(own->radius, sparks->radius);
  // A snapshot of the shared definition, compared after ten updates that age and grow the object's
  // own copy.
  std::vector<int32_t> shared(sparks->point_frames, sparks->point_frames + sparks->point_count);
  float shared_radius = sparks->radius;
  for (int i = 0; i < 10; ++i) cloud_update(o, 0.1f);
  EXPECT_EQ(std::vector<int32_t>(sparks->point_frames, sparks->point_frames + sparks->point_count), shared);
  EXPECT_FLOAT_EQ(sparks->radius, shared_radius);
  EXPECT_GT(own->radius, shared_radius);
  // Key 48 on a line after set-up shows the shared definition: the object's
  // steps leave it alone, and releasing the object frees only its own copy.
  GameObject* late = Spawn(CloudTemplate(CLOUD_GROWS, 4));
  PointCloud* late_own = CloudOf(late);
  // Freed by hand, because binding the shared definition replaces the only pointer the object has
  // to its own cloud.
  g3d_cloud_free(late_own);
  g3d_inst_bind_cloud(&late->visual, sparks);
  cloud_update(late, 1.0f);
  EXPECT_FLOAT_EQ(sparks->radius, shared_radius);
  obj_release(late);
  obj_release(o);
  // Still found after both releases, so the definition belongs to the world and not to the objects
  // that showed it.
  EXPECT_EQ(cloud_def_get("sparks.pcl"), sparks);
}

}  // namespace
