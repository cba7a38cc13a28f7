// The sprite-definition registry. Definitions live in the array of the world
// that loaded them and in one hash shared by both worlds; freeing a world's
// definitions takes them out of the hash first. A definition's texture set
// comes through the 3D library's load hook and stays with its registry.
#include "engine/defs_sprite.h"

#include <cstring>

#include "engine/defs_names.h"
#include "engine/entries.h"
#include "engine/world.h"
#include "engine/world_words.h"
#include "g3d/sprite.h"
#include "platform/name_hash.h"
#include "platform/runtime.h"
#include "platform/tokenizer.h"
#include "../tuning.h"
#include "../world/world_lines.h"
#include "defs_common.h"

namespace {

// Null before init and after shutdown; the functions that use it test for that.
NameHash* sprite_hash = nullptr;

bool get_item(const char* name) { return defs_sprite_get(name) != nullptr; }

// A sprite that cannot be had fails the section. Progress runs from 70 to 80, on from where the
// models end.
constexpr DefsSection kSection = {world_words.sprites, kWorldOnceSprites, "sprite", defs_sprite_alloc, get_item,
                                  true, 70, 80};

// The words of a sprite file's line (docs/formats/sprite.md).
constexpr int kSpriteWords = 11;

// Holds copies of the line's values, the texture set name included, so that it stays usable after
// the tokenizer is closed.
struct SpriteLine {
  char texture_set[128];
  int32_t kind;
  float width, height;
  int32_t draw_mode, shading, texture_mode;
  float base_level;
  Vec3 offset;
};

// The current line as a sprite line; false, reported, when it is not one.
bool read_line(SpriteLine* line) {
  // Words beyond the eleventh are ignored.
  if (tok_count() < kSpriteWords) {
    wl_report("sprite line: %d words, expected %d", tok_count(), kSpriteWords);
    return false;
  }
  // Gives null for a key=value word. The number readers refuse null, so such a word fails like any
  // other that is not a number.
  auto word = [](int i) { return tok_pairs()[i].key == tok_pairs()[i].value ? tok_pairs()[i].key : nullptr; };
  if (!defs_read_int(word(1), &line->kind) || line->kind < 0 || line->kind > 2) {
    wl_report("sprite kind %s: expected 0, 1 or 2", tok_pairs()[1].key);
    return false;
  }
  // The size must be above the minimum; a width or height equal to it is refused.
  if (!defs_read_real(word(2), &line->width) || !defs_read_real(word(3), &line->height) ||
      !(line->width > kSpriteMinSize) || !(line->height > kSpriteMinSize)) {
    wl_report("sprite size %s %s: each must be a number above %g", tok_pairs()[2].key, tok_pairs()[3].key,
                     double(kSpriteMinSize));
    return false;
  }
  if (!defs_read_int(word(4), &line->draw_mode) || !defs_read_int(word(5), &line->shading) ||
      !defs_read_int(word(6), &line->texture_mode) || !defs_read_real(word(7), &line->base_level) ||
      !defs_read_real(word(8), &line->offset.x) || !defs_read_real(word(9), &line->offset.y) ||
      !defs_read_real(word(10), &line->offset.z)) {
    wl_report("sprite line: modes, level or offset is not a number");
    return false;
  }
  // Only this word skips the check for key=value form; its key part is taken as the name.
  defs_file_name(line->texture_set, tok_pairs()[0].key);
  return true;
}

// Keeps a missing file apart from one that opens but is no good, because defs_sprite_get uses the
// fallback only for the first.
enum class Read { kBuilt, kNoFile, kBad };

// The world has a free slot.
Read load_into_next_slot(World* world, const char* name, const char* key, SpriteDef** built) {
  char file[128];
  defs_file_name(file, name);
  if (!tok_open(file)) {
    tok_close();
    return Read::kNoFile;
  }
  SpriteLine line{};
  // The comma expression reports the empty file and then yields false.
  bool read = defs_next_tokens() ? read_line(&line) : (wl_report("sprite file %s is empty", file), false);
  // Closed before the sprite is built; from here on only the copies in line are used.
  tok_close();
  if (!read) return Read::kBad;
  SpriteDef* slot = &world->sprites[world->sprite_count];
  // The insert runs only if the sprite was created, and files it under slot->name, so
  // g3d_sprite_create has to have set the name from key. Either failure ends in the same cleanup,
  // which frees the slot and zeroes it for the next load.
  if (!g3d_sprite_create(slot, key, line.kind, line.texture_set, line.width, line.height, line.draw_mode,
                         line.shading, line.texture_mode, line.base_level, &line.offset) ||
      !defs_sprite_insert(slot)) {
    SYS_REPORT("sprite %s cannot be built on texture set %s", key, line.texture_set);
    g3d_sprite_free(slot);
    std::memset(slot, 0, sizeof(*slot));
    return Read::kBad;
  }
  // Counted only once the sprite is registered, so the loops over sprite_count meet finished
  // sprites.
  ++world->sprite_count;
  *built = slot;
  return Read::kBuilt;
}

int32_t sprite_bytes(const World* world) {
  int32_t bytes = 0;
  for (int32_t i = 0; i < world->sprite_count; ++i) bytes += defs_sprite_memory_size(&world->sprites[i]);
  return bytes;
}

}  // namespace

