/*
 * Loads part types from text files into one global catalogue and finds them by name.
 * PartCatalogueLoad reads each matching file, appends a PartType for each usable block, then
 * builds the hash that FindPartType searches. The array owns the types and the hash only points to
 * them, so types appended later stay unfindable until PartCatalogueHash runs again.
 */
#include <cstring>
#include <strings.h>

#include "game/part_type.h"
#include "workshop/part_type_words.h"
#include "platform/runtime.h"
#include "platform/file_kinds.h"
#include "platform/name_hash.h"
#include "platform/text_reader.h"

PartCatalogue gPartCatalogue;

// Takes ownership of the type. Capacity goes 32, 64, 128, and only pointers are copied, so
// PartType addresses held elsewhere stay valid.
bool PartCatalogue::Append(PartType* type) {
  if (count == capacity) {
    const int32_t grown = capacity ? capacity * 2 : 32;
    auto** bigger = new PartType*[grown];
    if (types) std::memcpy(bigger, types, sizeof(PartType*) * count);
    delete[] types;
    types = bigger;
    capacity = grown;
  }
  types[count++] = type;
  return true;
}

void PartCatalogueReadFile(const char* file_name) {
  TextReader reader;
  reader.Open(file_name);
  while (reader.NextLine()) {
    // Taken before the PartType constructor reads on through the block, so reports point at its
    // opening line.
    const int32_t line = reader.LineNumber();
    if (strcasecmp(reader.NextToken(), kPartBlockWord) != 0) continue;
    auto* type = new PartType(reader);
    if (type->name.length == 0 || std::strchr(type->name.text, '"')) {
      // Design files quote type names.
      SYS_REPORT("%s(%d): part name \"%s\" is empty or cannot be quoted; block skipped", file_name, line,
                 type->name.text ? type->name.text : "");
      delete type;
      continue;
    }
    for (int32_t i = 0; i < gPartCatalogue.count; ++i)
      if (std::strcmp(gPartCatalogue.types[i]->name.text, type->name.text) == 0) {
        SYS_REPORT("%s(%d): part %s: named again; the first block is the one found", file_name, line, type->name.text);
        break;
      }
    // A repeated name is still appended: it cannot be found by name, but it counts in walks over
    // the array.
    gPartCatalogue.Append(type);
  }
  reader.Close();
}

void PartCatalogueHash() {
  PartCatalogue& c = gPartCatalogue;
  hash_destroy(c.hash);
  // One and a half buckets per type, so 100 types get 150; an empty catalogue still gets one.
  const int32_t buckets = c.count * 3 / 2;
  c.hash = hash_create(buckets > 0 ? buckets : 1);
  for (int32_t i = 0; c.hash && i < c.count; ++i) {
    PartType* type = c.types[i];
    if (!hash_find(c.hash, type->name.text)) hash_insert(c.hash, type->name.text, type);  // the first of a name
  }
}

// Adds to what is already loaded and returns the total, not the number just read.
int32_t PartCatalogueLoad(const char* pattern) {
  StringList files;
  ListFilesMatching(pattern ? pattern : kPartFilePattern, &files);
  for (StringListNode* f = files.First(); f; f = f->next) PartCatalogueReadFile(f->text.text);
  PartCatalogueHash();
  return gPartCatalogue.count;
}

// Parts call their type when destroyed, so they must be gone before this runs. The reset at the
// end lets a later load start from empty.
void PartCatalogueFree() {
  PartCatalogue& c = gPartCatalogue;
  for (int32_t i = 0; i < c.count; ++i) delete c.types[i];
  delete[] c.types;
  hash_destroy(c.hash);
  c = PartCatalogue{};
}

PartType* FindPartType(const char* name) {
  if (!name || !*name || !gPartCatalogue.hash) return nullptr;
  return static_cast<PartType*>(hash_find(gPartCatalogue.hash, name));
}
