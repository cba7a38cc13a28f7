/*
 * Checks the texture-set loader against small files built in memory. SetFile starts out as a valid
 * set of one frame and one image; a test changes the parts it cares about, Build turns the
 * description into bytes, and Load writes them to disk and hands the path to the loader. The
 * resulting set is compared with the description and given back through g3d_texset_free. Some
 * tests go around Load to pass altered bytes, count what is read through the service table, or
 * swap in hooks for loading and release, which have to be put back afterwards.
 */
#include <functional>

#include "g3d/texture_set.h"
#include "loader_fixture.h"
#include "platform/display_surface.h"

namespace {

struct ImageEntry {
  uint32_t width, height, flags, levels;
};

struct FrameEntry {
  uint32_t flags;
  uint32_t colour;
  uint32_t image;  // used with G3D_FRAME_IMAGE
};

// A texture-set file; level k of image i is filled with (i * 16 + k + 1).
struct SetFile {
  char signature[4] = {'W', 'T', 'E', 'X'};
  uint32_t version = 50;
  uint32_t flags = 0;
  uint32_t is_rgb = 0, bits = 8;
  std::vector<FrameEntry> frames = {{G3D_FRAME_IMAGE, 7, 0}};
  std::vector<ImageEntry> images = {{8, 8, 0, 1}};
  int32_t frame_count = -1, image_count = -1;  // header counts; -1: the list sizes

  // Lays out the header, frames, images with their level data and the optional palette, in the
  // order the loader reads them. The default set takes 76 bytes of header, 40 for its frame, 24
  // for the image words and 64 for the texels, 204 in all.
  std::vector<uint8_t> Build() const {
    Bytes b;
    b.raw(signature, 4).u32(version).u32(flags);
    b.u32(frame_count < 0 ? uint32_t(frames.size()) : uint32_t(frame_count));
    b.u32(image_count < 0 ? uint32_t(images.size()) : uint32_t(image_count));
    b.u32(is_rgb).u32(bits);
    // Twelve different values, 100 to 111, so a field shows which position it was read from:
    // red_bits must come back as 100 and the last spare word as 111.
    for (int i = 0; i < 12; ++i) b.u32(100 + i);
    for (const FrameEntry& f : frames) {
      b.u32(f.flags).u32(f.colour).u32(1).u32(2).u32(3).u32(4);
      // Image frames carry four more words, making them 40 bytes instead of 24, so the position of
      // the next frame depends on this frame's flags.
      if (f.flags & G3D_FRAME_IMAGE) b.u32(9).u32(0).u32(0).u32(f.image);
    }
    for (size_t i = 0; i < images.size(); ++i) {
      const ImageEntry& im = images[i];
      b.u32(im.width).u32(im.height).u32(im.flags).u32(5).u32(0).u32(im.levels);
      // The level count above is written as given, but at most four levels of data follow. A count
      // such as 9 therefore reaches the loader without the shift or the file growing with it.
      for (uint32_t k = 0; k < im.levels && k < 4; ++k)
        b.fill(size_t(im.width >> k) * (im.height >> k), uint8_t(i * 16 + k + 1));
    }
    if (flags & G3D_TEXSET_PALETTE)
      for (int i = 0; i < 768; ++i) b.data.push_back(uint8_t(i));
    return b.data;
  }
};

class TextureSetTest : public LoaderTest {
 protected:
  static inline size_t bytes_read = 0;
  static inline size_t (*real_read)(HostFile, void*, size_t) = nullptr;
  // Static, so that it fits the plain function pointer in the service table; its state is static
  // for the same reason. real_read must be set before this is installed, since each call goes
  // through it. It adds the bytes delivered, not those asked for.
  static size_t CountingRead(HostFile f, void* buffer, size_t count) {
    size_t got = real_read(f, buffer, count);
    bytes_read += got;
    return got;
  }

