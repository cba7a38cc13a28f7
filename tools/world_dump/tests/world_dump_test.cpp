// world_dump run as a program: the golden dump of two rooms, the guarantees
// --check names when a fixture breaks them, and the demo worlds of the build.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Ends in a slash, so a fixture's file name is appended directly.
const std::string kTests = std::string(WS_SOURCE_DIR) + "/tools/world_dump/tests/";

// A file that cannot be opened reads as an empty string, so a missing golden file shows up as a
// failed comparison with the dump.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// `code` is the program's exit status, or -1 when the pipe could not be opened or the command did
// not exit normally.
struct Result {
  int code;
  std::string out;
};

// Runs world_dump with the build's data folder; standard error is dropped.
Result Dump(const std::string& arguments) {
  // The shell splits the arguments, so one string can carry several flags and a path; a path must
  // therefore hold no spaces or shell characters.
  std::string command = std::string(WS_WORLD_DUMP) + " --data " + WS_DATA_DIR + " " + arguments + " 2>/dev/null";
  Result r{-1, ""};
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return r;
  char buffer[4096];
  // Appends by count, since fread leaves no terminating null. Reading to the end before pclose
  // keeps the program from blocking on a full pipe.
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) r.out.append(buffer, n);
  int status = pclose(pipe);
  // pclose gives a wait status, not an exit code; the macros take the code out of it.
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// One replacement: the first place where `from` occurs becomes `to`; later occurrences stay.
struct Edit {
  std::string from, to;
};

// The two-room fixture with texts replaced, written to the scratch folder.
std::string Broken(const std::string& name, const std::vector<Edit>& edits) {
  // Read afresh on each call, so the edits of one case never reach the next.
  std::string text = ReadFile(kTests + "two_rooms.wld");
  for (const Edit& e : edits) {
    // Edits apply in order, each searching the text that the ones before it left.
    size_t at = text.find(e.from);
    // A text that is not found means the fixture has changed and the case no longer breaks what it
    // claims to. EXPECT is used because ASSERT cannot return from a function with a result.
    EXPECT_NE(at, std::string::npos) << e.from;
    if (at != std::string::npos) text.replace(at, e.from.size(), e.to);
  }
  // The name becomes the file name, so two calls with the same name write the same file.
  fs::path path = fs::temp_directory_path() / (name + ".wld");
  // The temporary stream is closed at the end of this statement, which puts the text on disk
  // before world_dump is started on it.
  std::ofstream(path) << text;
  return path.string();
}

TEST(WorldDump, GoldenDumpOfTwoRooms) {
  Result r = Dump(kTests + "two_rooms.wld --faces --check");
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, ReadFile(kTests + "two_rooms.golden"));
  Result plain = Dump(kTests + "two_rooms.wld");
  EXPECT_EQ(plain.code, 0);
  // Two spaces before "face" occur only in the lines of print_face; link lines also mention faces,
  // but after a colon or a bracket.
  EXPECT_EQ(plain.out.find("  face "), std::string::npos);
  EXPECT_NE(plain.out.find("  link 1: face 8, partner 0 (face 5), destination 0, flags 0x3, attenuation 1\n"),
            std::string::npos);
}

// The same for a description that worldc compiles: the two tools agree.
TEST(WorldDump, GoldenDumpOfTwoCompiledRooms) {
  std::string world = (fs::temp_directory_path() / "compiled_rooms.wld").string();
  std::string compile = std::string(WS_WORLDC) + " " + kTests + "compiled_rooms.wdl -o " + world;
  // ASSERT ends the test here, since the dump would otherwise run on a missing file or on one left
  // by an earlier run.
  ASSERT_EQ(std::system(compile.c_str()), 0);
  Result r = Dump(world + " --faces --check");
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, ReadFile(kTests + "compiled_rooms.golden"));
}

// Each case breaks the sound fixture in one way and expects exit code 1 with the matching line. In
// face_runs_overlap, sector 1 starts at face 5 with 7 faces instead of at 6 with 6, so face 5
// falls in both runs. In radius_short the far corners of the unit room lie 0.866 from its centre,
// beyond the new radius 0.5.
TEST(WorldDump, CheckNamesEachBrokenGuarantee) {
  struct Case {
    const char* name;
    std::vector<Edit> edits;
    const char* failure;
  } cases[] = {
      {"wound_against_normal",
       {{"2 1 4 0 3 1 0 -1 0.7 4 0 -1 2 -1 3 -1 1 -1", "2 1 4 0 3 1 0 -1 0.7 4 1 -1 3 -1 2 -1 0 -1"}},
       "check: face 2: wound against its normal\n"},
      // Corners and normal turned together: the winding agrees, the normal points out.
      {"outward_normal",
       {{"3 1 4 0 3 1 0 -1 0.7 4 0 -1 1 -1 5 -1 4 -1", "3 1 4 0 3 1 0 -1 0.7 4 4 -1 5 -1 1 -1 0 -1"},
        {"2 1 0 0\n3 0 1 0\n", "2 1 0 0\n3 0 -1 0\n"}},
       "check: face 3: normal points out of sector 0\n"},
      {"one_sided_partner", {{"1 3 0 1.0", "1 3 1 1.0"}}, "check: link 0: one-sided: its partner 1 names link 1\n"},
      {"not_solid_wall", {{"9 1 4 0 3 1 0", "9 1 0 0 3 1 0"}}, "check: face 9: a wall that is not solid (0x4)\n"},
      {"blocking_portal", {{"0 3 1 1.0", "0 1 1 1.0"}},
       "check: face 5: a blocking portal (link 0 without 0x2) that is not solid (0x4)\n"},
      {"box_outside", {{"0.25 0.25 0.25 0.75 0.75 0.75", "0.25 0.25 0.25 0.75 1.5 0.75"}},
       "check: sector 0: inner box corner 2 outside face 4\n"},
      {"radius_short", {{"0.5 0.5 0.5\n0.866", "0.5 0.5 0.5\n0.5"}},
       "check: sector 0: vertex 0 lies beyond its radius 0.5\n"},
      {"face_runs_overlap", {{"6 6\nheader", "5 7\nheader"}}, "check: face 5: in the face runs of sectors 0 and 1\n"},
      {"not_merged", {{"0 0 0 0\n1 0 0 1\n", "0 0 0 0\n1 0 0 0\n"}},
       "check: vertex 1: same place as vertex 0 (not merged)\n"},
  };
  for (const Case& c : cases) {
    Result r = Dump(Broken(c.name, c.edits) + " --check");
    EXPECT_EQ(r.code, 1) << c.name;
    // Searches for the line instead of comparing the whole output, because one edit can break
    // several guarantees at once.
    EXPECT_NE(r.out.find(c.failure), std::string::npos) << c.name << "\n" << r.out;
  }
}

