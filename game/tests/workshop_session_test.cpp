// The workshop's scripted session (golden/workshop_session.jnl, recorded from
// the live workshop at a fake clock of 33 ms a frame and seed 7, after the
// fresh user folder's setup flow: both films ended by Esc, the question
// cancelled, the setup screen left at once): a random
// design; a switch of kind, confirmed, which clears it; a hull from the
// catalogue with six parts snapped on (a mirrored outrigger, a leg three deep);
// a supply pod dropped into the hull; two parts painted; the view spun; the
// animations played; then the design files: the machine saved as Alpha, the
// kind changed (which clears it) and back, Alpha loaded in its place. The back
// buffer at named frames matches the checked-in
// hashes (golden/workshop_session_frames.txt) in two runs and in every build
// type, and the last frame is saved as the screenshot.
#include <fstream>
#include <iterator>
#include <sstream>

#include "game/part.h"
#include "game/part_type.h"
#include "game/workshop_screen.h"
#include "game_fixture.h"
#include "gui/display_manager.h"
#include "platform/display.h"

namespace {

constexpr int kSessionFrames = 912;

uint64_t Fnv(const uint8_t* bytes, size_t n, uint64_t h = 1469598103934665603ull) {
  for (size_t i = 0; i < n; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
  return h;
}

uint64_t BackBufferHash() {
  uint64_t h = 1469598103934665603ull;
  if (disp_surface_lock(&disp_screen_back)) {
    for (int y = 0; y < disp_screen_back.format.height; ++y)
      h = Fnv(disp_screen_back.pixels + y * disp_screen_back.format.pitch_bytes, disp_screen_back.format.width, h);
    disp_surface_unlock(&disp_screen_back);
  }
  return h;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The back buffer without the part tooltip's rectangle, whose preview turns
// with the clock.
uint64_t HashWithoutTooltip() {
  constexpr int kLeft = 488, kTop = 300, kRight = 632, kBottom = 396;
  uint64_t h = 1469598103934665603ull;
  if (disp_surface_lock(&disp_screen_back)) {
    for (int y = 0; y < disp_screen_back.format.height; ++y) {
      const uint8_t* row = disp_screen_back.pixels + y * disp_screen_back.format.pitch_bytes;
      if (y < kTop || y >= kBottom) {
        h = Fnv(row, disp_screen_back.format.width, h);
      } else {
        h = Fnv(row, kLeft, h);
        h = Fnv(row + kRight, size_t(disp_screen_back.format.width - kRight), h);
      }
    }
    disp_surface_unlock(&disp_screen_back);
  }
  return h;
}

struct Mark {
  std::string name;
  int frame;
  uint64_t hash;
  uint64_t view = 0;  // without the part tooltip
};

// The design as the last named frame finds it.
struct Machine {
  int parts = 0, attached = 0, mirrored = 0, painted = 0, supply = 0;
  bool threeDeep = false;
};

class WorkshopSession : public GameRun {
 protected:
  std::vector<Mark> golden;
  void SetUp() override {
    GameRun::SetUp();
    gallery = false;
    std::istringstream lines(ReadAll(std::string(WS_SOURCE_DIR) + "/game/tests/golden/workshop_session_frames.txt"));
    Mark m;
    while (lines >> m.name >> m.frame >> m.hash) golden.push_back(m);
  }

  // The session's hashes at the golden's frames and the machine at the last.
  std::vector<Mark> Play(Machine* machine, const std::string& shot) {
    std::vector<Mark> seen;
    int frame = 0;
    on_tick = [&] {
      ++frame;
      for (const Mark& g : golden)
        if (g.frame == frame) seen.push_back(Mark{g.name, frame, BackBufferHash(), HashWithoutTooltip()});
      if (frame != golden.back().frame) return;
      for (Part* p : gDesign.list.parts) {
        ++machine->parts;
        machine->attached += p->plug.attached != nullptr;
        machine->mirrored += p->mirrored;
        machine->painted += p->recolourings[0].from != 0;
        machine->supply += p->amount;
        machine->threeDeep = machine->threeDeep || (p->plug.attached && p->plug.attached->plug.attached);
      }
    };
    std::filesystem::remove_all(user + "/designs");  // the design the last run saved
    const std::string journal = std::string(WS_SOURCE_DIR) + "/game/tests/golden/workshop_session.jnl";
    EXPECT_EQ(Run(kSessionFrames, {"--fake-clock", "33", "--seed", "7", "--journal", journal, "--screenshot", shot}),
              0);
    return seen;
  }
};

TEST_F(WorkshopSession, TheJournalBuildsPaintsAndShowsTheMachineFrameForFrame) {
  ASSERT_FALSE(golden.empty());
  Machine machine;
  const std::string shot = user + "/session.bmp";
  const std::vector<Mark> first = Play(&machine, shot);
  EXPECT_EQ(machine.parts, 7);
  EXPECT_EQ(machine.attached, 6);
  EXPECT_EQ(machine.mirrored, 2);  // the outrigger and the leg it carries
  EXPECT_TRUE(machine.threeDeep);
  EXPECT_EQ(machine.painted, 2);
  EXPECT_EQ(machine.supply, 10);
  const std::string picture = ReadAll(shot);
  EXPECT_FALSE(picture.empty());
  // Saved, cleared by a change of kind and loaded back: the machine and the
  // workshop look as they did when it was saved.
  ASSERT_EQ(first.size(), golden.size());
  EXPECT_EQ(first[first.size() - 2].name, "saved");
  EXPECT_EQ(first.back().name, "reloaded");
  EXPECT_EQ(first[first.size() - 2].view, first.back().view);
  EXPECT_TRUE(std::filesystem::exists(user + "/designs/alpha.dsn"));

  Machine again;
  const std::vector<Mark> second = Play(&again, shot);
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].hash, second[i].hash) << first[i].name;
  EXPECT_EQ(ReadAll(shot), picture);

  std::string actual;
  for (const Mark& m : first) actual += m.name + " " + std::to_string(m.frame) + " " + std::to_string(m.hash) + "\n";
  ASSERT_EQ(first.size(), golden.size());
  for (size_t i = 0; i < golden.size(); ++i) {
    if (first[i].hash == golden[i].hash) continue;
    const std::string written = std::string(WS_DATA_DIR) + "/../workshop_session_frames.txt";
    std::ofstream(written) << actual;
    ADD_FAILURE() << "the session differs from its golden at \"" << golden[i].name << "\" (frame " << golden[i].frame
                  << "); this run's hashes: " << written;
    break;
  }
}

}  // namespace
