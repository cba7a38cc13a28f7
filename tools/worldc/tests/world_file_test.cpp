// What worldc writes: sections in dependency order with their counts, the
// lists and objects as described, names resolved, words passed through.
#include <gtest/gtest.h>

#include "test_worlds.h"

namespace worldc {
namespace {

// A failed compile marks the test as failed but does not stop it, so the caller goes on with
// whatever text was written. Only the first message is shown, and the check for an empty list
// keeps [0] valid.
std::string Compile(const std::string& text) {
  std::string out;
  Diagnostics d;
  bool ok = CompileWorld(text, "test.wdl", &out, &d);
  EXPECT_TRUE(ok) << (d.Messages().empty() ? "" : d.Messages()[0]);
  return out;
}

// The newline that ends the last line adds no empty entry, so back() is the last written line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Matches a whole line exactly, so a missing or additional word makes it fail.
bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Gives the first match, or lines.size() when there is none; callers compare with the size before
// they rely on the index.
size_t Find(const std::vector<std::string>& lines, const std::string& line) {
  return size_t(std::find(lines.begin(), lines.end(), line) - lines.begin());
}

TEST(WorldcFile, SectionsComeInDependencyOrder) {
  std::string text = TwoRooms("") +
                     "model crate.mdl\nsample hum.wav load\nprogram door.scr\ninstance door.scr @a\n"
                     "template crate none class=prop\nobject crate c1 0.5 0.5 0.1 health=3\n";
  std::vector<std::string> l = Lines(Compile(text));
  std::vector<size_t> at = {Find(l, "header"), Find(l, "texsets"), Find(l, "begin models 1"),
                            Find(l, "begin samples 1"), Find(l, "begin programs 1"), Find(l, "geometry"),
                            Find(l, "sectors"), Find(l, "begin instances 1"), Find(l, "begin templates 1"),
                            Find(l, "begin objects 1"), Find(l, "endworld")};
  for (size_t i = 0; i < at.size(); ++i) {
    // An absent line has index l.size(), which would pass for a late section in the order check,
    // so presence is asserted first.
    ASSERT_LT(at[i], l.size()) << i;
    if (i) EXPECT_LT(at[i - 1], at[i]) << i;
  }
  EXPECT_EQ(l.back(), "endworld");
  EXPECT_TRUE(Has(l, "0 plates.tex 0 0"));
  EXPECT_TRUE(Has(l, "hum.wav load"));
  EXPECT_TRUE(Has(l, "0 door.scr 0"));  // @a is sector 0
  EXPECT_TRUE(Has(l, "crate none class=prop"));
  // The leading 0 is the object's index. The three zeros after the position are the angles left
  // out, and the last 0 is the sector found from the position.
  EXPECT_TRUE(Has(l, "0 crate c1 0.5 0.5 0.1 0 0 0 0 health=3"));
}

// A material's frame ends each face line of its faces; frame -1 (the
// default) writes nothing, so such lines read as before the word existed.
TEST(WorldcFile, FaceLinesEndWithTheMaterialsFrame) {
  std::vector<std::string> l = Lines(Compile(
      "colormap demo.cmp\nmaterial red paints.tex draw=solid frame=1\nmaterial any paints.tex draw=solid\n"
      "sector a\n corners 0 0 1 0 1 1 0 1\n heights 0 1\n floor red\n ceiling any\nend\n"));
  // A single room without portals keeps all six faces. Find takes the first line that is exactly
  // "6", and the face lines follow it directly.
  size_t faces = Find(l, "6");  // the face count: floor, ceiling, four walls
  ASSERT_LT(faces + 2, l.size());
  auto words = [](const std::string& line) {
    std::vector<std::string> w;
    std::stringstream in(line);
    for (std::string word; in >> word;) w.push_back(word);
    return w;
  };
  std::vector<std::string> floor = words(l[faces + 1]), ceiling = words(l[faces + 2]);
  // Ten fixed words and three for each of four corners make 22; the frame adds one at the end, so
  // the floor has 23 and the ceiling 22.
  ASSERT_EQ(floor.size(), 11u + 3 * 4) << l[faces + 1];
  EXPECT_EQ(floor.back(), "1");
  EXPECT_EQ(ceiling.size(), 10u + 3 * 4) << l[faces + 2];
}

TEST(WorldcFile, HeaderHoldsItsElevenLines) {
  std::vector<std::string> l = Lines(Compile(
      "gravity -9.8\nsky 1 2 3\nsky_scroll 0.5 0 0 0.25\nmip_distances 8 16 32 64\ndetail_distances 10 20 40\n"
      "texture_distance 30\nshading_distance 40\n"));
  size_t h = Find(l, "header");
  ASSERT_LT(h + 11, l.size());
  // The order differs from the input in places: the sky numbers 1 2 3 come out as 3, 2, 1,
  // sky_scroll is split over two lines, and the missing fourth detail distance is written as 0.
  std::vector<std::string> expected = {"0",       "-9.8",       "3",          "2",  "1", "0.5 0",
                                       "0 0.25", "8 16 32 64", "10 20 40 0", "30", "40"};
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(l[h + 1 + i], expected[i]) << i;
}

TEST(WorldcFile, NoSectorsGivesAWorldWithoutGeometry) {
  std::string out = Compile("texset default.tex\nmodel crate.mdl\nprogram game.scr\ninstance game.scr\n");
  std::vector<std::string> l = Lines(out);
  EXPECT_FALSE(Has(l, "geometry"));
  EXPECT_FALSE(Has(l, "sectors"));
  EXPECT_TRUE(Has(l, "begin instances 1"));
  EXPECT_EQ(l.back(), "endworld");
}

TEST(WorldcFile, SpareCountsWidenTheirSections) {
  std::vector<std::string> l = Lines(Compile(
      TwoRooms("") + "model crate.mdl\nspare models 3\nspare texsets 2\nspare objects 5\nspare instances 1\n"));
  // Spare slots add to the entries in use: one model and three spare give 4, one texset and two
  // spare give 3. Objects and instances have no entries at all, yet their spare slots alone bring
  // out the section.
  EXPECT_TRUE(Has(l, "begin models 4"));
  EXPECT_EQ(l[Find(l, "texsets") + 1], "3");
  EXPECT_TRUE(Has(l, "begin objects 5"));
  EXPECT_TRUE(Has(l, "begin instances 1"));
}

TEST(WorldcFile, ObjectsFindTheirSectorAndNamesResolve) {
  std::string text = TwoRooms("tag=door_a,door_b") +
                     "object t first 1.5 0.5 0.2\n"              // in b
                     "object t second 0.2 0.2 0.2 10 20 30 b\n"  // placed in b by name
                     "object t third 0.5 0.5 0.5 @a flags=@first classflags=@door_b group=@B sounds=\"two words\"\n";
  std::vector<std::string> l = Lines(Compile(text));
  EXPECT_TRUE(Has(l, "0 t first 1.5 0.5 0.2 0 0 0 1"));
  // By position this object would be in room a; the sector name at the end of its line takes
  // precedence. The third object's @first becomes object index 0, and its @B finds sector b, so
  // names match without regard to case.
  EXPECT_TRUE(Has(l, "1 t second 0.2 0.2 0.2 10 20 30 1"));
  // door_b is room b's portal face: b's run starts after a's six faces, and
  // its west wall (wall 3) comes after its floor, ceiling and walls 0 to 2.
  EXPECT_TRUE(Has(l, "2 t third 0.5 0.5 0.5 0 0 0 0 flags=0 classflags=11 group=1 sounds=\"two words\""));
}

TEST(WorldcFile, DemoWorldsCompile) {
  for (const char* name : {"rooms.wdl", "grid.wdl"}) {
    std::string out;
    Diagnostics d;
    EXPECT_TRUE(CompileWorld(DemoWorld(name), name, &out, &d)) << name;
    // A rough lower limit that tells a real world from a nearly empty one; the contents are not
    // compared.
    EXPECT_GT(out.size(), 1000u);
  }
}

}  // namespace
}  // namespace worldc
