// worldsim run as a program over the demo yard.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Result {
  int code;
  std::string out;
};

Result RunSim(const std::string& args) {
  std::string command = std::string(WS_WORLDSIM) + " --data " + WS_DATA_DIR + " " + args + " 2>&1";
  Result r{0, ""};
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {-1, ""};
  std::array<char, 4096> buffer;
  size_t n;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) r.out.append(buffer.data(), n);
  int status = pclose(pipe);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// The last line of a watched object's frames.
std::string LastOf(const std::string& out, const std::string& name) {
  std::string last;
  size_t at = 0;
  while ((at = out.find(" " + name + " pos ", at)) != std::string::npos) {
    size_t begin = out.rfind('\n', at);
    size_t end = out.find('\n', at);
    last = out.substr(begin == std::string::npos ? 0 : begin + 1, end - (begin == std::string::npos ? 0 : begin + 1));
    at = end;
  }
  return last;
}

float Field(const std::string& line, const std::string& word, int index) {
  size_t at = line.find(word + " ");
  if (at == std::string::npos) return -9999;
  std::string rest = line.substr(at + word.size() + 1);
  float v[3] = {0, 0, 0};
  std::sscanf(rest.c_str(), "%f %f %f", &v[0], &v[1], &v[2]);
  return v[index];
}

TEST(WorldSim, TheYardRunsToAPinnedHash) {
  Result r = RunSim("yard.wld --frames 600 --fake-clock 33");
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("hash " WS_YARD_HASH "\n"), std::string::npos) << r.out.substr(r.out.size() - 40);
}

TEST(WorldSim, TheYardBehaves) {
  Result r = RunSim(
      "yard.wld --frames 600 --fake-clock 33 --watch crate_floor --watch crate_ramp --watch crate_slide "
      "--watch ball_high --watch drum_plain --watch drum_ice --watch buoy");
  ASSERT_EQ(r.code, 0) << r.out;
  std::string floor = LastOf(r.out, "crate_floor"), ramp = LastOf(r.out, "crate_ramp");
  std::string slide = LastOf(r.out, "crate_slide");
  EXPECT_NEAR(Field(floor, "pos", 2), 0.5f, 0.05f) << floor;
  EXPECT_NE(Field(floor, "contact", 0), 0.0f) << floor;
  EXPECT_GT(Field(ramp, "pos", 2), 0.6f) << ramp;  // stands on the ramp
  EXPECT_NEAR(Field(slide, "pos", 2), 0.5f, 0.1f) << slide;  // slid down to the floor
  std::string plain = LastOf(r.out, "drum_plain"), ice = LastOf(r.out, "drum_ice");
  EXPECT_GT(Field(ice, "pos", 0), Field(plain, "pos", 0) + 0.5f) << plain << "\n" << ice;
  // The ball's peaks fall from bounce to bounce.
  std::vector<float> peaks;
  float before = 1e9f, now = 1e9f;
  for (size_t at = 0; (at = r.out.find(" ball_high pos ", at)) != std::string::npos; ++at) {
    float z = 0;
    std::sscanf(r.out.c_str() + at, " ball_high pos %*f %*f %f", &z);
    if (now > before && now > z && now > 0.35f) peaks.push_back(now);
    before = now;
    now = z;
  }
  ASSERT_GE(peaks.size(), 3u);
  for (size_t i = 1; i < peaks.size(); ++i) EXPECT_LT(peaks[i], peaks[i - 1]);
  std::string buoy = LastOf(r.out, "buoy");
  EXPECT_GT(Field(buoy, "pos", 2), 0.5f) << buoy;
}

}  // namespace

