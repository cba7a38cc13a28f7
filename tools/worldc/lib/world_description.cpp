/*
 * Gives each list kind its section keyword in the world file and its item keyword in the
 * description, both read from one table.
 */
#include "world_description.h"

#include "engine/world_words.h"

namespace worldc {

namespace {

struct ListWords {
  const char* section;
  const char* item;
};

const ListWords& Words(ListKind kind) {
  // Rows are picked by the enum's value, so they must stay in ListKind order. kListCount itself
  // has no row.
  static const ListWords table[kListCount] = {
      {world_words.texsets, "texset"},     {world_words.models, "model"},
      {world_words.sprites, "sprite"},     {world_words.aiprofiles, "aiprofile"},
      {world_words.samples, "sample"},     {world_words.soundsets, "soundset"},
      {world_words.clips, "clip"},         {world_words.animsets, "animset"},
      {world_words.programs, "program"},   {world_words.templates, "template"},
      {world_words.instances, "instance"}, {world_words.objects, "object"}};
  return table[kind];
}

}  // namespace

const char* ListSectionWord(ListKind kind) { return Words(kind).section; }
const char* ListItemWord(ListKind kind) { return Words(kind).item; }

}  // namespace worldc
