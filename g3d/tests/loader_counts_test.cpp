// Counts larger than the rest of a file can hold fail with the file and its line
// (or byte offset) before the loader allocates for them.
#include <algorithm>
#include <functional>
#include <string>

#include "g3d/keyframe.h"
#include "g3d/model.h"
#include "g3d/point_cloud.h"
#include "g3d/texture_set.h"
#include "loader_fixture.h"

namespace {

// CloudSet returns this for whatever texture set a cloud names, so the cloud case needs no texture
// file on disk.
TextureSet cloud_set = {};
TextureSet* CloudSet(const char*, int32_t, int32_t) { return &cloud_set; }

// Puts a measuring step in front of the fixture's allocator, so a test can tell not just that a
// load failed but also that no large block was requested on the way. The Load helpers free what
// was loaded and return whether the load succeeded.
class LoaderCountsTest : public LoaderTest {
 protected:
  static inline size_t largest = 0;
  // Static because Measure goes into the table as a plain function pointer, with no object to
  // reach.
  static inline void* (*allocate)(size_t) = nullptr;
  static void* Measure(size_t size) {
    largest = std::max(largest, size);
    return allocate(size);
  }

  void SetUp() override {
    // The base must run first: it fills the table whose Allocate is saved here, and run later it
    // would overwrite Measure.
    LoaderTest::SetUp();
    allocate = services.Allocate;
    services.Allocate = Measure;
    largest = 0;
    cloud_set.frame_count = 1;
  }

  // Runs a load that must fail with a diagnostic holding every text, no request
  // for 1 MB or more on the way.
  void ExpectRefused(const char* what, const std::function<bool()>& load,
                     std::initializer_list<const char*> texts) {
    SCOPED_TRACE(what);
    reports.clear();
    largest = 0;
    EXPECT_FALSE(load());
    EXPECT_TRUE(Reported(texts)) << (reports.empty() ? "no report" : reports.back());
    EXPECT_LT(largest, size_t(1) << 20);
  }

  bool LoadModel(const std::string& text) {
    Model* model = g3d_model_load(WriteText("huge.mdl", text).c_str());
    if (model) g3d_model_free(model);
    return model != nullptr;
  }
  bool LoadClip(const std::string& text) {
    KeyframeAnimation* clip = g3d_anim_load(WriteText("huge.kfa", text).c_str());
    if (clip) g3d_anim_free(clip);
    return clip != nullptr;
  }
  bool LoadCloud(const std::string& text) {
    G3dTexsetLoadHook saved = g3d_texset_set_load_hook(CloudSet);
    PointCloud cloud{};
    bool ok = g3d_cloud_load(WriteText("huge.cld", text).c_str(), &cloud) == 1;
    g3d_cloud_free_arrays(&cloud);
    g3d_texset_set_load_hook(saved);
    return ok;
  }
  bool LoadSet(const Bytes& bytes) {
    TextureSet* set = g3d_texset_load(Write("huge.tex", bytes.data).c_str(), 0, 0);
    if (set) g3d_texset_free(set);
    return set != nullptr;
  }
};

TEST_F(LoaderCountsTest, SeventyOneByteModelAsksForTwoHundredMillionMaterials) {
  const std::string text =
      "model\n1 0\nmaterials\n268435455\n0 hull.tex\n1 wheel.tex\n2 turret.tex\n3 at\n";
  // The first four lines take 6 + 4 + 10 + 10 = 30 bytes, which leaves the 41 named in the
  // diagnostic.
  ASSERT_EQ(text.size(), 71u);
  ExpectRefused("material count", [&] { return LoadModel(text); },
                {"huge.mdl(4)", "material count 268435455", "41 bytes left"});
}

TEST_F(LoaderCountsTest, EveryLoaderBoundsItsCountsByTheBytesLeft) {
  const std::string model = "model\n1 0\nmaterials\n0\nbounds\n1\n0 0 0\n";
  const std::string mesh = "1\nset\n1\nmesh\nhull\n1\n4\n3\n1\n";
  ExpectRefused("mesh count", [&] { return LoadModel(model + "1\nset\n65535\nmesh\n"); },
                {"huge.mdl(10)", "mesh count 65535", "bytes left"});
  ExpectRefused("vertex count", [&] { return LoadModel(model + mesh + "512\n0 0 0 0 0.5\n"); },
                {"huge.mdl(17)", "vertex count 512", "bytes left"});
  ExpectRefused("texture-coordinate count", [&] { return LoadModel(model + mesh + "0\n768\n0 0 0\n"); },
                {"huge.mdl(18)", "texture-coordinate count 768", "bytes left"});
  ExpectRefused("face count", [&] { return LoadModel(model + mesh + "0\n0\nnormals\n512\n"); },
                {"huge.mdl(20)", "face count 512", "bytes left"});
  ExpectRefused("node count", [&] { return LoadModel(model + "0\nnodes\n65535\n0 0 1 -1 -1 -1 0\n"); },
                {"huge.mdl(10)", "node count 65535", "bytes left"});

  // Six header lines. Eight events are within the loader's fixed limit, so here it is the five
  // bytes left after the count that rule them out.
  const std::string clip = "clip\n0\n2\n20\n1\n2\n";
  ExpectRefused("event count", [&] { return LoadClip(clip + "events\n8\n10 1\n"); },
                {"huge.kfa(8)", "event count 8", "bytes left"});
  // This track entry count is the largest signed 32-bit value, so multiplying it by an entry size
  // in 32 bits would overflow.
  ExpectRefused("track entry count", [&] { return LoadClip(clip + "tracks\n2147483647\n1\nwheel\n"); },
                {"huge.kfa(8)", "track entry count 2147483647", "bytes left"});
  ExpectRefused("key count", [&] { return LoadClip(clip + "tracks\n1\n1\nwheel\n4096\n0 0 2 0 0 0 0 0 0\n"); },
                {"huge.kfa(11)", "key count 4096", "bytes left"});

  ExpectRefused("point count",
                [&] { return LoadCloud("pointcloud\n1 0\n0.5\nset\n1\nbounds\n6.5\n1 2 3\n256\n0 1 2 3 0\n"); },
                {"huge.cld(9)", "point count 256", "bytes left"});

  Bytes header;
  header.raw(G3D_TEXSET_SIGNATURE, 4).u32(G3D_TEXSET_VERSION).u32(0);
  Bytes counts = header;
  // The header takes 12 bytes and these fields 64, so the frames start at byte 76. A frame record,
  // as built for the next case, takes 40 bytes, so 16 of them need 640 where 100 remain.
  counts.u32(16).u32(16).u32(0).u32(8).fill(48, 0).fill(100, 0);
  ExpectRefused("frame and image counts", [&] { return LoadSet(counts); },
                {"huge.tex: byte 76", "16 frames and 16 images", "100 bytes left"});
  Bytes level = header;
  level.u32(1).u32(1).u32(0).u32(8).fill(48, 0);
  level.u32(G3D_FRAME_IMAGE).u32(0).fill(16, 0).u32(0).u32(0).u32(0).u32(0);  // frame 0 shows image 0
  // The frame record added 40 bytes and this image header adds 24, which moves the position from
  // 76 to 140. The level claims 512 * 512 = 262144 texels with 1000 bytes behind it.
  level.u32(512).u32(512).u32(0).u32(0).u32(0).u32(1).fill(1000, 0);
  ExpectRefused("level size", [&] { return LoadSet(level); }, {"huge.tex: byte 140", "512x512", "1000 bytes left"});
}

}  // namespace
