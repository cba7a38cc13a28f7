/*
 * Loads palettised texture sets from a binary file and releases them. g3d_texset_load allocates
 * the set and g3d_texset_read fills it in file order: header, frame records, images with their
 * levels, then an optional palette. Frames hold image indices until the images exist and are
 * linked to them afterwards. What has been allocated is stored in the set at once and the rest
 * stays null, so g3d_texset_free_contents can release a set that failed at any stage. Two hooks
 * shared by the whole program can take over loading and freeing.
 */
#include "g3d/texture_set.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "binary_reader.h"
#include "diagnostics.h"
#include "g3d/services.h"
#include "platform/display_surface.h"
#include "platform/runtime.h"
#include "resource_name.h"

namespace {

// While a hook is null the built-in code runs; a non-null one replaces it entirely.
G3dTexsetLoadHook load_hook = nullptr;
G3dTexsetFreeHook free_hook = nullptr;

// The least a frame record and an image (its header and one texel) take.
constexpr uint64_t kFrameBytes = 6 * 4;
constexpr uint64_t kImageBytes = 6 * 4 + 1;

bool is_power_of_two_side(uint32_t n) {
  // n & (n - 1) clears the lowest set bit: 64 & 63 is 0, while 96 & 95 leaves 64. Zero would pass
  // that test, hence the lower bound.
  return n >= 1 && n <= G3D_TEXSET_MAX_SIDE && (n & (n - 1)) == 0;
}

// Working state of one read, so that every check can name the file and offset.
struct TexsetReader {
  BinaryReader in;
  const char* file_name;
};

// Reports just a read that ran out of data. Returns false in either case, so a caller can return
// its result directly.
bool fail(TexsetReader* r, const char* what) {
  if (!r->in.ok)
    G3D_REPORT("%s: byte %ld: file ends inside the %s", r->file_name, r->in.offset, what);
  return false;
}

// Reports a value that was read but is not acceptable. The text is cut at 159 characters; file
// name and offset are added outside that limit.
__attribute__((format(printf, 2, 3))) bool reject(TexsetReader* r, const char* format, ...) {
  char message[160];
  va_list args;
  va_start(args, format);
  std::vsnprintf(message, sizeof(message), format, args);
  va_end(args);
  G3D_REPORT("%s: byte %ld: %s", r->file_name, r->in.offset, message);
  return false;
}

bool read_header(TexsetReader* r, TextureSet* set, uint32_t* image_count_out) {
  char signature[4];
  uint32_t version, frame_count, image_count;
  uint32_t format[14];
  bin_read_bytes(&r->in, signature, 4);
  bin_read_u32(&r->in, &version);
  bin_read_u32(&r->in, &set->flags);
  bin_read_u32(&r->in, &frame_count);
  bin_read_u32(&r->in, &image_count);
  for (uint32_t& w : format) bin_read_u32(&r->in, &w);
  // One test covers all the reads above; no value is looked at before it.
  if (!r->in.ok) return fail(r, "header");
  if (std::memcmp(signature, G3D_TEXSET_SIGNATURE, 4) != 0) {
    G3D_REPORT("%s: not a texture-set file", r->file_name);
    return false;
  }
  if (version != G3D_TEXSET_VERSION) return reject(r, "version %u, expected 50", version);
  // The limit also bounds the writes to set->frames and image_index in read_frames.
  if (frame_count == 0 || frame_count > G3D_TEXSET_MAX_FRAMES)
    return reject(r, "frame count %u outside 1..16", frame_count);
  if (image_count > G3D_TEXSET_MAX_IMAGES) return reject(r, "image count %u above 16", image_count);
  const uint64_t left = bin_bytes_left(&r->in);
  // Refuses impossible counts before anything is allocated for them. Two frames and one image need
  // at least 2 * 24 + 25 = 73 bytes; the constants are 64-bit, so the sum cannot wrap.
  if (frame_count * kFrameBytes + image_count * kImageBytes > left)
    return reject(r, "%u frames and %u images are more than the %llu bytes left can hold", frame_count,
                  image_count, static_cast<unsigned long long>(left));
  // The 14 words are copied as raw bytes, 56 in all, so the layout of pixel_format has to match
  // the word order of the file.
  std::memcpy(&set->pixel_format, format, sizeof(format));
  if (set->pixel_format.is_rgb != 0)
    return reject(r, "RGB pixels (is_rgb %u); only palettised sets load", format[0]);
  if (set->pixel_format.bits_per_pixel != 8)
    return reject(r, "%u bits per pixel; only 8 load", format[1]);
  set->frame_count = frame_count;
  set->current_frame = 0;
  *image_count_out = image_count;  // set->image_count follows the image array
  return true;
}

// Reads frame_count records and leaves each image index in image_index, as the image array is not
// allocated yet. An entry without an image keeps the caller's zero and is not used later.
bool read_frames(TexsetReader* r, TextureSet* set, uint32_t image_count,
                 uint32_t image_index[G3D_TEXSET_MAX_FRAMES]) {
  for (uint32_t i = 0; i < set->frame_count; ++i) {
    auto* frame = static_cast<TextureFrame*>(g3d_services->Allocate(sizeof(TextureFrame)));
    if (!frame) {
      G3D_REPORT("%s: out of memory for frame %u", r->file_name, i);
      return false;
    }
    // Zeroed and stored before the first read, so a failure below leaves a frame that can be freed
    // and whose image pointer is null.
    std::memset(frame, 0, sizeof(TextureFrame));
    set->frames[i] = frame;
    bin_read_u32(&r->in, &frame->flags);
    bin_read_u32(&r->in, &frame->color);
    for (uint32_t& w : frame->stored) bin_read_u32(&r->in, &w);
    // These four words are in the file just for frames that carry the flag; reading them for
    // others would shift everything after.
    if (frame->flags & G3D_FRAME_IMAGE) {
      uint32_t ignored;
      bin_read_u32(&r->in, &frame->image_word);
      bin_read_u32(&r->in, &ignored);
      bin_read_u32(&r->in, &ignored);
      bin_read_u32(&r->in, &image_index[i]);
      // Judged only after a complete read; a short one falls through to the test below, which
      // reports the end of the file.
      if (r->in.ok && image_index[i] >= image_count)
        return reject(r, "frame image index %u past the image count", image_index[i]);
    }
    if (!r->in.ok) return fail(r, "frame records");
  }
  return true;
}

// Levels are memory surfaces whose pitch is exactly the width, as the
// rasterisers address texel rows by shift; the driver and video-memory switches
// of the load are accepted and ignored for that reason.
bool read_image(TexsetReader* r, const TextureSet* set, TextureImage* image) {
  uint32_t width, height;
  bin_read_u32(&r->in, &width);
  bin_read_u32(&r->in, &height);
  bin_read_u32(&r->in, &image->flags);
  bin_read_u32(&r->in, &image->stored_word);
  bin_read_u32(&r->in, &image->color_key);
  bin_read_u32(&r->in, &image->level_count);
  if (!r->in.ok) return fail(r, "image records");
  if (!is_power_of_two_side(width)) return reject(r, "image width %u is not a power of two in 1..512", width);
  if (!is_power_of_two_side(height))
    return reject(r, "image height %u is not a power of two in 1..512", height);
  uint32_t smaller = width < height ? width : height;
  // Ends the chain before the smaller side would halve to 0. A 64x16 image has floor log2 of 16 =
  // 4 and so up to 5 levels: 64x16, 32x8, 16x4, 8x2 and 4x1.
  uint32_t most_levels = 1 + static_cast<uint32_t>(sys_floor_log2(static_cast<int32_t>(smaller)));
  if (most_levels > G3D_TEXSET_MAX_LEVELS) most_levels = G3D_TEXSET_MAX_LEVELS;
  if (image->level_count < 1 || image->level_count > most_levels)
    return reject(r, "level count %u outside 1..%u for a %ux%u image", image->level_count,
                  most_levels, width, height);
  image->log2_width = sys_floor_log2(static_cast<int32_t>(width));
  // For a power of two, the side less one has all coordinate bits set: 64 gives mask 63 and
  // log2_width 6.
  image->u_mask = width - 1;
  image->v_mask = height - 1;
  for (uint32_t k = 0; k < image->level_count; ++k) {
    image->level_words[0][k][0] = image->level_words[0][k][1] = 0;
    image->level_words[1][k][0] = image->level_words[1][k][1] = 0;
    // Tested again for each level, before its surface is created, so a short file does not cost an
    // allocation.
    const uint64_t left = bin_bytes_left(&r->in);
    if (static_cast<uint64_t>(width) * height > left)
      return reject(r, "a %ux%u level is more than the %llu bytes left", width, height,
                    static_cast<unsigned long long>(left));
    DisplayMode mode = {};
    mode.aspect = 1.0f;
    mode.format.width = static_cast<int32_t>(width);
    mode.format.height = static_cast<int32_t>(height);
    mode.format.is_rgb = set->pixel_format.is_rgb;
    mode.format.bits_per_pixel = set->pixel_format.bits_per_pixel;
    DisplaySurface* level = disp_surface_create(&mode, false, false, nullptr);
    if (!level) {
      G3D_REPORT("%s: out of memory for a %ux%u level", r->file_name, width, height);
      return false;
    }
    // Stored before the steps that can fail, so that freeing the set also releases this surface.
    image->levels[k] = level;
    if (image->flags & G3D_IMAGE_KEYED) disp_surface_set_color_key(level, image->color_key);
    if (!disp_surface_lock(level)) return false;
    // A single read fills the whole level, which works because its rows have no padding between
    // them.
    bin_read_bytes(&r->in, level->pixels, static_cast<size_t>(width) * height);
    // Unlocked before the result is tested, so the failure path does not leave the surface locked.
    disp_surface_unlock(level);
    if (!r->in.ok) return fail(r, "level pixels");
    width /= 2;
    height /= 2;
  }
  return true;
}

}  // namespace

