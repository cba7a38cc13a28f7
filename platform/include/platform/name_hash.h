// The chained hash table from a name text to a word-sized value behind every
// registry. Names compare exactly (letter case included); callers that want
// folded names fold them before they insert or look up.
//
// Layout, walked directly by some callers: `buckets` holds the first entry of
// each bucket in place; further entries hang off it through next/prev. An entry
// whose value is null is free; a bucket whose first entry is free is empty, and
// a walk along a chain stops at a free entry or a null next. The first entry's
// prev is always null.
//
// Walking a chain from its last entry back along prev, the entry being visited
// may be removed with hash_remove (take its prev first): removal frees only
// that entry or, for a bucket's first entry, moves the second one into it.
//
// A key inserted twice: the later insert replaces the earlier entry's key and
// value, so a table never holds two entries of one name, the last insert wins,
// and a remove makes the name unknown.
#pragma once
#include <cstdint>

struct NameHashEntry {
  NameHashEntry* prev;
  NameHashEntry* next;
  const char* key;  // owned by the caller; valid while the entry exists
  void* value;      // null marks a free entry
};

struct NameHash {
  int32_t bucket_count;
  NameHashEntry* buckets;
};

// An empty table, or null when bucket_count < 1 or memory runs out. Memory
// comes from the runtime's host services table.
NameHash* hash_create(int32_t bucket_count);
// Frees every entry and the table; keys and values are not touched.
void hash_destroy(NameHash* table);
// Non-zero on success; fails for a null table, key or value, or out of memory.
int hash_insert(NameHash* table, const char* key, void* value);
// The value of the entry named `key`, or null.
void* hash_find(const NameHash* table, const char* key);
// The entry named `key` is gone; other entries are unchanged.
void hash_remove(NameHash* table, const char* key);