  TextureSet* Load(const SetFile& file, const char* name = "set.tex") {
    // The path Write returns is a temporary that lives until the end of this statement, so its
    // c_str() stays valid for the whole load.
    return g3d_texset_load(Write(name, file.Build()).c_str(), 1, 1);
  }
};

TEST_F(TextureSetTest, KeyedSixtyFourByThirtyTwoSetHasFourLevels) {
  SetFile file;
  file.images = {{64, 32, G3D_IMAGE_KEYED, 4}};
  TextureSet* set = Load(file, "keyed.tex");
  ASSERT_NE(set, nullptr);
  EXPECT_STREQ(set->name, "keyed.tex");
  EXPECT_EQ(set->current_frame, 0);
  EXPECT_EQ(set->pixel_format.red_bits, 100);
  EXPECT_EQ(set->pixel_format.spare[2], 111);
  const TextureImage& image = set->images[0];
  // 64 is 2 to the power 6, and each mask is the size less one. Masks like these wrap a coordinate
  // only when the size is a power of two, which is why sizes such as 48 are refused below.
  EXPECT_EQ(image.log2_width, 6);
  EXPECT_EQ(image.u_mask, 63u);
  EXPECT_EQ(image.v_mask, 31u);
  const int sizes[4][2] = {{64, 32}, {32, 16}, {16, 8}, {8, 4}};
  for (int k = 0; k < 4; ++k) {
    DisplaySurface* level = image.levels[k];
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->format.width, sizes[k][0]);
    EXPECT_EQ(level->format.height, sizes[k][1]);
    EXPECT_EQ(level->format.pitch_bytes, sizes[k][0]);  // rows addressed by shift
    // Each level halves both sides and so quarters the bytes: 2048, 512, 128, 32.
    EXPECT_EQ(level->format.frame_bytes, 2048 >> (2 * k));
    EXPECT_EQ(level->pixels[0], k + 1);
    EXPECT_EQ(level->pixels[level->format.frame_bytes - 1], k + 1);
    EXPECT_EQ(level->color_key, 0u);
  }
  // The index in the file becomes a pointer into the set's own image array, so it is good only as
  // long as the set is.
  EXPECT_EQ(set->frames[0]->image, &set->images[0]);
  EXPECT_EQ(set->frames[0]->color, 7u);
  // 9 is the first of the four extra words of an image frame, and the 4 below is the last of the
  // four words that follow the colour.
  EXPECT_EQ(set->frames[0]->image_word, 9u);
  EXPECT_EQ(set->frames[0]->stored[3], 4u);
  g3d_texset_free(set);
}

TEST_F(TextureSetTest, FrameReferencingImageTwoOfThreePointsAtTheThird) {
  SetFile file;
  // The references run out of order, with a solid frame between them, so a loader that paired
  // frames with images by position would fail here.
  file.frames = {{G3D_FRAME_IMAGE, 1, 2}, {0, 2, 0}, {G3D_FRAME_IMAGE, 3, 0}};
  file.images = {{8, 8, 0, 1}, {16, 16, 0, 2}, {32, 4, 0, 3}};
  TextureSet* set = Load(file);
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->frames[0]->image, &set->images[2]);
  EXPECT_EQ(set->frames[1]->image, nullptr);
  EXPECT_EQ(set->frames[2]->image, &set->images[0]);
  EXPECT_EQ(set->images[2].levels[2]->format.width, 8);
  EXPECT_EQ(set->images[2].levels[2]->format.height, 1);
  // Image 2, level 2 is filled with 2 * 16 + 2 + 1 = 35; texels taken from another image or level
  // would have a different value.
  EXPECT_EQ(set->images[2].levels[2]->pixels[0], 2 * 16 + 3);
  g3d_texset_free(set);
}

TEST_F(TextureSetTest, SetWithoutImagesHasSolidFramesOnly) {
  SetFile file;
  file.frames = {{0, 40, 0}, {0, 41, 0}};
  file.images = {};
  TextureSet* set = Load(file);
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->image_count, 0u);
  // No images is a valid set and leaves the array null, whereas a set with no frames is rejected.
  EXPECT_EQ(set->images, nullptr);
  EXPECT_EQ(set->frame_count, 2u);
  EXPECT_EQ(set->frames[1]->flags & G3D_FRAME_IMAGE, 0u);
  EXPECT_EQ(set->frames[1]->image, nullptr);
  EXPECT_EQ(set->frames[1]->color, 41u);
  g3d_texset_free(set);
}

TEST_F(TextureSetTest, PaletteIsReadOnlyWithFlagBitZero) {
  SetFile file;
  std::vector<uint8_t> plain = file.Build();
  // Keep the real function before replacing it, or CountingRead would have nothing to call.
  real_read = services.Read;
  services.Read = CountingRead;
  bytes_read = 0;
  std::vector<uint8_t> padded = plain;
  // 768 spare bytes, the size of a palette, follow the set. A loader that read a palette
  // regardless of the flag would find enough data and succeed, and only the byte count and the
  // null palette would give it away.
  padded.resize(plain.size() + 768, 0xEE);
  TextureSet* set = g3d_texset_load(Write("plain.tex", padded).c_str(), 0, 0);
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(bytes_read, plain.size());
  EXPECT_EQ(set->palette, nullptr);
  g3d_texset_free(set);

  file.flags = G3D_TEXSET_PALETTE | G3D_TEXSET_UVS;
  set = Load(file, "own.tex");
  ASSERT_NE(set, nullptr);
  ASSERT_NE(set->palette, nullptr);
  EXPECT_EQ(set->palette[767], 767 & 255);
  EXPECT_EQ(set->flags, G3D_TEXSET_PALETTE | G3D_TEXSET_UVS);
  g3d_texset_free(set);
}