int defs_sprite_init() {
  // A repeated init keeps the existing table and its entries.
  if (!sprite_hash) sprite_hash = hash_create(kSpriteHashBuckets);
  if (!sprite_hash) {
    SYS_REPORT("sprite definitions: no memory for the name table");
    return 0;
  }
  eng_entries.free_sprites = defs_sprite_free_all;
  eng_entries.sprite_bytes = sprite_bytes;
  return world_register_section(world_words.sprites, defs_sprite_parse_section);
}

void defs_sprite_shutdown() {
  hash_destroy(sprite_hash);
  // With the pointer null, later lookups find nothing, and another init makes a new table.
  sprite_hash = nullptr;
}

// The name is folded to its key first, so Art/Torch and torch find the same definition.
SpriteDef* defs_sprite_lookup(const char* name) {
  if (!sprite_hash || !name) return nullptr;
  char key[32];
  defs_key(key, name);
  return static_cast<SpriteDef*>(hash_find(sprite_hash, key));
}

int defs_sprite_insert(SpriteDef* sprite) { return sprite_hash && hash_insert(sprite_hash, sprite->name, sprite); }

// The pointer test leaves a definition of the same name in place when it is not this one.
void defs_sprite_remove(SpriteDef* sprite) {
  if (sprite_hash && hash_find(sprite_hash, sprite->name) == sprite) hash_remove(sprite_hash, sprite->name);
}

SpriteDef* defs_sprite_get(const char* name) {
  char key[32];
  defs_key(key, name);
  if (defs_is_none(key)) return nullptr;
  if (SpriteDef* found = defs_sprite_lookup(key)) return found;
  World* world = world_loading;
  // New definitions can be built only while a world is loading and has a free slot.
  if (!world || !world->sprites || world->sprite_count >= world->sprite_capacity) return nullptr;
  SpriteDef* built = nullptr;
  Read read = load_into_next_slot(world, name, key, &built);
  // For a file that opened but was bad, built is still null, so the caller gets null and no
  // fallback. The profile and model getters differ here: they try the fallback after any failed
  // load.
  if (read != Read::kNoFile) return built;
  // Without this test a missing fallback file would make the getter call itself without end.
  if (std::strcmp(key, DEFS_SPRITE_FALLBACK) == 0) return nullptr;
  SYS_REPORT("sprite %s does not open: %s instead", key, DEFS_SPRITE_FALLBACK);
  return defs_sprite_get(DEFS_SPRITE_FALLBACK);
}

int defs_sprite_alloc(World* world, int32_t count) {
  world->sprites = static_cast<SpriteDef*>(world_calloc(count, sizeof(SpriteDef)));
  // Null is a failure only when the count is not zero.
  if (count && !world->sprites) return 0;
  world->sprite_capacity = count;
  world->sprite_count = 0;
  return 1;
}

void defs_sprite_free_all(World* world) {
  for (int32_t i = 0; i < world->sprite_count; ++i) {
    // Taken out of the hash before it is freed, because the removal looks it up by the sprite's
    // own name.
    defs_sprite_remove(&world->sprites[i]);
    g3d_sprite_free(&world->sprites[i]);
  }
  world_release(world->sprites);
  world->sprites = nullptr;
  world->sprite_count = world->sprite_capacity = 0;
}

// Adds the arrays the sprite has to a fixed size, each with four elements, one per corner. The two
// index arrays take 4 * 4 = 16 bytes each, so a sprite with both adds 32 bytes besides its uvs.
int32_t defs_sprite_memory_size(const SpriteDef* sprite) {
  int32_t bytes = kMemSpriteBytes;
  if (sprite->corner_uvs) bytes += 4 * int32_t(sizeof(TexCoord));
  if (sprite->face.vertex_indices) bytes += 4 * int32_t(sizeof(int32_t));
  if (sprite->face.uv_indices) bytes += 4 * int32_t(sizeof(int32_t));
  return bytes;
}

int defs_sprite_parse_section(World* world, int reload) {
  return defs_parse_block_section(world, reload, kSection, world->sprites != nullptr);
}
