// A text file of key and value lines held in a hash table: the user-visible
// texts that screens look up by key (docs/formats/key-value-text.md).
#pragma once

#include "platform/string_list.h"

struct NameHash;

class KeyValueTable {
 public:
  StringList pairs;            // key, value, key, value... in file order
  NameHash* table = nullptr;   // key text -> value; null when the file had no pairs

  KeyValueTable() = default;
  KeyValueTable(const KeyValueTable&) = delete;
  KeyValueTable& operator=(const KeyValueTable&) = delete;
  ~KeyValueTable() { Free(); }

  // Fills an empty table. A line's first token is its key (quoted when it holds
  // blanks), the rest of the line after blanks its value; a line without both is
  // skipped. A key given twice keeps its last value. A missing file gives an
  // empty table.
  KeyValueTable& Load(const char* file_name);
  // Null for a null or empty key, an unknown key or a table without pairs.
  TextString* Find(const char* key) const;
  void Free();
};