// Each case starts from a fresh valid file and breaks one thing, so the expected message can only
// come from that change.
TEST_F(TextureSetTest, RejectionsNameTheFileAndReleaseWhatWasBuilt) {
  struct Case {
    const char* what;
    std::function<void(SetFile&)> change;
    const char* message;
  };
  // The two level cases fail for different reasons. A 64x64 image would still be 4 wide at its
  // fifth level, so 5 is refused as a count; a 4-wide image shrinks through 4, 2 and 1 to 0 at its
  // fourth. The last case has a good first image, so the failure comes partway through the image
  // list.
  const Case cases[] = {
      {"signature", [](SetFile& f) { f.signature[3] = 'Z'; }, "not a texture-set file"},
      {"version 49", [](SetFile& f) { f.version = 49; }, "version 49"},
      {"version 51", [](SetFile& f) { f.version = 51; }, "version 51"},
      {"no frames", [](SetFile& f) { f.frames.clear(); }, "frame count 0"},
      {"17 frames", [](SetFile& f) { f.frames.assign(17, {0, 1, 0}); }, "frame count 17"},
      {"17 images", [](SetFile& f) { f.images.assign(17, {8, 8, 0, 1}); }, "image count 17"},
      {"image index past count", [](SetFile& f) { f.frames = {{G3D_FRAME_IMAGE, 1, 1}}; }, "image index 1"},
      {"RGB", [](SetFile& f) { f.is_rgb = 1; }, "RGB"},
      {"16 bits", [](SetFile& f) { f.bits = 16; }, "16 bits per pixel"},
      {"width 0", [](SetFile& f) { f.images[0].width = 0; }, "width 0"},
      {"width 48", [](SetFile& f) { f.images[0].width = 48; }, "width 48"},
      {"width 1024", [](SetFile& f) { f.images[0].width = 1024; }, "width 1024"},
      {"height 3", [](SetFile& f) { f.images[0].height = 3; }, "height 3"},
      {"no levels", [](SetFile& f) { f.images[0].levels = 0; }, "level count 0"},
      {"five levels", [](SetFile& f) { f.images[0] = {64, 64, 0, 5}; }, "level count 5"},
      {"level of width 0", [](SetFile& f) { f.images[0] = {4, 64, 0, 4}; }, "level count 4"},
      {"second image bad", [](SetFile& f) { f.images.push_back({8, 8, 0, 9}); f.frames.push_back({G3D_FRAME_IMAGE, 1, 1}); },
       "level count 9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Drop the reports of the previous case, so that an old message cannot satisfy this one.
    reports.clear();
    SetFile file;
    c.change(file);
    EXPECT_EQ(Load(file, "bad.tex"), nullptr);
    EXPECT_TRUE(Reported({"bad.tex", c.message})) << (reports.empty() ? "no report" : reports[0]);
  }
}

TEST_F(TextureSetTest, EveryTruncationIsRejected) {
  SetFile file;
  file.flags = G3D_TEXSET_PALETTE;
  file.frames = {{G3D_FRAME_IMAGE, 1, 1}, {0, 2, 0}};
  file.images = {{4, 4, 0, 2}, {8, 2, G3D_IMAGE_KEYED, 2}};
  std::vector<uint8_t> whole = file.Build();
  // The whole file is 996 bytes: 76 of header, 64 of frames, 44 for each image and 768 of palette.
  // Cutting at each length from 0 to 995 puts the end inside every one of these sections.
  for (size_t keep = 0; keep < whole.size(); ++keep) {
    reports.clear();
    std::vector<uint8_t> cut(whole.begin(), whole.begin() + long(keep));
    ASSERT_EQ(g3d_texset_load(Write("cut.tex", cut).c_str(), 0, 0), nullptr) << keep;
    // Either wording is accepted, as long as the report names the file.
    ASSERT_TRUE(Reported({"cut.tex", "file ends"}) || Reported({"cut.tex", "bytes left"})) << keep;
  }
  TextureSet* set = g3d_texset_load(Write("whole.tex", whole).c_str(), 0, 0);
  ASSERT_NE(set, nullptr);
  g3d_texset_free(set);
}

// At namespace scope because the hooks are lambdas without captures, which is what lets them
// convert to plain function pointers.
TextureSet hooked_set;
int hook_frees = 0;

TEST_F(TextureSetTest, HooksReplaceLoadingAndRelease) {
  G3dTexsetLoadHook old_load = g3d_texset_set_load_hook(
      [](const char*, int32_t on_driver, int32_t in_video) -> TextureSet* {
        return on_driver == 1 && in_video == 0 ? &hooked_set : nullptr;
      });
  G3dTexsetFreeHook old_free = g3d_texset_set_free_hook([](TextureSet* set) -> int32_t {
    // Counts only this record, so the null release below leaves the total at 1.
    hook_frees += set == &hooked_set;
    return 1;
  });
  EXPECT_EQ(old_load, nullptr);
  EXPECT_EQ(g3d_texset_load("anything.tex", 1, 0), &hooked_set);
  g3d_texset_free(&hooked_set);  // would crash if the record itself were freed
  g3d_texset_free(nullptr);
  EXPECT_EQ(hook_frees, 1);
  // The hooks outlast the test, so without this later loads and releases in the process would
  // still go to the lambdas.
  g3d_texset_set_load_hook(old_load);
  g3d_texset_set_free_hook(old_free);
  EXPECT_EQ(g3d_texset_load((folder / "missing.tex").c_str(), 0, 0), nullptr);
}

}  // namespace
