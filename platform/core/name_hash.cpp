/*
 * A string-keyed hash table with chaining, where a bucket's first entry lies in the bucket array
 * itself and further ones are separate blocks. A null value marks an empty head, so null values
 * are refused on insert. The table stores key and value pointers without copying, so a key's text
 * must stay valid and unchanged while it is in the table, and hash_destroy frees neither.
 */
#include "platform/name_hash.h"

#include <cstring>

#include "platform/runtime.h"

namespace {

// FNV-1a over the name's bytes.
uint32_t name_hash_of(const char* key) {
  uint32_t h = 2166136261u;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(key); *p; ++p) {
    h ^= *p;
    h *= 16777619u;
  }
  return h;
}

NameHashEntry* bucket_of(const NameHash* table, const char* key) {
  return &table->buckets[name_hash_of(key) % static_cast<uint32_t>(table->bucket_count)];
}

NameHashEntry* find_entry(const NameHash* table, const char* key) {
  for (NameHashEntry* e = bucket_of(table, key); e && e->value; e = e->next)
    if (std::strcmp(e->key, key) == 0) return e;
  return nullptr;
}

}  // namespace

NameHash* hash_create(int32_t bucket_count) {
  if (bucket_count < 1) return nullptr;
  HostServices* host = sys_services();
  auto* table = static_cast<NameHash*>(host->Allocate(sizeof(NameHash)));
  if (!table) return nullptr;
  size_t bytes = sizeof(NameHashEntry) * static_cast<size_t>(bucket_count);
  table->buckets = static_cast<NameHashEntry*>(host->Allocate(bytes));
  if (!table->buckets) {
    host->Free(table);
    return nullptr;
  }
  // Zeroing makes the buckets empty: null value, no next.
  std::memset(table->buckets, 0, bytes);
  table->bucket_count = bucket_count;
  return table;
}

void hash_destroy(NameHash* table) {
  if (!table) return;
  HostServices* host = sys_services();
  for (int32_t i = 0; i < table->bucket_count; ++i) {
    NameHashEntry* e = table->buckets[i].next;
    while (e) {
      NameHashEntry* next = e->next;
      host->Free(e);
      e = next;
    }
  }
  host->Free(table->buckets);
  host->Free(table);
}

// Answers 1 when stored, 0 for a null argument or when memory runs out. An existing key gets the
// new value and key pointer, so no duplicates arise.
int hash_insert(NameHash* table, const char* key, void* value) {
  if (!table || !key || !value) return 0;
  if (NameHashEntry* same = find_entry(table, key)) {
    same->key = key;
    same->value = value;
    return 1;
  }
  NameHashEntry* head = bucket_of(table, key);
  if (!head->value) {
    head->key = key;
    head->value = value;
    return 1;
  }
  // A new entry goes second, behind the head kept in place.
  auto* e = static_cast<NameHashEntry*>(sys_services()->Allocate(sizeof(NameHashEntry)));
  if (!e) return 0;
  e->prev = head;
  e->next = head->next;
  e->key = key;
  e->value = value;
  if (head->next) head->next->prev = e;
  head->next = e;
  return 1;
}

void* hash_find(const NameHash* table, const char* key) {
  if (!table || !key) return nullptr;
  NameHashEntry* e = find_entry(table, key);
  return e ? e->value : nullptr;
}

void hash_remove(NameHash* table, const char* key) {
  if (!table || !key) return;
  NameHashEntry* e = find_entry(table, key);
  if (!e) return;
  HostServices* host = sys_services();
  if (!e->prev) {  // a bucket's first entry: the second moves into its place
    NameHashEntry* second = e->next;
    if (!second) {
      e->key = nullptr;
      e->value = nullptr;
      return;
    }
    // The head is part of the array and cannot be freed alone, so the second entry's content is
    // copied down and its block freed: A, B, C without A leaves B in the head and C linked behind
    // it.
    e->key = second->key;
    e->value = second->value;
    e->next = second->next;
    if (second->next) second->next->prev = e;
    host->Free(second);
    return;
  }
  e->prev->next = e->next;
  if (e->next) e->next->prev = e->prev;
  host->Free(e);
}
