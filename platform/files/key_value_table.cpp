/*
 * Loads a text file of "key value" lines into pairs, which holds key and value nodes in turn, and
 * hashes each key to the TextString inside its value's node. The table's values only point into
 * the list, so both are dropped together, and a result of Find lasts until the next Load or Free.
 */
#include "platform/key_value_table.h"

#include "platform/debug_trace.h"
#include "platform/name_hash.h"
#include "platform/text_reader.h"

KeyValueTable& KeyValueTable::Load(const char* file_name) {
  Free();
  TextReader reader;
  reader.Open(file_name);
  int32_t count = 0;
  while (!reader.at_end) {
    if (!reader.NextLine()) break;
    const char* key = reader.NextToken();
    char* value = reader.cursor;
    while (*value == ' ' || *value == '\t') ++value;
    if (!*key || !*value) {
      DebugTrace("%s(%d): a key needs a value; line skipped", reader.FileName(), reader.LineNumber());
      continue;
    }
    if (!pairs.Append(key)) break;
    if (!pairs.Append(value)) break;
    ++count;
  }
  reader.Close();
  if (count > 0) {
    table = hash_create(count / 6 + count + 1);
    if (table) {
      // Stepping by two visits the keys; the k->next test drops a last key whose value could not
      // be appended.
      for (StringListNode* k = pairs.First(); k && k->next; k = k->next->next)
        hash_insert(table, k->text.text, &k->next->text);  // a later key replaces an earlier one
    }
  }
  return *this;
}

TextString* KeyValueTable::Find(const char* key) const {
  if (!table || !key || !*key) return nullptr;
  return static_cast<TextString*>(hash_find(table, key));
}

void KeyValueTable::Free() {
  if (table) hash_destroy(table);
  table = nullptr;
  pairs.Clear();
}
