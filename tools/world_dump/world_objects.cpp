/*
 * Sets the object lines of a world file beside the objects that the loaded world holds, to show
 * which lines became objects. The file is read a second time as plain tokens, since the loaded
 * world keeps no trace of lines left out. Each line is then matched to a slot by its index, and by
 * its name to tell a refused line from the one that holds the slot.
 */
#include <cstring>
#include <string>

#include "engine/game_object.h"
#include "engine/object_keys.h"
#include "engine/world.h"
#include "engine/world_geometry.h"
#include "engine/world_words.h"
#include "platform/runtime.h"
#include "platform/tokenizer.h"
#include "world_report.h"

bool find_object_lines(const char* file_name, std::vector<ObjectLine>* lines) {
  if (!tok_open(file_name)) {
    tok_close();
    return false;
  }
  // 0 before the section, 1 at its keyword, 2 inside its block.
  int state = 0;
  // Stops at the end of the block; the rest of the file is not read.
  while (state < 3 && tok_next()) {
    if (tok_count() == 0) continue;
    const char* first = tok_pairs()[0].key;
    if (state == 0) {
      if (tok_count() == 1 && std::strcmp(first, world_words.objects) == 0) state = 1;
    } else if (state == 1) {
      // Any other line after the keyword sends the search back to looking for the section.
      state = std::strcmp(first, world_words.block_begin) == 0 ? 2 : 0;
    } else if (std::strcmp(first, world_words.block_end) == 0) {
      state = 3;
    } else if (tok_count() >= 3) {
      char* end;
      long index = std::strtol(first, &end, 10);
      // An index with trailing characters, such as 12x, becomes -1 and is later printed as left
      // out. The texts are copied into strings here, before the next line is read.
      lines->push_back({*end ? -1 : int(index), tok_pairs()[1].key, tok_pairs()[2].key, tok_line_number()});
    }
  }
  tok_close();
  return true;
}

void print_objects(std::FILE* out, const World& world, const std::vector<ObjectLine>& lines) {
  int kept = 0;
  // Counts occupied slots of the world, not lines of the file.
  for (int i = 0; i < world.object_capacity; ++i) kept += world.objects[i].klass != OBJ_CLASS_FREE;
  std::fprintf(out, "objects: %zu lines, %d in the level\n", lines.size(), kept);
  for (const ObjectLine& line : lines) {
    std::fprintf(out, "  object %d %s: template %s", line.index, line.name.c_str(), line.template_name.c_str());
    const GameObject* object =
        line.index >= 0 && line.index < world.object_capacity ? &world.objects[line.index] : nullptr;
    if (!object || object->klass == OBJ_CLASS_FREE) {
      std::fprintf(out, ", left out\n");
      continue;
    }
    // A refused line whose index another line holds.
    std::string name = line.name.substr(0, sizeof(object->name) - 1);
    // The line's name is cut to the object's field and lowered in ASCII before comparing, so
    // Crate2 in the file matches crate2 in the slot.
    for (char& c : name) c = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    if (name != object->name) {
      std::fprintf(out, ", refused: index held by %s\n", object->name);
      continue;
    }
    // A class number outside the table is shown with the name of class 0.
    int klass = object->klass >= 0 && object->klass < OBJ_CLASS_COUNT ? object->klass : 0;
    std::fprintf(out, ", class %s, position %g %g %g, sector %d\n", obj_class_names[klass],
                 double(object->position.x), double(object->position.y), double(object->position.z),
                 object->sector ? object->sector->index : -1);
  }
}