namespace {

// The z of the watched object in the given frame.
float ZAt(const std::string& out, const std::string& name, int frame) {
  std::string key = "\n" + std::to_string(frame) + " " + name + " pos ";
  size_t at = ("\n" + out).find(key);
  if (at == std::string::npos) return -9999;
  return Field(out.substr(at), "pos", 2);
}

TEST(WorldSim, MoversRunTheirWaypointsAndBack) {
  Result r = RunSim("rooms.wld --movers --frames 140 --fake-clock 33 --watch closet_door");
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NEAR(ZAt(r.out, "closet_door", 67), 3.3f, 1e-3f);   // up at 1 unit a second
  EXPECT_NEAR(ZAt(r.out, "closet_door", 134), 1.1f, 1e-3f);  // and back down
  Result still = RunSim("rooms.wld --frames 40 --fake-clock 33 --watch closet_door");
  EXPECT_NEAR(ZAt(still.out, "closet_door", 40), 1.1f, 1e-3f);  // without --movers it stays
}

TEST(WorldSim, TheMenagerieTracesItsClipsAndVoices) {
  Result r = RunSim("menagerie.wld --frames 200 --fake-clock 33 --trace anim,sound");
  ASSERT_EQ(r.code, 0) << r.out;
  for (const char* line : {
           "1 sound start 00010001 wind_loop.wav on - flags 20011\n",  // the yard's ambient loop, 2D
           "1 anim walker mode 0 slot 3\n",                            // pushed faster than a walk
           "1 anim swimmer mode 1 slot 6\n",                           // in the pool: the liquid mode
           "1 anim rover1 mode 0 slot 2\n",                            // no run clip: drives
           "6 sound start 00010002 step_hard.wav on - flags 10040\n",  // footsteps of the walking clips
           "88 anim walker mode 0 slot 2\n",                           // slowed to a walk
           "90 anim dropper mode 0 slot 13\n",                         // off the ledge: falling
           "109 sound start 0001000a land.wav on - flags 00040\n",     // and landing
       })
    EXPECT_NE(r.out.find(line), std::string::npos) << line << r.out;
  EXPECT_NE(r.out.find("hash " WS_MENAGERIE_HASH "\n"), std::string::npos) << r.out.substr(r.out.size() - 40);
  EXPECT_EQ(RunSim("menagerie.wld --frames 1 --trace sight").code, 2);
}

struct PlayerLine {
  unsigned frame;
  float x, y, z;
  unsigned contact;
  int sector;
  unsigned flags;
};

// The --trace player lines of a run.
std::vector<PlayerLine> PlayerLines(const std::string& out) {
  std::vector<PlayerLine> lines;
  size_t at = 0;
  while (at < out.size()) {
    size_t end = out.find('\n', at);
    if (end == std::string::npos) end = out.size();
    PlayerLine p{};
    float vx, vy, vz;
    if (std::sscanf(out.c_str() + at, "%u player pos %f %f %f vel %f %f %f contact %u sector %d flags %x", &p.frame,
                    &p.x, &p.y, &p.z, &vx, &vy, &vz, &p.contact, &p.sector, &p.flags) == 10)
      lines.push_back(p);
    at = end + 1;
  }
  return lines;
}

// The scripted walk: it uses the switch (whose script traces the event), jumps
// onto the lift and rides it up, walks off into the pit, dies and restarts.
TEST(WorldSim, TheWalkUsesTheSwitchRidesTheLiftFallsAndRestarts) {
  Result r = RunSim(std::string("walk.wld --movers --restart --input ") + WS_SOURCE_DIR +
                    "/data/input/walk.inp --frames 600 --fake-clock 33 --trace player,sound");
  ASSERT_EQ(r.code, 0) << r.out;
  size_t used = r.out.find("script switch.scp: event 1 to 6:");
  ASSERT_NE(used, std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\nswitch used\n", used), std::string::npos);
  EXPECT_NE(r.out.find("175 sound start 00010002 jump.wav"), std::string::npos) << r.out;
  float lowest_ride = 1e9f, highest_ride = -1e9f;
  unsigned died = 0, restarted = 0;
  for (const PlayerLine& p : PlayerLines(r.out)) {
    if (p.contact == 2) {  // standing on the lift
      lowest_ride = std::min(lowest_ride, p.z);
      highest_ride = std::max(highest_ride, p.z);
    }
    if (!died && (p.flags & 0x200) && p.sector == 2) died = p.frame;
    if (died && !restarted && !(p.flags & 0x200)) {
      restarted = p.frame;
      EXPECT_EQ(p.sector, 0);
      EXPECT_NEAR(p.y, 2.0f, 0.05f);  // back at its start
    }
  }
  EXPECT_GT(highest_ride - lowest_ride, 0.9f);  // carried through the lift's metre
  EXPECT_GT(died, 300u);
  EXPECT_GT(restarted, died);
  size_t respawned = r.out.find("script switch.scp: event 35 to 3:0 from 3:0");
  EXPECT_NE(respawned, std::string::npos);  // every instance hears of the respawn
  EXPECT_NE(r.out.find("hash " WS_WALK_HASH "\n"), std::string::npos) << r.out.substr(r.out.size() - 40);
}

}  // namespace

namespace {

TEST(WorldSim, TheInputScriptsConsoleLinesRunInTheirFrames) {
  std::string path = testing::TempDir() + "/console.inp";
  FILE* f = std::fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("5 console where\n6 console flyaway now\n7 console report_faces on\n", f);
  std::fclose(f);
  Result r = RunSim("walk.wld --frames 8 --fake-clock 33 --input " + path);
  ASSERT_EQ(r.code, 0) << r.out;
  size_t where = r.out.find("at 2.50 2.00 "), unknown = r.out.find("unknown command flyaway\n");
  size_t toggle = r.out.find("report_faces on\n");
  EXPECT_NE(where, std::string::npos) << r.out;
  EXPECT_LT(where, unknown) << r.out;
  EXPECT_LT(unknown, toggle) << r.out;
  EXPECT_NE(toggle, std::string::npos) << r.out;
}

// The state words of one controller's trace lines, in order.
std::vector<uint32_t> StatesOf(const std::string& out, const std::string& name) {
  std::vector<uint32_t> states;
  size_t at = 0;
  const std::string key = " " + name + " state ";
  while ((at = out.find(key, at)) != std::string::npos) {
    size_t arrow = out.find("-> ", at);
    states.push_back(uint32_t(std::strtoul(out.c_str() + arrow + 3, nullptr, 16)));
    at = arrow;
  }
  return states;
}

TEST(WorldSim, TheArenaGuardWakesEngagesCalmsAndGoesHome) {
  Result r = RunSim(std::string("arena.wld --input ") + WS_SOURCE_DIR +
                    "/data/input/arena.inp --fake-clock 33 --seed 7 --frames 1800 --fire dart:0.5 --trace ai");
  ASSERT_EQ(r.code, 0) << r.out;
  std::vector<uint32_t> guard = StatesOf(r.out, "guard");
  ASSERT_GE(guard.size(), 3u);
  EXPECT_EQ(guard[0], 0x1004u) << "dormant and calm at attach";
  EXPECT_FALSE(guard[1] & 0x1000) << "the first hearing pass wakes it";
  EXPECT_NE(r.out.find("31 ai 0 guard state 1004"), std::string::npos) << "woken by the first shot's pass";
  size_t engaged = 0, calmed = 0, home = 0;
  for (size_t i = 1; i < guard.size(); ++i) {
    if (!engaged && (guard[i] & 0x203) == 0x203) engaged = i;  // engaged, alert and moving: pursuing
    else if (engaged && !calmed && (guard[i] & 0x4) && !(guard[i] & 0x202)) calmed = i;
    else if (calmed && !home && (guard[i] & 0x5) == 0x5) home = i;  // calm and moving: going home
  }
  EXPECT_GT(engaged, 0u);
  EXPECT_GT(calmed, engaged) << "it lost sight of the player in the pool";
  EXPECT_GE(home, calmed);
  bool evaded = false;
  for (uint32_t s : StatesOf(r.out, "skitter1")) evaded |= (s & 0x800) != 0;
  EXPECT_TRUE(evaded);
  EXPECT_NE(r.out.find(" stuck 1\n"), std::string::npos) << "darts stick";
  EXPECT_NE(r.out.find(" explosions 1\n"), std::string::npos) << "a drum explodes";
  EXPECT_NE(r.out.find(" debris 3\n"), std::string::npos) << "and throws its three pieces (the fourth is smoke)";
  EXPECT_NE(r.out.find("arena: the closet's belt runs and its emitter is lit\n"), std::string::npos);
  EXPECT_NE(r.out.find("hash " WS_ARENA_HASH "\n"), std::string::npos) << r.out.substr(r.out.size() - 40);
}

// A pick-up made from a persistent template with a script: the rover drives
// over the med pack, whose script (medkit.scp) hears the touch, takes it and heals.
TEST(WorldSim, TheArmorysMedkitIsTakenOnTheWay) {
  Result r = RunSim(std::string("armory.wld --input ") + WS_SOURCE_DIR +
                    "/data/input/armory.inp --fake-clock 33 --seed 1 --frames 200 --watch kit1");
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(r.out.find("skipped"), std::string::npos) << r.out;
  size_t taken = r.out.find("medkit: taken, 25 health restored\n");
  ASSERT_NE(taken, std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("medkit: taken", taken + 1), std::string::npos) << "taken once";
  EXPECT_EQ(r.out.find(" kit1 pos ", taken), std::string::npos) << "the pack is gone once taken";
}

TEST(WorldSim, FireNeedsATemplateAndAPositiveTime) {
  for (const char* bad : {"--fire :1", "--fire dart:0", "--fire dart:x", "--trace wrong"})
    EXPECT_NE(RunSim(std::string("arena.wld --frames 1 ") + bad).code, 0) << bad;
}

}  // namespace

namespace {

std::string ReadTranscript(const std::string& path) {
  std::string text;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return text;
  std::array<char, 4096> buffer;
  size_t n;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), f)) > 0) text.append(buffer.data(), n);
  std::fclose(f);
  return text;
}

