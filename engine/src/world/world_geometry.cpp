// The geometry section: colour maps, vertices and texture coordinates, then the
// link-and-face block. It may come once per file and needs the texsets section
// before it.
#include "engine/world.h"
#include "engine/world_geometry.h"
#include "engine/world_words.h"
#include "g3d/color_map.h"
#include "world_lines.h"
#include "world_private.h"
#include "world_sections.h"

namespace {

// Word 1 of each line is the file name, folded to lower case before loading; one map that does not
// load fails the section.
bool read_colormaps(WorldLines* in, World* world) {
  int32_t count;
  if (!wl_count(in, &count, "colour-map count")) return false;
  world->colormaps = static_cast<ColorMap*>(world_calloc(count, sizeof(ColorMap)));
  if (count && !world->colormaps) return wl_fail(in, "no memory for %d colour maps", count);
  // Set before the maps are read, so after a failure the count also covers entries that are still
  // zero.
  world->colormap_count = count;
  for (int32_t i = 0; i < count; ++i) {
    if (!wl_raw(in, "colour-map line")) return false;
    if (wl_token_count() < 2) return wl_fail(in, "colour-map line without a file name");
    char name[32];
    wl_fold_name(name, wl_word(1));
    if (!g3d_colormap_read(name, &world->colormaps[i])) return wl_fail(in, "colour map %s does not load", name);
  }
  return true;
}

// A vertex's index is its position in the list. The number that opens each line must be there but
// is not compared with it, so moving a line changes which vertex the faces mean.
bool read_vertices(WorldLines* in, World* world) {
  int32_t count;
  if (!wl_count(in, &count, "vertex count")) return false;
  world->vertices = static_cast<Vec3*>(world_calloc(count, sizeof(Vec3)));
  if (count && !world->vertices) return wl_fail(in, "no memory for %d vertices", count);
  world->vertex_count = count;
  for (int32_t i = 0; i < count; ++i) {
    float v[4];
    if (!wl_reals(in, v, 4, "vertex line")) return false;
    world->vertices[i] = Vec3{v[1], v[2], v[3]};
  }
  return true;
}

// As with vertices, the first number is read and ignored, and the position gives the index that
// faces use.
bool read_texcoords(WorldLines* in, World* world) {
  int32_t count;
  if (!wl_count(in, &count, "texture-coordinate count")) return false;
  world->texcoords = static_cast<WorldTexCoord*>(world_calloc(count, sizeof(WorldTexCoord)));
  if (count && !world->texcoords) return wl_fail(in, "no memory for %d texture coordinates", count);
  world->texcoord_count = count;
  for (int32_t i = 0; i < count; ++i) {
    float v[3];
    if (!wl_reals(in, v, 3, "texture-coordinate line")) return false;
    world->texcoords[i] = WorldTexCoord{v[1], v[2]};
  }
  return true;
}

}  // namespace

// A reload is refused before the claim, so it does not use up the section's one turn. The vertices
// and texture coordinates have to be read before the faces, whose indices are checked against
// their counts.
int world_parse_geometry(World* world, int reload) {
  if (reload) return 0;
  if (!world_once_claim(kWorldOnceGeometry, world_words.geometry)) return 0;
  world_report_progress(50);
  WorldLines in;
  wl_start(&in);
  if (!read_colormaps(&in, world) || !read_vertices(&in, world) || !read_texcoords(&in, world)) return 0;
  return world_geometry_parse_faces(world);
}
