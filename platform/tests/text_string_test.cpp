/*
 * Checks a string that owns a heap block, and the case-blind comparison and path helpers used with
 * names. Text, length and capacity are inspected directly after an operation, and a shared check
 * confirms that the three agree. The fixture can make the heap fail on demand, which shows that
 * growth either succeeds completely or changes nothing.
 */
#include "platform/text_string.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "host_table.h"
#include "platform/text_names.h"

namespace {

using TextStringTest = HostTableTest;

// Shows a missing text as a visible marker, so a comparison can tell it from an empty one.
std::string str(const TextString& s) { return s.text ? std::string(s.text) : std::string("<null>"); }

// The rules a string keeps between calls: without text both counts are 0; with text the capacity
// exceeds the length by at least one, for the terminator, and the length matches the first zero
// byte.
void ExpectInvariants(const TextString& s) {
  if (!s.text) {
    EXPECT_EQ(s.length, 0);
    EXPECT_EQ(s.capacity, 0);
  } else {
    EXPECT_LT(s.length, s.capacity);
    EXPECT_EQ(s.text[s.length], 0);
    EXPECT_EQ(static_cast<int32_t>(std::strlen(s.text)), s.length);
  }
}

TEST_F(TextStringTest, AssignAppendInsertErase) {
  TextString s;
  EXPECT_EQ(s.text, nullptr);
  s.AssignCStr("x");
  // A count takes that many characters from the source, and a count of 0 means all of it.
  s.Append("abc", 2);
  EXPECT_EQ(str(s), "xab");
  s.Append("cd", 0);
  EXPECT_EQ(str(s), "xabcd");
  s.Insert(1, "--", 0);
  EXPECT_EQ(str(s), "x--abcd");
  // Position 7 equals the length, so this insert appends. A position beyond the length is ignored.
  s.Insert(7, "!", 1);
  EXPECT_EQ(str(s), "x--abcd!");
  s.Insert(0, "long source", 2);
  EXPECT_EQ(str(s), "lox--abcd!");
  s.Insert(99, "?", 0);  // beyond the length: nothing
  EXPECT_EQ(str(s), "lox--abcd!");
  ExpectInvariants(s);

  TextString hello("hello", 0);
  // The second argument is an end position, not a count: 3 to 2 is an empty range and removes
  // nothing, while an end of 100 is held to the end of the text.
  hello.Erase(3, 2);
  EXPECT_EQ(str(hello), "hello");
  hello.Erase(1, 100);
  EXPECT_EQ(str(hello), "h");
  EXPECT_EQ(hello.length, 1);
  ExpectInvariants(hello);

  TextString copy(s);
  EXPECT_EQ(str(copy), str(s));
  // A copy has its own block, so changing or freeing one string leaves the other alone.
  EXPECT_NE(copy.text, s.text);
  copy.AssignText(nullptr, 0);  // empties, keeps the block
  EXPECT_EQ(str(copy), "");
  EXPECT_NE(copy.capacity, 0);
  ExpectInvariants(copy);
}

TEST_F(TextStringTest, AStringWithoutTextGrowsIntoTheEmptyText) {
  TextString typed;
  typed.Insert(0, "A", 1);  // a text field's first character
  EXPECT_EQ(str(typed), "A");
  ExpectInvariants(typed);
  TextString reserved;
  // Reserving space on a string without text must also write a terminator, or the new block would
  // hold no valid text.
  ASSERT_TRUE(reserved.Reserve(8));
  EXPECT_EQ(str(reserved), "");
  ExpectInvariants(reserved);
}

// A new block has room for the text and its terminator and no more: 4 + 1 = 5, 10 + 1 = 11. It is
// kept while the text fits and needs at least half of it; 3 of 5 stays, 2 of 11 is replaced.
TEST_F(TextStringTest, BlockFitsExactlyAndShrinksBelowHalf) {
  TextString s("abcd", 0);
  EXPECT_EQ(s.capacity, 5);
  s.AssignText("ab", 0);  // 3 bytes needed, not below half of 5: block kept
  EXPECT_EQ(s.capacity, 5);
  s.AssignText("wxyz", 0);
  EXPECT_EQ(s.capacity, 5);
  s.AssignText("0123456789", 0);
  EXPECT_EQ(s.capacity, 11);
  s.AssignText("a", 0);  // 2 bytes, below half of 11: shrinks
  EXPECT_EQ(s.capacity, 2);
  ExpectInvariants(s);
}

TEST_F(TextStringTest, SelfAssignmentIsIgnored) {
  TextString s("hello", 0);
  // The source lies inside the string's own block, which a reallocation could free before the
  // copy. The call is ignored, so the text stays whole and does not become "llo".
  s.AssignText(s.text + 2, 0);
  EXPECT_EQ(str(s), "hello");
  s.Assign(s);
  EXPECT_EQ(str(s), "hello");
}

TEST_F(TextStringTest, ReleaseWithoutTextChangesNothing) {
  TextString s;
  s.Release();
  EXPECT_EQ(s.text, nullptr);
  s.AssignCStr("abc");
  s.Release();
  EXPECT_EQ(s.text, nullptr);
  ExpectInvariants(s);
}

// Growth that fails must leave the string as it was and report false; the
// callers rely on the answer before they copy into the block.
TEST_F(TextStringTest, FailedGrowthLeavesTheStringUnchanged) {
  struct Step {
    const char* name;
    void (*op)(TextString&);
  };
  const Step steps[] = {
      {"assign", [](TextString& s) { s.AssignCStr("a much longer text than before"); }},
      {"append", [](TextString& s) { s.Append(" and more text", 0); }},
      {"insert", [](TextString& s) { s.Insert(2, "inserted text", 0); }},
      {"reserve", [](TextString& s) { EXPECT_FALSE(s.Reserve(64)); }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    TextString s("hello", 0);
    char* block = s.text;
    // The heap fails for the operation alone; the starting text had to be allocated before it.
    FailHeap(true);
    step.op(s);
    FailHeap(false);
    // The same address shows that the old block was neither freed nor replaced.
    EXPECT_EQ(s.text, block);
    EXPECT_EQ(str(s), "hello");
    EXPECT_EQ(s.capacity, 6);
    ExpectInvariants(s);
  }

  TextString empty;
  FailHeap(true);
  EXPECT_FALSE(empty.Reserve(3));
  empty.AssignCStr("abc");
  empty.Append("abc", 0);
  FailHeap(false);
  EXPECT_EQ(empty.text, nullptr);
  ExpectInvariants(empty);

  // A shrink that fails keeps the larger block: the text still fits.
  TextString big("0123456789", 0);
  FailHeap(true);
  // Two bytes are below half of 11, so a smaller block is tried. When that fails the answer is
  // still true, because the request fits in the block at hand.
  EXPECT_TRUE(big.Reserve(1));
  big.AssignCStr("a");
  FailHeap(false);
  EXPECT_EQ(str(big), "a");
  EXPECT_EQ(big.capacity, 11);
}

TEST(TextNames, CompareNoCase) {
  struct Row {
    const char* a;
    const char* b;
    int sign;
  };
  // Letters are compared in lower case: '_' is 95 and 'a' is 97, so "_" sorts first, whereas upper
  // case 'A', 65, would reverse that. Null counts as empty text.
  const Row rows[] = {
      {"ABC", "abd", -1}, {"abc", "ab", 1}, {"Hello", "hELLO", 0}, {"_", "a", -1},
      {"_x", "Zx", -1},   {"", "", 0},      {nullptr, "", 0},      {"a", nullptr, 1},
  };
  for (const Row& r : rows) {
    int c = TextCompareNoCase(r.a, r.b);
    // Reduces the result to -1, 0 or 1, since the sign is all that callers can rely on.
    EXPECT_EQ((c > 0) - (c < 0), r.sign) << (r.a ? r.a : "null") << " vs " << (r.b ? r.b : "null");
  }
  EXPECT_TRUE(TextEqualsNoCase("Model.TXT", "model.txt"));
  // Equality is stricter than the comparison: null equals nothing, not even another null.
  EXPECT_FALSE(TextEqualsNoCase(nullptr, nullptr));
  EXPECT_FALSE(TextEqualsNoCase("a", nullptr));
}

TEST(TextNames, ExtensionAndFileNamePart) {
  struct Row {
    const char* text;
    int extension_at;
    int name_at;
  };
  // The extension starts at the last dot, dot included, and the pointer stays put if there is
  // none. The name starts after the last slash, backslash or colon; for a path that ends in a
  // separator that is the terminator, at 7 in the last row.
  const Row rows[] = {
      {"a.b.c", 3, 0},           {"abc", 0, 0},          {"", 0, 0},
      {"dir\\sub\\f.txt", 9, 8}, {"dir/sub/f.txt", 9, 8}, {"c:f.txt", 3, 2},
      {"c:\\dir\\", 0, 7},
  };
  for (const Row& r : rows) {
    const char* p = r.text;
    FindExtension(&p);
    EXPECT_EQ(p - r.text, r.extension_at) << r.text;
    p = r.text;
    FindFileNamePart(&p);
    EXPECT_EQ(p - r.text, r.name_at) << r.text;
  }
  char mutable_path[] = "x/y.z";
  char* q = mutable_path;
  // The two calls can be chained: the first moves the pointer to the name, and the second searches
  // from there.
  FindFileNamePart(&q);
  EXPECT_EQ(q, mutable_path + 2);
  FindExtension(&q);
  EXPECT_EQ(q, mutable_path + 3);
}

}  // namespace
