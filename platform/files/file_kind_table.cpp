/*
 * Maps a file extension to its kind, an index into a sorted table whose entries list, separated by
 * spaces, the folders to search.
 */
#include "files/file_layer_private.h"
#include "platform/file_kinds.h"
#include "platform/text_names.h"

// Sorted by extension ignoring case: FindFileKind searches it by halves.
// docs/formats/file-kinds.md lists what each kind holds.
const FileKindEntry FileKindTable[kFileKindCount + 1] = {
    {"aip", "ai"},        {"ans", "anims"},    {"bmp", "images"},   {"brf", "briefings"},
    {"cmp", "palettes"},  {"cmv", "movies"},   {"crl", "movies"},   {"dib", "images"},   {"dsn", "designs"},
    {"flc", "movies"},    {"fli", "movies"},   {"fnt", "fonts"},    {"itm", "parts"},
    {"jnl", "screens"},   {"kfa", "anims"},     {"mdl", "models"},   {"msn", "missions"}, {"pcl", "effects"},
    {"prt", "parts"},     {"rgn", "screens"},  {"scp", "scripts"},  {"scr", "screens"},
    {"set", "setup"},     {"sns", "sounds"},   {"spr", "sprites"},  {"str", "strings.pak strings"},
    {"sub", "setup"},
    {"tex", "textures"},  {"tpl", "templates"}, {"wav", "sounds"},  {"wld", "worlds"},
    {"~", ""},  // closes the table; sorts after every extension
};

// Takes the extension without its dot. The search range includes the closing entry, so looking for
// "~" gives the same kFileKindCount as a miss. With 31 kinds, "wav" is compared with entries 15
// (mdl), 23 (sns) and 27 (tex) before it is found at 29.
int32_t FindFileKind(const char* extension) {
  if (!extension) return kFileKindCount;
  int32_t low = 0;
  int32_t high = kFileKindCount;
  while (low <= high) {
    int32_t middle = (low + high) / 2;
    int c = TextCompareNoCase(extension, FileKindTable[middle].extension);
    if (c < 0)
      high = middle - 1;
    else if (c > 0)
      low = middle + 1;
    else
      return middle;
  }
  return kFileKindCount;
}