// The yard's story as its script tells it: the switch raises the door panel
// (the script waits on the mover) and opens the door, the lift stops at its
// waypoints, and entering the hall closes its links behind the player.
TEST(WorldSim, TheYardLevelTellsItsStory) {
  Result r = RunSim(std::string("level1.wld --input ") + WS_SOURCE_DIR +
                    "/data/input/level1.inp --frames 900 --fake-clock 33 --seed 1");
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(r.out, ReadTranscript(std::string(WS_SOURCE_DIR) + "/tools/worldsim/tests/level1.txt"));
}

// A rover under the lift holds it up on its way down: the script hears the
// blocked lift once and sends it back up; with the rover gone it comes down.
TEST(WorldSim, TheYardsLiftGoesBackUpWhenARoverBlocksIt) {
  std::string path = testing::TempDir() + "/lift.inp";
  FILE* f = std::fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("95 console teleport 6 12 0.4\n200 console teleport 2 5 0.4\n", f);  // under the lift, then away
  std::fclose(f);
  Result r = RunSim("level1.wld --developer --frames 400 --fake-clock 33 --seed 1 --input " + path);
  ASSERT_EQ(r.code, 0) << r.out;
  size_t blocked = r.out.find("the lift is blocked and goes back up\n");
  ASSERT_NE(blocked, std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("the lift is blocked", blocked + 1), std::string::npos) << "heard once, not every frame";
  size_t top = r.out.find("the lift stops at waypoint\n1\n", blocked);
  ASSERT_NE(top, std::string::npos) << r.out;
  EXPECT_NE(r.out.find("the lift stops at waypoint\n0\n", top), std::string::npos) << r.out;
}

