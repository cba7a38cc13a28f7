// Bad descriptions are refused with the file and line of the fault, and the
// compiler goes on to name further faults.
#include <gtest/gtest.h>

#include <fstream>

#include "test_worlds.h"

namespace worldc {
namespace {

// One faulty description and the start of the complaint it must cause.
struct BadCase {
  std::string text;
  std::string message;  // expected in the first diagnostic, after "test.wdl:"
};

// The message is searched for as a substring, so a case may give just its beginning. As the line
// number comes first in it, the place of the fault is checked too.
void ExpectRefused(const BadCase& c) {
  Built b = Build(c.text);
  EXPECT_FALSE(b.ok) << c.text;
  // Guards the [0] below. A failed ASSERT leaves only this helper, so the caller's loop goes on to
  // its next case.
  ASSERT_FALSE(b.diagnostics.Messages().empty()) << c.text;
  EXPECT_NE(b.diagnostics.Messages()[0].find("test.wdl:" + c.message), std::string::npos)
      << "got " << b.diagnostics.Messages()[0] << "\nfor\n" << c.text;
}

const std::string kRoom = "sector r\n corners 0 0 2 0 2 2 0 2\n heights 0 2\nend\n";

TEST(WorldcErrors, StatementsAndNumbers) {
  // Some cases sit right at a limit: 1800 characters is one over the longest line, and a radius of
  // 0 is refused as well as a negative one would be. 1e40 fits a double but not a float, and must
  // be refused like a word. A sector without its end is reported at the line that opened it.
  const BadCase cases[] = {
      {"colormap demo.cmp\nfrobnicate 3\n", "2: unknown statement 'frobnicate'"},
      {"gravity down\n", "1: gravity: 'down' is not a number"},
      {"gravity 1e40\n", "1: gravity: '1e40' is not a number"},
      {"gravity nan\n", "1: gravity: 'nan' is not a number"},
      {"sky 1 2\n", "1: sky takes 3 numbers"},
      {"x=1\n", "1: a statement starts with a keyword"},
      {"end\n", "1: end without a sector"},
      {"sector a\n corners 0 0 1 0 1 1\n", "1: sector a has no end line"},
      {"sector a\n wobble\nend\n", "2: unknown sector line 'wobble'"},
      {"material m t.tex draw=shiny\n", "1: draw is none"},
      {"material m t.tex\nmaterial m u.tex\n", "2: material m is already defined at test.wdl:1"},
      {"material m t.tex frame=16\n", "1: frame is -1"},
      {"spare widgets 3\n", "1: spare names a list"},
      {"spare models -1\n", "1: a spare count is 0..4096"},
      {"grid g rows=0 columns=2\n", "1: rows is 1..128"},
      {"grid g rows=2 columns=2 size=4 door=5\n", "1: a grid's door width"},
      {"light 0 0 0 1 0\n", "1: a light's radius must be above 0"},
      {"object t o 1 2\n", "1: usage: object"},
      {"portal a 1 b 3 attenuation=-1\n", "1: attenuation must not be negative"},
      {"portal a 1 b 3 tag=x,x\n", "1: the two sides of a portal need different tags"},
      {"texset a.tex 1\n", "1: texset NAME [EXTRA0 EXTRA1] takes 2 numbers"},
      {std::string(1800, 'a') + "\n", "1: line longer than 1799 characters"},
  };
  for (const BadCase& c : cases) ExpectRefused(c);
}

TEST(WorldcErrors, SectorShapes) {
  std::string pairs24;
  // Makes 25 pairs, one over the 24 that the message allows.
  for (int i = 0; i < 25; ++i) pairs24 += " 0 0";
  const BadCase cases[] = {
      {"colormap c\nsector a\n corners 0 0 1 0\nend\n", "3: corners takes 3 to 24 pairs"},
      {"colormap c\nsector a\n corners" + pairs24 + "\nend\n", "3: corners takes 3 to 24 pairs"},
      {"colormap c\nsector a\n corners 0 0 0 1 1 1 1 0\n heights 0 1\nend\n", "2: sector a: the floor is not convex and counter-clockwise"},
      {"colormap c\nsector a\n corners 0 0 2 0 1 0.2 2 2 0 2\n heights 0 1\nend\n", "2: sector a: the floor is not convex"},
      {"colormap c\nsector a\n corners 0 0 1 0 1 1 0 1\nend\n", "2: sector a has no heights line"},
      {"colormap c\nsector a\n corners 0 0 1 0 1 1 0 1\n heights 1 1\nend\n", "2: sector a: the ceiling must lie above"},
      {"colormap c\nsector a\n corners 0 0 1 0 1 1 0 1\n heights 0 1\n floor nothing\nend\n", "2: no material named nothing"},
      {"colormap c\nsector a\n corners 0 0 1 0 1 1 0 1\n heights 0 1\n wall 5 m\nend\nmaterial m t.tex\n", "2: sector a has 4 walls"},
      {"colormap c\nsector a\n corners 0 0 1 0 1 1 0 1\n heights 0 1\n box 0 0 0 2 2 2\nend\n", "2: the box of a does not lie inside"},
      {"colormap c\nsector a\n corners 0 0 2e6 0 2e6 1 0 1\n heights 0 1\nend\n", "2: sector a: a corner lies farther than"},
      {kRoom, "1: a world with sectors needs a colormap line"},
      {"colormap c\n" + kRoom + kRoom, "6: the name r is already given at test.wdl:2"},
  };
  for (const BadCase& c : cases) ExpectRefused(c);
}

TEST(WorldcErrors, Portals) {
  const std::string hall =
      "colormap c\nmaterial glass t.tex\n"
      "sector a\n corners 0 0 4 0 4 4 0 4\n heights 0 3\nend\n"       // lines 3-6
      "sector b\n corners 4 1 6 1 6 3 4 3\n heights 0 2\nend\n"       // lines 7-10
      "sector c\n corners 4.5 1 6 1 6 3 4.5 3\n heights 0 2\nend\n";  // lines 11-14
  // `along` is measured from the start of a's wall, so 0,2 begins below b's wall, which starts at
  // y = 1. With 1.0005,2 the opening is well clear of a's edge but 0.0005 from b's: more than
  // kWallEpsilon and less than kWallMinGap, so the message names wall 3 of b. A span up to 2.5
  // passes b's ceiling at 2. Of two overlapping portals, the second is blamed.
  const BadCase cases[] = {
      {hall + "portal a 1 nowhere 3\n", "15: no sector named nowhere"},
      {hall + "portal a 1 b 7\n", "15: sector b has no wall 7"},
      {hall + "portal a 1 a 3\n", "15: a portal joins two different sectors"},
      {hall + "portal a 1 c 3\n", "15: wall 1 of a and wall 3 of c must lie on one line"},
      {hall + "portal a 0 b 3\n", "15: wall 0 of a and wall 3 of b must lie on one line"},
      {hall + "portal a 1 b 3 along=0,2\n", "15: the opening must lie along both walls"},
      {hall + "portal a 1 b 3 along=1,1.0001\n", "15: the opening must lie along both walls"},
      {hall + "portal a 1 b 3 span=0,2.5\n", "15: the opening must lie between both sectors' floors and ceilings"},
      {hall + "portal a 1 b 3 along=1,2\nportal a 1 b 3 along=1.5,2.5\n", "16: wall 1 of a: two openings overlap"},
      {hall + "portal a 1 b 3 along=1.0005,2\n", "15: wall 3 of b: an opening's edge must meet"},
      {hall + "portal a 1 b 3 material=glass\n", "15: the material of an open portal must be translucent or keyed"},
      {hall + "portal a 1 b 3 material=nothing\n", "15: no material named nothing"},
  };
  for (const BadCase& c : cases) ExpectRefused(c);
}

TEST(WorldcErrors, NamesAndObjects) {
  const std::string room = "colormap c\n" + kRoom;  // lines 1-5
  // Sectors and objects share their names, so an object called r clashes with the room. In the
  // `CLASS=Prop` case the first complaint must be about the motion, which shows that the class was
  // accepted in that spelling. Without any room, no position lies in a sector, not even the
  // origin.
  const BadCase cases[] = {
      {room + "object t o 9 9 9\n", "6: object o lies in no sector"},
      {room + "object t o 1 1 1 nowhere\n", "6: no sector named nowhere"},
      {room + "object t o 1 1 1 flags=@ghost\n", "6: @ghost names no sector, object or tagged face"},
      {room + "object t o 1 1 1 target=3\n", "6: no property key 'target'"},
      {room + "object t o 1 1 1 r loose\n", "6: a property is KEY=VALUE, not 'loose'"},
      {room + "template t none class=crate\n", "6: no class named 'crate'"},
      {room + "template t none CLASS=Prop motion=walk\n", "6: no motion kind named 'walk'"},
      {room + "object t r 1 1 1\n", "6: the name r is already given at test.wdl:2"},
      {room + "instance door.scr @ghost\n", "6: @ghost names no sector"},
      {room + "template t base group=@nobody\n", "6: @nobody names no sector"},
      {"object t o 0 0 0\n", "1: object o lies in no sector"},
      {room + "light 9 9 9 1 1\n", "6: the light lies in no sector"},
      {room + "spare objects 4096\n", "test.wdl: more than 640 objects"},
  };
  for (const BadCase& c : cases) {
    // The limit on objects belongs to no single statement, so its message has no line number and
    // already starts with the file's name. ExpectRefused would put `test.wdl:` in front a second
    // time and never match.
    if (c.message.rfind("test.wdl:", 0) == 0) {  // a whole-file message
      Built b = Build(c.text);
      EXPECT_FALSE(b.ok);
      ASSERT_FALSE(b.diagnostics.Messages().empty());
      EXPECT_NE(b.diagnostics.Messages()[0].find(c.message), std::string::npos) << b.diagnostics.Messages()[0];
      continue;
    }
    ExpectRefused(c);
  }
}

TEST(WorldcErrors, EveryFaultIsNamedNotJustTheFirst) {
  // Three faulty statements; the blank lines and trailing spaces after them must add no fault.
  Built b = Build("gravity x\nsky 1\nbogus\n" + std::string(60, '\n') + std::string(60 * 4, ' '));
  EXPECT_EQ(b.diagnostics.Count(), 3u);
  std::string many;
  for (int i = 0; i < 80; ++i) many += "bogus\n";
  Built lots = Build(many);
  EXPECT_EQ(lots.diagnostics.Count(), 80u);
  // Count() goes on past the number of messages kept, and main.cpp uses the difference to print
  // how many more there were.
  EXPECT_EQ(lots.diagnostics.Messages().size(), Diagnostics::kKept);
}

TEST(WorldcErrors, OnlyTexturedMaterialsUseSetsThatKeepCoordinates) {
  // Stands in for reading set files: 1 when the faces keep coordinates, 0 when they do not, -1
  // when the set is unknown.
  TexsetCoordinates sets = [](const std::string& texset) {
    return texset == "plates.tex" ? 1 : texset == "paints.tex" ? 0 : -1;
  };
  struct Case {
    const char* material;
    // Refusal needs both a set that answers 1 and a draw mode other than textured. The plates.tex
    // case without `draw` passes because textured is the default.
    bool refused;
  } cases[] = {
      {"material m plates.tex draw=solid", true},    {"material m plates.tex draw=outline", true},
      {"material m plates.tex draw=none", true},     {"material m plates.tex", false},
      {"material m paints.tex draw=solid", false},   {"material m unknown.tex draw=solid", false},
  };
  for (const Case& c : cases) {
    std::string text = "colormap demo.cmp\n" + std::string(c.material) + "\n" + kRoom;
    CompiledWorld world;
    Diagnostics d;
    EXPECT_EQ(BuildWorld(text, "test.wdl", &world, &d, sets), !c.refused) << c.material;
    if (c.refused) {
      // Exactly one message, since BuildWorld stops at this check before it builds any geometry.
      ASSERT_EQ(d.Messages().size(), 1u) << c.material;
      EXPECT_EQ(d.Messages()[0].rfind("test.wdl:2: material m is not drawn textured, but the faces of", 0), 0u)
          << d.Messages()[0];
    }
    Diagnostics unchecked;
    EXPECT_TRUE(BuildWorld(text, "test.wdl", &world, &unchecked)) << c.material;  // no sets: no check
  }
}

TEST(WorldcErrors, SetFilesTellWhetherTheirFacesKeepCoordinates) {
  std::string folder = ::testing::TempDir();
  auto write = [&](const char* name, const std::string& bytes) {
    std::ofstream(folder + "/" + name, std::ios::binary) << bytes;
  };
  // The length of 12 is passed because the bytes include zeros, and a string made from the bare
  // literal would end at the first one. The files keeps.tex and plain.tex differ in a single byte,
  // so that byte alone must decide between 1 and 0.
  write("keeps.tex", std::string("WTEX\x32\0\0\0\x02\0\0\0", 12));
  write("plain.tex", std::string("WTEX\x32\0\0\0\x01\0\0\0", 12));
  write("short.tex", "WTEX");
  write("other.tex", std::string("XTEX\x32\0\0\0\x02\0\0\0", 12));
  TexsetCoordinates sets = TexsetCoordinatesIn(folder);
  EXPECT_EQ(sets("keeps.tex"), 1);
  EXPECT_EQ(sets("Keeps.TEX"), 1);  // looked for in lower case, as the engine does
  EXPECT_EQ(sets("plain.tex"), 0);
  // A file that is too short, starts with other letters or does not exist gives -1, which
  // BuildWorld does not count as a fault.
  EXPECT_EQ(sets("short.tex"), -1);
  EXPECT_EQ(sets("other.tex"), -1);
  EXPECT_EQ(sets("missing.tex"), -1);
}

}  // namespace
}  // namespace worldc