TEST(WorldDump, AssetListsLoadThroughTheRegistries) {
  Result r = Dump(Broken("assets", {{"texsets\n2\n", "texsets\n8\n"},
                                    {"samples\nbegin samples 1\n0 hum.wav\nend\n",
                                     "models\nbegin models 1\n0 crate.mdl\nend\nsprites\nbegin sprites 1\n0 lamp.spr\n"
                                     "end\naiprofiles\nbegin aiprofiles 1\n0 creature.aip\nend\n"}}));
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.out.find("assets: models 1, sprites 1,"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("aiprofiles 1,"), std::string::npos) << r.out;
  // No section skipped means that a module has registered each section keyword the file holds.
  EXPECT_NE(r.out.find("skipped: none"), std::string::npos) << r.out;
}

// The demo rooms' objects at a difficulty and with the mode bit: who is left out.
TEST(WorldDump, ObjectsListWhatTheLevelKeeps) {
  std::string rooms = (fs::path(WS_DATA_DIR) / "worlds" / "rooms.wld").string();
  // The demo world comes from the build; without it the test is skipped, not failed.
  if (!fs::exists(rooms)) GTEST_SKIP() << "no " << rooms;
  Result r = Dump("--objects --difficulty 1 " + rooms);
  EXPECT_EQ(r.code, 0);
  // The two lines missing from the level at this difficulty are crate3 and corridor_lamp, checked
  // below.
  EXPECT_NE(r.out.find("objects: 9 lines, 7 in the level\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("  object 2 crate3: template crate, left out\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("  object 1 crate2: template big_crate, class prop, position 3 2 0.8, sector 0\n"),
            std::string::npos) << r.out;
  EXPECT_NE(r.out.find("  object 5 corridor_lamp: template lamp, left out\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("  object 8 pool_ball: template ball, class prop, position 4 8 0, sector 2\n"),
            std::string::npos) << r.out;
  // The mode bit turns the choice round for the lamps: office_lamp drops out and corridor_lamp
  // comes in.
  Result moded = Dump("--objects --mode-bit " + rooms);
  EXPECT_NE(moded.out.find("  object 1 crate2: template big_crate, left out\n"), std::string::npos) << moded.out;
  EXPECT_NE(moded.out.find("  object 4 office_lamp: template lamp, left out\n"), std::string::npos) << moded.out;
  EXPECT_NE(moded.out.find("  object 5 corridor_lamp: template lamp, class scenery"), std::string::npos);
  EXPECT_EQ(Dump("--objects --difficulty 3 " + rooms).code, 2);

  // Both object lines claim index 0. The first, a, gets the slot, so b must be reported as
  // refused. The new sections replace endworld and put it back at their end, as the file does not
  // load without it.
  Result refused = Dump("--objects " + Broken("duplicate_index", {{"endworld",
      "templates\nbegin templates 1\ncrate none class=prop\nend\n"
      "objects\nbegin objects 2\n0 crate a 1 1 1 0 0 0 0\n0 crate b 1 1 1 0 0 0 0\nend\nendworld"}}));
  EXPECT_NE(refused.out.find("  object 0 b: template crate, refused: index held by a\n"), std::string::npos)
      << refused.out;
}

TEST(WorldDump, ArgumentsAndFilesThatDoNotLoad) {
  // Exit code 2 stands for wrong arguments, 1 for a file that does not load or does not pass the
  // check.
  EXPECT_EQ(Dump("").code, 2);
  EXPECT_EQ(Dump("--no-such-flag " + kTests + "two_rooms.wld").code, 2);
  EXPECT_EQ(Dump(kTests + "absent.wld").code, 1);
  Result r = Dump(Broken("no_end", {{"endworld", ""}}) + " --check");
  EXPECT_EQ(r.code, 1);
  // Nothing of a world that failed to load may reach standard output; Dump has already dropped
  // standard error.
  EXPECT_EQ(r.out, "");
}

TEST(WorldDump, DemoWorldsPassTheCheck) {
  fs::path worlds = fs::path(WS_DATA_DIR) / "worlds";
  int checked = 0;
  // With an error code the iterator does not throw on a missing folder; the loop then runs zero
  // times.
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(worlds, ec)) {
    if (entry.path().extension() != ".wld") continue;
    Result r = Dump(entry.path().string() + " --check");
    EXPECT_EQ(r.code, 0) << entry.path() << "\n" << r.out;
    ++checked;
  }
  // Skipped instead of passed, so that a build without worlds does not look like a successful
  // check.
  if (checked == 0) GTEST_SKIP() << "no compiled worlds in " << worlds;
}

}  // namespace
