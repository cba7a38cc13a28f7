// Malformed world files: every one fails the load with the file and line of
// the fault, frees what was built (clean under the sanitizers) and leaves no
// pointer to the freed world.
#include <gtest/gtest.h>

#include "world_fixture.h"

namespace {

using WorldBadData = WorldTest;

// Anchors in the two rooms, as line positions.
struct Rooms {
  // The anchors are initialised in the order they are declared, and later ones use the lines and
  // earlier anchors, so the order must stay. Positions count from 0, while the diagnostics count
  // from 1.
  std::vector<std::string> l = TwoRoomLines();
  int geometry = LineOf(l, "geometry");
  int vertex_count = geometry + 3;
  int texcoord_count = LineOf(l, "4", vertex_count + 1);
  // Steps over the count line and its four uv lines. The offsets here depend on the exact layout
  // of TwoRoomLines and must change with it.
  int link_count = texcoord_count + 5;
  int link0 = link_count + 1;
  int face_count = link_count + 3;
  int face0 = face_count + 1;
  // Twelve face lines are followed by twelve normal lines, so the last normal is at 12 + 11 = 23
  // from the first face.
  int normal_last = face0 + 23;
  int sectors = LineOf(l, "sectors");
  int sector0 = sectors + 2;
  int sector1 = LineOf(l, "1", sector0 + 1);
  int header = LineOf(l, "header");
};

// One fault: an edit to a fresh copy of the two rooms, and a piece of text that the report must
// contain.
struct Case {
  const char* name;
  // Edits the lines; returns the position of the line the diagnostic names.
  int (*edit)(Rooms& r);
  const char* message;
};

// Replaces word i of a line.
void SetWord(std::string& line, int i, const std::string& word) {
  // Splits at single spaces, changes one word and joins again: word 2 of "0 3 1 1.0" set to "5"
  // gives "0 3 5 1.0". The index is not checked, so the line must have that word.
  std::vector<std::string> words;
  size_t at = 0;
  while (at < line.size()) {
    size_t end = line.find(' ', at);
    if (end == std::string::npos) end = line.size();
    words.push_back(line.substr(at, end - at));
    at = end + 1;
  }
  words[i] = word;
  line.clear();
  for (size_t w = 0; w < words.size(); ++w) line += (w ? " " : "") + words[w];
}

// The line returned is where the loader notices the fault, which is not always the line edited.
// Link 0 put on face 2 is reported at face 5, the second face to claim it, and a partner on no
// face is reported at the last normal, after all faces are read. The face run "6 7" fails because
// 6 + 7 = 13 passes the 12 faces.
const Case kCases[] = {
    {"vertex count -1", [](Rooms& r) { r.l[r.vertex_count] = "-1"; return r.vertex_count; }, "vertex count -1 outside"},
    {"vertex count 2^31-1", [](Rooms& r) { r.l[r.vertex_count] = "2147483647"; return r.vertex_count; }, "outside 0..262144"},
    {"face count 2^18+1", [](Rooms& r) { r.l[r.face_count] = "262145"; return r.face_count; }, "face count"},
    {"link count -1", [](Rooms& r) { r.l[r.link_count] = "-1"; return r.link_count; }, "link count"},
    {"texture-set count 2^31-1", [](Rooms& r) { r.l[2] = "2147483647"; return 2; }, "texture-set count"},
    {"sector count -1", [](Rooms& r) { r.l[r.sectors + 1] = "-1"; return r.sectors + 1; }, "sector count"},
    {"count not a number", [](Rooms& r) { r.l[r.texcoord_count] = "four"; return r.texcoord_count; }, "not an integer"},
    {"colour map that does not load", [](Rooms& r) { r.l[r.geometry + 2] = "0 nothere.cmp"; return r.geometry + 2; }, "nothere.cmp"},
    {"sector colour-map index", [](Rooms& r) { r.l[r.sector0 + 4] = "1"; return r.sector0 + 4; }, "colour-map index 1 outside"},
    {"face vertex index", [](Rooms& r) { SetWord(r.l[r.face0], 10, "12"); return r.face0; }, "vertex index 12"},
    {"face uv index", [](Rooms& r) { SetWord(r.l[r.face0], 11, "4"); return r.face0; }, "uv index 4"},
    {"face link index", [](Rooms& r) { SetWord(r.l[r.face0 + 5], 7, "2"); return r.face0 + 5; }, "link index 2"},
    {"face frame past the set's five", [](Rooms& r) { r.l[r.face0 + 1] += " 5"; return r.face0 + 1; }, "frame 5 outside -1..4"},
    {"face frame without a set", [](Rooms& r) { r.l[r.face0 + 5] += " 0"; return r.face0 + 5; }, "frame 0 outside -1..-1"},
    {"face frame not a number", [](Rooms& r) { r.l[r.face0] += " one"; return r.face0; }, "frame"},
    {"face texture-set number", [](Rooms& r) { SetWord(r.l[r.face0], 1, "2"); return r.face0; }, "texture-set number 2"},
    {"partner index", [](Rooms& r) { r.l[r.link0] = "0 3 2 1.0"; return r.link0; }, "partner link 2"},
    {"sector vertex-list index", [](Rooms& r) { r.l[r.sector0 + 12] = "0 12"; return r.sector0 + 12; }, "vertex index 12"},
    {"face run past the faces", [](Rooms& r) { r.l[r.sector1 + 18] = "6 7"; return r.sector1 + 18; }, "face count 7"},
    {"face run starting past the faces", [](Rooms& r) { r.l[r.sector1 + 18] = "13 0"; return r.sector1 + 18; }, "first face 13"},
    {"2 corners", [](Rooms& r) { SetWord(r.l[r.face0], 9, "2"); return r.face0; }, "corner count 2"},
    {"25 corners", [](Rooms& r) { SetWord(r.l[r.face0], 9, "25"); return r.face0; }, "corner count 25"},
    {"a face line a word short", [](Rooms& r) { r.l[r.face0].resize(r.l[r.face0].rfind(' ')); return r.face0; }, "expected 22"},
    {"attenuation -1", [](Rooms& r) { r.l[r.link0] = "0 3 1 -1"; return r.link0; }, "attenuation"},
    {"attenuation nan", [](Rooms& r) { r.l[r.link0] = "0 3 1 nan"; return r.link0; }, "attenuation"},
    {"attenuation inf", [](Rooms& r) { r.l[r.link0] = "0 3 1 inf"; return r.link0; }, "attenuation"},
    {"a link on two faces", [](Rooms& r) { SetWord(r.l[r.face0 + 2], 7, "0"); return r.face0 + 5; }, "link 0 is already on face 2"},
    {"a partner on no face", [](Rooms& r) { SetWord(r.l[r.face0 + 8], 7, "-1"); return r.normal_last; }, "partner 1 is on no face"},
    {"a second geometry section",
     [](Rooms& r) {
       // Copied out first, because a vector must not insert a range of its own elements. The copy
       // goes in front of the header, so its keyword now sits at the header's old position, the
       // line returned.
       std::vector<std::string> copy(r.l.begin() + r.geometry, r.l.begin() + r.sectors);
       r.l.insert(r.l.begin() + r.header, copy.begin(), copy.end());
       return r.header;
     },
     "a second 'geometry' section"},
    {"a second sectors section",
     [](Rooms& r) {
       std::vector<std::string> copy(r.l.begin() + r.sectors, r.l.begin() + r.header);
       r.l.insert(r.l.begin() + r.header, copy.begin(), copy.end());
       return r.header;
     },
     "a second 'sectors' section"},
    {"a second texsets section",
     [](Rooms& r) {
       // A complete, valid section placed before the geometry, so only its being the second one
       // can be at fault.
       r.l.insert(r.l.begin() + r.geometry, {"texsets", "1", "0 grille.tex 0 0", "end"});
       return r.geometry;
     },
     "a second 'texsets' section"},
    {"texture-set lines past the count", [](Rooms& r) { r.l[2] = "1"; return 4; }, "past the count of 1"},
    {"texture sets cut short by a section", [](Rooms& r) { r.l.erase(r.l.begin() + 5); return 5; }, "without 'end'"},
    {"a header short by a line swallows no keyword",
     [](Rooms& r) {
       // Removes the line before 'endworld', which then moves up to where a header value was
       // expected. The size is read after the erase, so it gives the keyword's new position.
       r.l.erase(r.l.end() - 2);
       return int(r.l.size()) - 1;
     },
     "section 'endworld' starts here"},
    {"a sector short by a line swallows no keyword",
     [](Rooms& r) {
       // The line before the header is the last sector's face run. Without it the 'header' keyword
       // moves up one line into its place and must be reported, not read as a value.
       r.l.erase(r.l.begin() + r.header - 1);
       return r.header - 1;
     },
     "section 'header' starts here"},
    {"a missing sector line at the end of the file",
     [](Rooms& r) {
       // Cuts the file just before the same face run, so the fault is named at the last line that
       // remains.
       r.l.resize(r.header - 1);
       return r.header - 2;
     },
     "file ends before the face run"},
    {"an ambient volume that is no number", [](Rooms& r) { r.l[r.sector1 + 6] = "hum.wav loud"; return r.sector1 + 6; }, "ambient volume"},
    {"a normal line short of values", [](Rooms& r) { r.l[r.normal_last] = "11 0 -1"; return r.normal_last; }, "3 values, expected 4"},
    {"a flag word that is no number", [](Rooms& r) { r.l[r.link0] = "0 open 1 1.0"; return r.link0; }, "link flags"},
};

// Runs each case on its own Rooms with the reports cleared, so neither an edit nor a message can
// carry over to the next.
TEST_F(WorldBadData, EachFaultFailsWithFileAndLine) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    reports.clear();
    Rooms rooms;
    int line = c.edit(rooms);
    EXPECT_EQ(LoadLevel(rooms.l), nullptr);
    // Neither the current world nor the one being loaded may be left pointing at what the failed
    // load freed.
    EXPECT_EQ(world_current, nullptr);
    EXPECT_EQ(world_loading, nullptr);
    // The edit gives a position from 0 and the report a line from 1, hence the added one.
    EXPECT_TRUE(Reported("test.wld(" + std::to_string(line + 1) + "): ")) << AllReports();
    EXPECT_TRUE(Reported(c.message)) << AllReports();
    EXPECT_TRUE(Reported("the world did not load")) << AllReports();
  }
}

// These faults show only once the sections are put together, so the test expects a message but no
// line number.
TEST_F(WorldBadData, FaultsFoundWhenLinking) {
  Rooms rooms;
  // A run of 5 from face 6 covers faces 6 to 10.
  rooms.l[rooms.sector1 + 18] = "6 5";  // face 11 is left without a sector
  EXPECT_EQ(LoadLevel(rooms.l), nullptr);
  EXPECT_TRUE(Reported("a face without a sector")) << AllReports();

  Rooms no_sectors;
  // Removes the whole section, keyword included, up to the header, so the rest of the file still
  // reads well and only the missing sectors can fail.
  no_sectors.l.erase(no_sectors.l.begin() + no_sectors.sectors, no_sectors.l.begin() + no_sectors.header);
  EXPECT_EQ(LoadLevel(no_sectors.l), nullptr);
  EXPECT_TRUE(Reported("no sectors")) << AllReports();
  EXPECT_EQ(world_current, nullptr);
}

}  // namespace
