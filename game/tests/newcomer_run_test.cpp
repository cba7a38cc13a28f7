// A newcomer's first campaign run (golden/newcomer_run.jnl, written for a fake
// clock of 33 ms a frame and seed 1, from a fresh user folder): the setup flow;
// in the workshop a random machine, then Campaign: the opening film plays, the
// map comes; the den's marker is chosen (the ring moves to it, its title and
// story are typed), its briefing opens in the iris, and Start stacks the map
// and the den under the lead-in level, which runs and then ends into the den's
// level. F12 shots of the map, the half-open iris and the lead-in's first frame
// match the checked-in hashes (golden/newcomer_run_shots.txt) in every build
// type.
#include <fstream>
#include <sstream>

#include "game/briefing_sequence.h"
#include "game/campaign_flow.h"
#include "game/game_screen.h"
#include "game/mission_labels.h"
#include "game/mission_map_screen.h"
#include "game/missions.h"
#include "game_fixture.h"
#include "gui/effect_widgets.h"
#include "gui/text_label.h"

namespace {

constexpr int kRunFrames = 700;

// What the run showed, frame by frame (0 when never).
struct Seen {
  int openingFilm = 0;
  int map = 0;
  int ringOnTheDen = 0;   // the ring running round the den's marker
  int denTyped = 0;       // the den's title and its whole story in the typed texts
  int irisOpening = 0;
  int leadIn = 0;         // the lead-in's game screen over the den's, over the map
  int leadInFrames = 0;   // frames it ran
  int den = 0;            // the lead-in over: the den's game screen over the map
};

class NewcomerRun : public GameRun {
 protected:
  void SetUp() override {
    GameRun::SetUp();
    gallery = false;
  }

  static void Look(int frame, Seen* seen) {
    Scene* current = SceneCurrent();

    if (!seen->openingFilm && dynamic_cast<CampaignOpeningFilm*>(current)) seen->openingFilm = frame;
    if (auto* map = dynamic_cast<MissionMapScreen*>(current)) {
      if (!seen->map) seen->map = frame;
      const MissionRecord* den = gMissionList.Find("level2");
      if (!den) return;
      if (!seen->ringOnTheDen && map->ring && map->ring->enabled && map->ring->centre.x == den->mapX &&
          map->ring->centre.y == den->mapY)
        seen->ringOnTheDen = frame;
      // The title at once; the story letter by letter, until every letter shows.
      int typed = 0;
      for (Widget* w : map->children.children) {
        auto* t = dynamic_cast<TypewriterText*>(w);
        if (!t || !t->text.text) continue;
        bool revealed = true;
        for (LabelEffect* e : t->effects)
          if (auto* reveal = dynamic_cast<LabelRevealEffect*>(e)) revealed = reveal->shownChars == reveal->totalChars;
        typed += revealed && (std::string(t->text.text) == den->title.text ||
                              std::string(t->text.text) == den->description.text);
      }
      if (!seen->denTyped && typed == 2) seen->denTyped = frame;
      if (!seen->irisOpening && map->briefing && map->briefing->phase == BriefingSequence::kOpening)
        seen->irisOpening = frame;
    }
    auto* lead = dynamic_cast<GameScreen*>(current);
    auto* chosen = dynamic_cast<GameScreen*>(ScenePeek(0));
    if (!seen->den && lead && lead->mission && std::string(lead->mission->name.text) == "level2" &&
        dynamic_cast<MissionMapScreen*>(ScenePeek(0)))
      seen->den = frame;
    if (lead && lead->mission && chosen && chosen->mission &&
        std::string(lead->mission->name.text) == "lead_in" && std::string(chosen->mission->name.text) == "level2" &&
        dynamic_cast<MissionMapScreen*>(ScenePeek(1))) {
      if (!seen->leadIn) seen->leadIn = frame;
      ++seen->leadInFrames;
    }
  }
};

TEST_F(NewcomerRun, TheCampaignLeadsFromTheWorkshopThroughTheMapAndTheBriefingIntoTheLeadIn) {
  Seen seen;
  int frame = 0;
  on_tick = [&] { Look(++frame, &seen); };
  const std::string journal = std::string(WS_SOURCE_DIR) + "/game/tests/golden/newcomer_run.jnl";
  ASSERT_EQ(Run(kRunFrames, {"--fake-clock", "33", "--seed", "1", "--journal", journal}), 0);
  EXPECT_GT(seen.openingFilm, 0);
  EXPECT_GT(seen.map, seen.openingFilm);
  EXPECT_GT(seen.ringOnTheDen, seen.map);
  EXPECT_GT(seen.denTyped, seen.ringOnTheDen);
  EXPECT_GT(seen.irisOpening, seen.denTyped);
  EXPECT_GT(seen.leadIn, seen.irisOpening);
  EXPECT_GT(seen.leadInFrames, 100);  // its four seconds
  EXPECT_EQ(seen.den, seen.leadIn + seen.leadInFrames);  // its level end leads straight into the den

  // The three shots, in the order taken, against the golden.
  std::istringstream lines(ReadFileBytes(std::string(WS_SOURCE_DIR) + "/game/tests/golden/newcomer_run_shots.txt"));
  std::vector<std::pair<std::string, uint64_t>> golden;
  std::string name;
  uint64_t hash;
  while (lines >> name >> hash) golden.emplace_back(name, hash);
  ASSERT_EQ(golden.size(), 3u);
  std::string actual;
  bool same = true;
  for (size_t i = 0; i < golden.size(); ++i) {
    const std::string shot = ReadFileBytes(user + "/screenshots/shot00" + std::to_string(i) + ".bmp");
    EXPECT_FALSE(shot.empty()) << golden[i].first;
    actual += golden[i].first + " " + std::to_string(BytesHash(shot)) + "\n";
    same = same && BytesHash(shot) == golden[i].second;
  }
  if (!same) {
    const std::string written = std::string(WS_DATA_DIR) + "/../newcomer_run_shots.txt";
    std::ofstream(written) << actual;
    ADD_FAILURE() << "the shots differ from their golden; this run's hashes: " << written;
  }
}

}  // namespace