// Returns the hook it replaces, so a caller can put it back later; null restores the built-in
// loader.
G3dTexsetLoadHook g3d_texset_set_load_hook(G3dTexsetLoadHook hook) {
  G3dTexsetLoadHook previous = load_hook;
  load_hook = hook;
  return previous;
}

G3dTexsetFreeHook g3d_texset_set_free_hook(G3dTexsetFreeHook hook) {
  G3dTexsetFreeHook previous = free_hook;
  free_hook = hook;
  return previous;
}

TextureSet* g3d_texset_load(const char* file_name, int32_t on_driver_surface,
                            int32_t in_video_memory) {
  if (load_hook) return load_hook(file_name, on_driver_surface, in_video_memory);
  auto* set = static_cast<TextureSet*>(g3d_services->Allocate(sizeof(TextureSet)));
  if (!set) return nullptr;
  // A half-read set is released through g3d_texset_free, and so through free_hook when one is
  // installed.
  if (!g3d_texset_read(file_name, set, on_driver_surface, in_video_memory)) {
    g3d_texset_free(set);
    return nullptr;
  }
  return set;
}

// Fills memory the caller owns and returns 1 or 0. On 0 the set may hold frames and images already
// read, which the caller releases with g3d_texset_free_contents.
int32_t g3d_texset_read(const char* file_name, TextureSet* set, int32_t, int32_t) {
  // Done before the file is opened, so even a failed open leaves null pointers to free. It also
  // drops whatever the set held before.
  std::memset(set, 0, sizeof(TextureSet));
  HostFile file = g3d_services->Open(file_name, "rb");
  if (!file) return 0;
  TexsetReader r;
  bin_reader_start(&r.in, g3d_services, file);
  r.file_name = file_name;

  uint32_t image_count = 0;
  uint32_t image_index[G3D_TEXSET_MAX_FRAMES] = {};
  bool ok = read_header(&r, set, &image_count) && read_frames(&r, set, image_count, image_index);
  // A set without images is valid: images stays null, and read_frames has already refused any
  // frame that asks for one.
  if (ok && image_count > 0) {
    size_t bytes = sizeof(TextureImage) * image_count;
    set->images = static_cast<TextureImage*>(g3d_services->Allocate(bytes));
    if (set->images) {
      std::memset(set->images, 0, bytes);
      // Set only once the zeroed array exists, so the free pass never walks a missing array or
      // unset level pointers.
      set->image_count = image_count;
    } else {
      G3D_REPORT("%s: out of memory for %u images", file_name, image_count);
      ok = false;
    }
  }
  for (uint32_t i = 0; ok && i < set->image_count; ++i) ok = read_image(&r, set, &set->images[i]);
  if (ok) {
    // Linked last, when all images are read; the indices were checked against image_count in
    // read_frames.
    for (uint32_t i = 0; i < set->frame_count; ++i)
      if (set->frames[i]->flags & G3D_FRAME_IMAGE) set->frames[i]->image = &set->images[image_index[i]];
  }
  if (ok && (set->flags & G3D_TEXSET_PALETTE)) {
    set->palette = static_cast<uint8_t*>(g3d_services->Allocate(768));
    if (!set->palette) {
      G3D_REPORT("%s: out of memory for the palette", file_name);
      ok = false;
    } else if (!bin_read_bytes(&r.in, set->palette, 768)) {
      ok = fail(&r, "palette");
    }
  }
  if (ok) g3d_set_resource_name(set->name, file_name);
  // Every path after a successful open comes through here, as failures only clear ok.
  g3d_services->Close(file);
  return ok ? 1 : 0;
}

void g3d_texset_free(TextureSet* set) {
  if (!set) return;
  // The hook receives the set whole and takes over releasing both contents and structure.
  if (free_hook) {
    free_hook(set);
    return;
  }
  g3d_texset_free_contents(set);
  g3d_services->Free(set);
}

// Releases what the set points to but not the set itself, which may be the caller's own memory.
// Pointers are nulled as they go, so a second call finds no stale ones; image_count keeps its
// value, and the test on images guards that loop.
void g3d_texset_free_contents(TextureSet* set) {
  for (TextureFrame*& frame : set->frames) {
    g3d_services->Free(frame);
    frame = nullptr;
  }
  if (set->images) {
    for (uint32_t i = 0; i < set->image_count; ++i)
      for (DisplaySurface*& level : set->images[i].levels) {
        disp_surface_destroy(level);
        level = nullptr;
      }
    g3d_services->Free(set->images);
    set->images = nullptr;
  }
  g3d_services->Free(set->palette);
  set->palette = nullptr;
}
