// The sectors section: one field a line per sector, with the optional tint, box
// and ambient lines told apart by their shape. Colour-map, vertex and face
// indices are checked against the geometry section's arrays; each face of a
// sector's run gets the sector as its owner. It may come once per file.
#include "engine/entries.h"
#include "engine/world.h"
#include "engine/world_geometry.h"
#include "engine/world_words.h"
#include "g3d/color_map.h"
#include "world_lines.h"
#include "world_private.h"

namespace {

// True only for a line of exactly `count` tokens, all numbers: `1 2 3` fits 3, while `1 2 3 x`
// does not.
bool shaped_numbers(int count) { return wl_token_count() == count && wl_leading_numbers() == count; }

// A name and one more token, such as `wind 0.5`. The second token is not checked here.
bool shaped_ambient() {
  return wl_token_count() == 2 && !wl_is_number(wl_word(0));
}

// Reads one sector's lines in their fixed order and stops at the first bad one; what was stored
// until then stays in the record. The index line must be present but its value is not used:
// world_sector_alloc has numbered the sector by position.
bool read_one(WorldLines* in, World* world, Sector* sector) {
  float value;
  int32_t index;
  if (!wl_raw(in, "sector index") || !wl_raw(in, "sector flags") ||
      !wl_flags(in, 0, &sector->sector_flags, "sector flags"))
    return false;
  if (!wl_reals(in, &sector->object_light, 1, "object light") ||
      !wl_reals(in, &sector->face_light, 1, "face light"))
    return false;
  // Without colour maps the upper bound is -1, so no index is valid and the sector fails.
  if (!wl_raw(in, "colour-map index") ||
      !wl_index(in, 0, 0, world->colormap_count - 1, &index, "colour-map index"))
    return false;
  sector->colormap = &world->colormaps[index];

  if (!wl_raw(in, "sector values")) return false;
  // Exactly three numbers mean a tint, and the six values follow on the next line. Otherwise this
  // line already holds the values.
  if (shaped_numbers(3)) {
    for (int i = 0; i < 3; ++i) wl_real(in, i, &sector->tint[i], "tint");
    if (!wl_raw(in, "sector values")) return false;
  }
  if (wl_leading_numbers() < 6) return wl_fail(in, "sector values: %d numbers, expected 6", wl_leading_numbers());
  for (int i = 0; i < 6; ++i) wl_real(in, i, &sector->extra[i], "sector value");

  if (!wl_raw(in, "sector centre")) return false;
  // A centre needs three numbers, so a line of exactly six is taken as the box and the centre is
  // looked for further on.
  if (shaped_numbers(6)) {
    for (int i = 0; i < 6; ++i) wl_real(in, i, &sector->box[i], "box");
    sector->sector_flags |= SECTOR_HAS_BOX;
    if (!wl_raw(in, "sector centre")) return false;
  }
  // Tested after the box, so the ambient line follows the box when a sector has both.
  if (shaped_ambient()) {
    char name[32];
    wl_fold_name(name, wl_word(0));
    if (!wl_real(in, 1, &sector->ambient_volume, "ambient volume")) return false;
    sector->ambient_sample = eng_entries.ambient_sample(name);
    if (!wl_raw(in, "sector centre")) return false;
  }
  if (wl_leading_numbers() < 3) return wl_fail(in, "sector centre: %d numbers, expected 3", wl_leading_numbers());
  // The results need no check, as the count above has shown that fields 0 to 2 are numbers.
  wl_real(in, 0, &sector->centre.x, "centre");
  wl_real(in, 1, &sector->centre.y, "centre");
  wl_real(in, 2, &sector->centre.z, "centre");
  if (!wl_reals(in, &value, 1, "sector radius")) return false;
  sector->radius = value;

  int32_t count;
  if (!wl_count(in, &count, "vertex-list count")) return false;
  // Null is right for a count of 0, which is why the next test looks at the count too.
  sector->vertex_list = static_cast<int32_t*>(world_calloc(count, sizeof(int32_t)));
  if (count && !sector->vertex_list) return wl_fail(in, "no memory for a vertex list of %d", count);
  // Set before the entries are read; the block is zeroed, so after a failed line the remaining
  // entries are 0. Each line's index is its second field.
  sector->vertex_list_count = count;
  for (int32_t i = 0; i < count; ++i)
    if (!wl_raw(in, "vertex-list line") ||
        !wl_index(in, 1, 0, world->vertex_count - 1, &sector->vertex_list[i], "vertex index"))
      return false;

  // The first face may equal face_count, which allows only an empty run. The count is bounded by
  // what is left: with 100 faces and a first face of 90, at most 10.
  int32_t first, faces;
  if (!wl_raw(in, "face run") || !wl_index(in, 0, 0, world->face_count, &first, "first face") ||
      !wl_index(in, 1, 0, world->face_count - first, &faces, "face count"))
    return false;
  sector->face_count = faces;
  // An empty run gets null, as its first face may lie one past the array's end.
  sector->first_face = faces ? &world->faces[first] : nullptr;
  for (int32_t i = 0; i < faces; ++i) world->faces[first + i].sector = sector;
  return true;
}

}  // namespace

// A reload is turned away before the once-claim, so it neither uses up the claim nor reads a line.
int world_sector_parse_section(World* world, int reload) {
  if (reload) return 0;
  if (!world_once_claim(kWorldOnceSectors, world_words.sectors)) return 0;
  WorldLines in;
  wl_start(&in);
  int32_t count;
  if (!wl_count(&in, &count, "sector count")) return 0;
  if (!world_sector_alloc(world, count)) return wl_fail(&in, "no memory for %d sectors", count);
  for (int32_t i = 0; i < count; ++i)
    if (!read_one(&in, world, &world->sectors[i])) return 0;
  return 1;
}

// The count is set only once the array exists. Each index equals the record's position, which
// world_sector_valid relies on.
int world_sector_alloc(World* world, int32_t count) {
  world->sectors = static_cast<Sector*>(world_calloc(count, sizeof(Sector)));
  if (count && !world->sectors) return 0;
  world->sector_count = count;
  for (int32_t i = 0; i < count; ++i) world->sectors[i].index = i;
  return 1;
}

// Drops each sector's vertex list, face run and object list but keeps its flags, light, position
// and links. The list pointer is nulled after its release so that world_sector_free_all does not
// free it again.
void world_sector_number(World* world) {
  for (int32_t i = 0; i < world->sector_count; ++i) {
    Sector* sector = &world->sectors[i];
    sector->index = i;
    world_release(sector->vertex_list);
    sector->vertex_list = nullptr;
    sector->vertex_list_count = 0;
    sector->face_count = 0;
    sector->first_face = nullptr;
    sector->first_object = nullptr;
  }
}

// The lists go first, as their pointers live in the array. A second call finds a count of 0 and
// null.
void world_sector_free_all(World* world) {
  for (int32_t i = 0; i < world->sector_count; ++i) world_release(world->sectors[i].vertex_list);
  world_release(world->sectors);
  world->sectors = nullptr;
  world->sector_count = 0;
}