// The den's story: the first guard's scan finds the player, the second walks
// its waypoints, a crystal taken on the way comes back, entering the den wakes the guards into an ambush (the music
// turns to the fight), and their changes of state are heard.
TEST(WorldSim, TheDenLevelTellsItsStory) {
  Result r = RunSim(std::string("level2.wld --input ") + WS_SOURCE_DIR +
                    "/data/input/level2.inp --frames 900 --fake-clock 33 --seed 1");
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(r.out, ReadTranscript(std::string(WS_SOURCE_DIR) + "/tools/worldsim/tests/level2.txt"));
}

// The large level's story as its scripts tell it: the cut-scene, the door,
// the beam locking onto the guardian, its pulses, its death and the level's end.
TEST(WorldSim, TheBeamFlagNamesAnObject) {
  Result lit = RunSim("level1.wld --beam emitter --frames 3 --fake-clock 33");
  ASSERT_EQ(lit.code, 0) << lit.out;
  EXPECT_EQ(lit.out.find("no beam"), std::string::npos) << lit.out;
  Result unknown = RunSim("level1.wld --beam nobody --frames 3 --fake-clock 33");
  EXPECT_NE(unknown.out.find("no beam: nobody names no object of the level"), std::string::npos) << unknown.out;
}

TEST(WorldSim, TheLargeLevelTellsItsStory) {
  Result r = RunSim(std::string("level3.wld --input ") + WS_SOURCE_DIR +
                    "/data/input/level3.inp --frames 900 --fake-clock 33 --seed 1");
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(r.out, ReadTranscript(std::string(WS_SOURCE_DIR) + "/tools/worldsim/tests/level3.txt"));
}

// The weapon run: the fire button reaches each demo weapon's item script,
// which fires through its natives: a blaster ray bursts the first barrel,
// darts stick into the second until it bursts, two grenades bounce and burst,
// and the zapper's bolts spend its cells; the transcript counts the
// projectiles and the ammunition as they change.
TEST(WorldSim, TheArmorysWeaponsFireThroughTheirScripts) {
  Result r = RunSim(std::string("armory.wld --input ") + WS_SOURCE_DIR +
                    "/data/input/armory.inp --fake-clock 33 --seed 1 --frames 300 --trace weapons,ai");
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(r.out, ReadTranscript(std::string(WS_SOURCE_DIR) + "/tools/worldsim/tests/armory.txt"));
}

}  // namespace
