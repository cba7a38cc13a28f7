/*
 * Checks the text form of a design by writing a list of parts to a string, storing that in a
 * scratch file and reading it back. The fixture's `list` holds the source design and `loaded` the
 * one read back, and the two are compared part by part in order. Damaged texts are made by editing
 * or cutting a saved one or by writing a few lines by hand. For those the tests look at the result
 * of the read, at the reports it made and at the parts that are left in `loaded`.
 */
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "game/design_file.h"
#include "game/random_design.h"
#include "part_fixture.h"
#include "platform/random.h"
#include "platform/text_reader.h"

namespace {

class DesignTextTest : public PartTest {
 protected:
  void TearDown() override {
    // Empties the list while the base fixture still stands, so no loaded part outlives what
    // PartTest takes down.
    loaded.Clear();
    PartTest::TearDown();
  }
  static std::string Text(const char* name, const PartList& parts) {
    TextString out;
    FormatDesign(&out, name, parts);
    // A std::string can't be built from a null pointer, so a null text becomes the empty string.
    // The copy also outlives the local `out`.
    return out.text ? out.text : "";
  }
  // Reads the text as a design file into `loaded`.
  bool Load(const std::string& text, TextString* name = nullptr) {
    // Starts from an empty list, so a count checked afterwards belongs to this read alone, even
    // when the read fails halfway.
    loaded.Clear();
    WriteFile("test.dsn", text);
    return ReadDesignFile("test.dsn", name, &loaded);
  }
  // Comparing bits tells -0.0 from 0.0, which == treats as equal. The memcpy reads the float's
  // bytes without breaking the aliasing rules.
  static uint32_t Bits(float f) {
    uint32_t b;
    std::memcpy(&b, &f, 4);
    return b;
  }
  // Parent index + 1 and socket index + 1 of each part, 0 0 for none.
  static std::vector<std::pair<int, int>> Joints(const PartList& parts) {
    std::vector<std::pair<int, int>> out;
    for (const Part* p : parts.parts) {
      if (!p->plug.attached) {
        out.push_back({0, 0});
        continue;
      }
      Part* parent = p->plug.attached;
      // The counterpart is an element of the parent's socket array, so the subtraction gives its
      // index. A plug in sockets[2] of parts[0] yields {1, 3}. Indices rather than pointers let
      // two separate lists be compared.
      out.push_back({IndexOfPart(parts, parent) + 1, int(p->plug.counterpart - parent->sockets) + 1});
    }
    return out;
  }
  PartList loaded;
};

TEST_F(DesignTextTest, SeededRandomDesignsSaveAndLoadEqual) {
  LoadDemo();
  int mirrored = 0;
  for (int32_t kind : {1, 2}) {
    for (uint32_t seed = 1; seed <= 12; ++seed) {
      // The same stream makes the design and the changes below, so the seed printed by a failed
      // check is enough to repeat the case.
      sys_srand(seed);
      list.Clear();
      RandomDesign(kind, &list);
      ASSERT_GE(list.Count(), 2);
      for (Part* part : list.parts) {
        part->amount = uint16_t(sys_rand() * 2);
        // Values that a careless text form would spoil: a negative zero, a fraction without a
        // finite decimal form, and a number small enough to want an exponent.
        const float values[] = {-0.0f, 1.0f / 3.0f, -1234.5678f, 3.0e-7f, float(sys_rand()) / 7.0f};
        part->transform.translation = {values[sys_rand() % 5], values[sys_rand() % 5], values[sys_rand() % 5]};
        // The count is drawn once, in the loop's first clause, and gives 0 to 3 recolourings.
        for (int r = sys_rand() % 4; r > 0; --r) {
          // `from` lies in 1 to 200 and the new value is 1 to 50 higher, so the largest is 200 + 1
          // + 49 = 250. It fits a byte and can't equal `from`.
          const uint8_t from = uint8_t(1 + sys_rand() % 200);
          part->Recolour(from, uint8_t(from + 1 + sys_rand() % 50));  // a pair of equal values is a free slot
        }
      }
      const std::string saved = Text("Rover mk 2", list);
      TextString name;
      ASSERT_TRUE(Load(saved, &name)) << seed;
      EXPECT_STREQ(name.text, "Rover mk 2");
      ASSERT_EQ(loaded.Count(), list.Count()) << seed;
      for (int32_t i = 0; i < list.Count(); ++i) {
        const Part& a = *list.parts[size_t(i)];
        const Part& b = *loaded.parts[size_t(i)];
        EXPECT_EQ(a.type, b.type);
        EXPECT_EQ(a.amount, b.amount);
        EXPECT_EQ(a.mirrored, b.mirrored);
        mirrored += b.mirrored;
        const Vec3 &p = a.transform.translation, &q = b.transform.translation;
        EXPECT_EQ(Bits(p.x), Bits(q.x));
        EXPECT_EQ(Bits(p.y), Bits(q.y));
        EXPECT_EQ(Bits(p.z), Bits(q.z));
        for (int32_t r = 0; r < kPartRecolourings; ++r) {
          EXPECT_EQ(a.recolourings[r].from, b.recolourings[r].from);
          EXPECT_EQ(a.recolourings[r].to, b.recolourings[r].to);
        }
      }
      EXPECT_EQ(Joints(list), Joints(loaded)) << seed;
      // Writing the loaded design again must give the same text, which also covers what the text
      // holds beyond the fields compared above.
      EXPECT_EQ(Text("Rover mk 2", loaded), saved);
    }
  }
  // Without one mirrored part among all the designs, the comparison of that flag would have proved
  // nothing.
  EXPECT_GT(mirrored, 0);
}

TEST_F(DesignTextTest, AnEmptyDesignWritesEverySectionAndTheDefaultName) {
  // The headings, the count 0 and the blank lines are written even without parts, and a null name
  // gives the same title as an empty one.
  EXPECT_EQ(Text(nullptr, list), "machine\n\ntitle unnamed\n\nparts 0\n\ncolours\n\njoints\n\n");
  EXPECT_EQ(Text("", list), Text(nullptr, list));
}

TEST_F(DesignTextTest, BadJointLinesAreIgnoredAndTheTreeStaysValid) {
  LoadDemo();
  // 1 a hull, 2 a small wheel, 3 a small tank, 4 a short leg, 5 an outrigger
  // wheel (a leg socket).
  for (const char* type : {"hull_scout", "wheel_small", "tank_small", "leg_short", "wheel_outrigger"}) Make(type);
  const Part* hull = list.parts[0];
  // Zero means not found, since the stored numbers start at 1. The first match is kept: a wheel
  // socket at index 3 gives 4.
  int wheel_socket = 0, tank_socket = 0;
  for (int32_t s = 0; s < hull->socketCount; ++s) {
    if (!wheel_socket && hull->sockets[s].category == 3) wheel_socket = s + 1;
    if (!tank_socket && hull->sockets[s].category == 6) tank_socket = s + 1;
  }
  ASSERT_GT(wheel_socket, 0);
  ASSERT_GT(tank_socket, 0);
  // The cases rely on part 4 having no socket and on part 5 having one, addressed as "5 1".
  ASSERT_EQ(list.parts[3]->socketCount, 0);
  ASSERT_EQ(list.parts[4]->socketCount, 1);
  const std::string base = Text("x", list);
  // Keeps the text through the heading "joints" and its newline, 7 characters, so each case can
  // put its own five joint lines after it.
  const std::string head = base.substr(0, base.find("joints\n") + 7);
  const std::string w = std::to_string(wheel_socket), t = std::to_string(tank_socket);
  struct Case {
    const char* what;
    std::string joints;  // five lines
    const char* reported;
  };
  // Line n of a case describes part n. In the cycle, part 4 goes on part 5 and part 5 then asks
  // for part 4, which by now hangs below it. For the occupied socket, part 2 takes it and part 4
  // asks for it again.
  const Case cases[] = {
      {"a part on itself", "0 0\n2 1\n0 0\n0 0\n0 0\n", "the parent is the part"},
      {"a cycle", "0 0\n0 0\n0 0\n5 1\n4 1\n", "lies below it"},
      {"a parent without sockets", "0 0\n4 1\n0 0\n0 0\n0 0\n", "no such socket"},
      {"a negative parent", "0 0\n-1 " + w + "\n0 0\n0 0\n0 0\n", "no such parent"},
      {"a parent beyond the list", "0 0\n9 " + w + "\n0 0\n0 0\n0 0\n", "no such parent"},
      {"an occupied socket", "0 0\n1 " + w + "\n0 0\n1 " + w + "\n0 0\n", "the socket is taken"},
      {"a part without a plug", "5 1\n0 0\n0 0\n0 0\n0 0\n", "no free plug"},
      {"a wrong category", "0 0\n1 " + t + "\n0 0\n0 0\n0 0\n", "does not fit"},
      {"a socket out of range", "0 0\n1 99\n1 0\n0 0\n0 0\n", "no such socket"},
  };
  for (const Case& c : cases) {
    reports.clear();
    // A bad joint is reported and skipped but doesn't fail the read, so the result is true and all
    // five parts are there.
    EXPECT_TRUE(Load(head + c.joints)) << c.what;
    ASSERT_EQ(loaded.Count(), 5) << c.what;
    EXPECT_GE(Reported(c.reported), 1) << c.what;
    // Every attachment made links both ways and every walk up ends at a part
    // without a parent.
    for (Part* p : loaded.parts) {
      if (p->plug.attached) EXPECT_EQ(p->plug.counterpart->attached, p) << c.what;
      // Five parts allow a walk of at most 5 steps. The limit of 8 ends the loop if the links form
      // a ring, and the check then fails.
      int steps = 0;
      for (const Part* up = p; up && steps < 8; up = up->plug.attached) ++steps;
      EXPECT_LT(steps, 8) << c.what;
    }
    EXPECT_EQ(loaded.parts[0]->plug.attached, nullptr);
  }
  // The valid lines attach.
  EXPECT_TRUE(Load(head + "0 0\n1 " + w + "\n1 " + t + "\n5 1\n0 0\n"));
  EXPECT_EQ(loaded.parts[1]->plug.attached, loaded.parts[0]);
  EXPECT_EQ(loaded.parts[2]->plug.attached, loaded.parts[0]);
  EXPECT_EQ(loaded.parts[3]->plug.attached, loaded.parts[4]);
}

TEST_F(DesignTextTest, MissingOrLockedTypesFailAndLeaveThePartsUnattached) {
  LoadDemo();
  Make("hull_scout");
  Make("wheel_small");
  // Puts a real joint into the text, so that an unattached wheel after the failed read means
  // something.
  ASSERT_TRUE(list.parts[1]->Attach(list.parts[0], SocketFor(list.parts[0], list.parts[1]->Category())));
  const std::string text = Text("x", list);
  std::string missing = text;
  // The new line goes in right after the "parts 2" line, as the first part. The count is raised to
  // 3 only afterwards, because both edits search for "parts 2".
  missing.insert(missing.find("\n", missing.find("parts 2")) + 1, "\"no_such_part\" 0 0 0 0\n");
  missing.replace(missing.find("parts 2"), 7, "parts 3");
  EXPECT_FALSE(Load(missing));
  EXPECT_EQ(Reported("part type \"no_such_part\" is not in the catalogue"), 1);
  ASSERT_EQ(loaded.Count(), 2);
  EXPECT_EQ(loaded.parts[1]->plug.attached, nullptr);  // the joints were not read

  // The text was saved earlier and names a type the catalogue still knows. The wheel is left out
  // and the hull stays.
  FindPartType("wheel_small")->unlocked = 0;
  EXPECT_FALSE(Load(text));
  EXPECT_EQ(Reported("part type \"wheel_small\" is locked"), 1);
  EXPECT_EQ(loaded.Count(), 1);
}

TEST_F(DesignTextTest, AmountsClampAndTheCountSizesNothing) {
  LoadDemo();
  // The amounts are held to the range 0 to 65535. Plain wrapping to 16 bits would turn 70000 into
  // 4464.
  EXPECT_TRUE(Load("parts 2\n\"hull_scout\" 70000 0 0 0\n\"wheel_small\" -4 0 0 0\n"
                   "colours\n0 0\n0 0\njoints\n0 0\n0 0\n"));
  ASSERT_EQ(loaded.Count(), 2);
  EXPECT_EQ(loaded.parts[0]->amount, 65535);
  EXPECT_EQ(loaded.parts[1]->amount, 0);
  // The count serves to tell whether the section is complete: the one part line is kept and the
  // read still fails.
  EXPECT_FALSE(Load("parts 2000000000\n\"hull_scout\" 1 0 0 0\n"));
  EXPECT_EQ(Reported("the parts section has 1 of its 2000000000 lines"), 1);
  EXPECT_EQ(loaded.Count(), 1);
  EXPECT_TRUE(Load("no sections at all"));  // an empty design
  EXPECT_EQ(loaded.Count(), 0);
  EXPECT_FALSE(Load("parts 1\n\"hull_scout\" 0 0 0 0\ncolours\n0 0\n"));  // no joints
  EXPECT_EQ(Reported("the design ends before its joints"), 1);
  EXPECT_FALSE(ReadDesignFile("absent.dsn", nullptr, &loaded));
}

TEST_F(DesignTextTest, ADesignCutAtEveryByteFailsWhenASectionIsShort) {
  LoadDemo();
  Make("hull_scout");
  Make("wheel_small");
  Make("tank_small");
  ASSERT_TRUE(list.parts[1]->Attach(list.parts[0], SocketFor(list.parts[0], list.parts[1]->Category())));
  const std::string text = Text("Cut", list);
  const size_t first_short = text.find("parts 3") + 7;  // the count read, no part line yet
  // The text ends with two newlines, so size - 3 is the last character of the last joint line, and
  // the search back from there finds the newline before it.
  const size_t last_line = text.rfind("\n", text.size() - 3) + 1;  // the last joint line's start
  // Cuts before the end of "parts 3" are read with no result expected. From there through the
  // start of the last joint line the read must fail, and a single character of that line is enough
  // for it to succeed.
  for (size_t cut = 0; cut <= text.size(); ++cut) {
    const bool result = Load(text.substr(0, cut));
    if (cut >= first_short && cut <= last_line)
      EXPECT_FALSE(result) << cut;
    else if (cut > last_line)
      EXPECT_TRUE(result) << cut;
  }
}

}  // namespace
