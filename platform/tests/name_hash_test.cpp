/*
 * Tests the name table both through its functions and through its memory layout, since outside
 * code walks the buckets and chains directly. The first entry of a bucket lies in the bucket array
 * itself, further ones are linked through next and prev, and a null value marks a free slot.
 * Entries refer to the caller's key text, so the tests keep their strings alive and unmoved while
 * the table uses them. Heap failures are switched on through the fixture's services table.
 */
#include "platform/name_hash.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "host_table.h"

namespace {

using NameHashTest = HostTableTest;

// Makes recognisable values from small numbers. They are only compared, never dereferenced, and
// V(0) would be the null that the table refuses.
void* V(intptr_t n) { return reinterpret_cast<void*>(n); }

// Built with append: GCC 12 warns falsely on "literal" + std::string.
std::string Name(const char* prefix, int n, const char* suffix = "") {
  return std::string(prefix).append(std::to_string(n)).append(suffix);
}

// Every (key, value) reachable through the layout, as an outside walker sees it.
std::map<std::string, intptr_t> Enumerate(const NameHash* table) {
  std::map<std::string, intptr_t> seen;
  for (int32_t b = 0; b < table->bucket_count; ++b)
    for (const NameHashEntry* e = &table->buckets[b]; e && e->value; e = e->next) {
      // emplace reports false for a key already seen, so a name that is stored twice fails here.
      EXPECT_TRUE(seen.emplace(e->key, reinterpret_cast<intptr_t>(e->value)).second) << e->key;
      if (e->next) {
        EXPECT_EQ(e->next->prev, e);
      }
    }
  return seen;
}

TEST_F(NameHashTest, InsertFindRemove) {
  NameHash* table = hash_create(3);  // few buckets, so chains form
  ASSERT_NE(table, nullptr);
  std::vector<std::string> names;
  // The names are complete before the first insert, because a growing vector would move the
  // strings and leave the entries with stale key pointers.
  for (int i = 0; i < 40; ++i) names.push_back(Name("name", i));
  for (int i = 0; i < 40; ++i) ASSERT_TRUE(hash_insert(table, names[i].c_str(), V(i + 1)));
  for (int i = 0; i < 40; ++i) EXPECT_EQ(hash_find(table, names[i].c_str()), V(i + 1));
  EXPECT_EQ(hash_find(table, "Name1"), nullptr);  // exact comparison
  EXPECT_EQ(hash_find(table, "absent"), nullptr);

  // Removes 0, 3 and so on to 39, which is 14 names, so 26 of the 40 remain.
  for (int i = 0; i < 40; i += 3) hash_remove(table, names[i].c_str());
  hash_remove(table, "absent");
  for (int i = 0; i < 40; ++i) EXPECT_EQ(hash_find(table, names[i].c_str()), i % 3 ? V(i + 1) : nullptr);
  EXPECT_EQ(Enumerate(table).size(), 26u);

  // A null value would look like a free slot to anyone walking the table, so it is refused.
  EXPECT_FALSE(hash_insert(table, "zero", nullptr));
  EXPECT_FALSE(hash_insert(table, nullptr, V(1)));
  hash_destroy(table);

  EXPECT_EQ(hash_create(0), nullptr);
  FailHeap(true);
  EXPECT_EQ(hash_create(10), nullptr);
  FailHeap(false);
}

TEST_F(NameHashTest, DuplicateKeyTheLastInsertWins) {
  NameHash* table = hash_create(1);
  // Equal text at two addresses shows that keys are matched by content, not by pointer.
  std::string first = "same", second = "same";
  ASSERT_TRUE(hash_insert(table, "other", V(9)));
  ASSERT_TRUE(hash_insert(table, first.c_str(), V(1)));
  ASSERT_TRUE(hash_insert(table, second.c_str(), V(2)));
  EXPECT_EQ(hash_find(table, "same"), V(2));
  auto all = Enumerate(table);
  EXPECT_EQ(all.size(), 2u);
  // The entry now holds the later key text, so the earlier one may go away.
  first.assign("gone");
  EXPECT_EQ(hash_find(table, "same"), V(2));
  hash_remove(table, "same");
  // No older value may reappear: the second insert replaced the first one instead of standing in
  // front of it.
  EXPECT_EQ(hash_find(table, "same"), nullptr);
  EXPECT_EQ(hash_find(table, "other"), V(9));
  hash_destroy(table);
}

// The sound manager's way: walk each chain from its last entry back along prev,
// removing every entry on the way.
TEST_F(NameHashTest, RemovingEveryEntryWalkingEachChainBackwards) {
  // One bucket puts all 60 names in a single chain, while 101 leaves room for many short ones and
  // empty buckets.
  for (int32_t buckets : {1, 4, 101}) {
    SCOPED_TRACE(buckets);
    NameHash* table = hash_create(buckets);
    std::vector<std::string> names;
    for (int i = 0; i < 60; ++i) names.push_back(Name("s", i * 7));
    for (int i = 0; i < 60; ++i) ASSERT_TRUE(hash_insert(table, names[i].c_str(), V(i + 1)));
    EXPECT_EQ(Enumerate(table).size(), 60u);

    int removed = 0;
    for (int32_t b = 0; b < table->bucket_count; ++b) {
      NameHashEntry* last = &table->buckets[b];
      if (!last->value) continue;
      while (last->next && last->next->value) last = last->next;
      for (NameHashEntry* e = last; e;) {
        // prev is read before the removal, since the entry may no longer be valid afterwards. The
        // loop ends only if the first entry of a bucket has a null prev.
        NameHashEntry* prev = e->prev;
        hash_remove(table, e->key);
        ++removed;
        e = prev;
      }
    }
    EXPECT_EQ(removed, 60);
    EXPECT_TRUE(Enumerate(table).empty());
    for (const std::string& n : names) EXPECT_EQ(hash_find(table, n.c_str()), nullptr);
    for (int32_t b = 0; b < table->bucket_count; ++b) EXPECT_EQ(table->buckets[b].next, nullptr);
    hash_destroy(table);
  }
}

TEST_F(NameHashTest, FullEnumerationMatchesWhatWasInserted) {
  NameHash* table = hash_create(7);
  std::vector<std::string> names;
  std::map<std::string, intptr_t> expected;
  for (int i = 0; i < 100; ++i) names.push_back(Name("member_", i, ".txt"));
  for (int i = 0; i < 100; ++i) {
    ASSERT_TRUE(hash_insert(table, names[i].c_str(), V(1000 + i)));
    expected[names[i]] = 1000 + i;
  }
  hash_remove(table, names[0].c_str());
  expected.erase(names[0]);
  EXPECT_EQ(Enumerate(table), expected);
  // An insert that cannot allocate its chain entry fails and changes nothing.
  FailHeap(true);
  int failures = 0;
  // The array keeps the key texts alive for inserts that succeed.
  std::string extra[8];
  for (int i = 0; i < 8; ++i) {
    extra[i] = Name("extra", i);
    failures += !hash_insert(table, extra[i].c_str(), V(1));
  }
  FailHeap(false);
  // An insert into a free bucket slot needs no heap and may succeed, so the test asks for some
  // failures, not eight, and adds the names that did get in to the expected content.
  EXPECT_GT(failures, 0);
  for (int i = 0; i < 8; ++i)
    if (hash_find(table, extra[i].c_str())) {
      expected[extra[i]] = 1;
    }
  EXPECT_EQ(Enumerate(table), expected);
  hash_destroy(table);
}

}  // namespace
