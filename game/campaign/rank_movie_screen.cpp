// The rank movie: the player's campaign rank spoken and captioned over it.
#include <string>

#include "campaign/campaign_tuning.h"
#include "game/missions.h"
#include "game/movie_screens.h"
#include "gui/display_manager.h"
#include "gui/screen_base.h"
#include "gui/screen_keywords.h"
#include "gui/text_label.h"
#include "media/movie_player.h"
#include "media/sound_manager.h"
#include "platform/file_kinds.h"
#include "platform/key_value_table.h"
#include "platform/text_reader.h"

namespace {

// The voice line starts once more than this many frames were shown; the
// widgets show while the frames shown lie in [first, end).
constexpr int32_t kRankVoiceAfterFrame = 360;
constexpr int32_t kRankCaptionFirstFrame = 390;
constexpr int32_t kRankCaptionEndFrame = 489;

enum RankLayoutKeyword : int32_t { kRankLayoutCaption, kRankLayoutPlayerName, kRankLayoutKeywordCount };
constexpr const char* kRankLayoutWords[kRankLayoutKeywordCount] = {kRankCaptionKeyword, kRankPlayerNameKeyword};

// The widget the rest of the line builds, showing `text` when it is a label.
Widget* LabelShowing(TextReader* reader, KeyValueTable* table, const char* text) {
  const std::string keyword = reader->NextToken();
  Widget* made = CreateWidgetFromLine(keyword.c_str(), reader, table);
  if (auto* label = dynamic_cast<TextLabel*>(made)) {
    label->ClearText();
    label->SetText(text ? text : "");
  }
  return made;
}

}  // namespace

RankMovieScreen::RankMovieScreen() : WindowedMovieScene(kRankMovie) {}

int32_t RankMovieScreen::Rank(const MissionList& list) {
  uint32_t count = 0, sum = 0;
  for (const MissionRecord* m : list.missions)
    if (m->state == kMissionCampaign) {
      ++count;
      sum += m->level;
    }
  if (count == 0) return 1;
  const uint32_t rank = (sum + count / 4) / count;
  // Levels read from a profile could lie beyond the last rank: the rank
  // indexes the voice lines and captions.
  if (rank < 1) return 1;
  return rank > uint32_t(kRankCount) ? kRankCount : int32_t(rank);
}

void RankMovieScreen::LoadLayout(const char* file_name, KeyValueTable* table, const char* caption,
                                 const char* player) {
  TextReader reader;
  reader.Open(file_name);
  while (reader.NextLine()) {
    const std::string keyword = reader.NextToken();
    Widget* made = nullptr;
    switch (FindKeyword(keyword.c_str(), kRankLayoutWords, kRankLayoutKeywordCount)) {
      case kRankLayoutCaption:
        made = LabelShowing(&reader, table, caption);
        break;
      case kRankLayoutPlayerName:
        made = LabelShowing(&reader, table, player);
        break;
      default:
        made = CreateWidgetFromLine(keyword.c_str(), &reader, table);
        break;
    }
    if (made) widgets.AddChild(made);
  }
  reader.Close();
}

void RankMovieScreen::Enter() {
  DisplayLoadPalette(kRankMoviePalette);
  rankIndex = Rank(gMissionList) - 1;
  if (TheSoundManager) TheSoundManager->Load(kRankVoiceLines[rankIndex]);
  KeyValueTable table;
  table.Load(kRankMovieStrings);
  LoadLayout(kRankMovieLayout, &table, LookupText(kRankCaptionKeys[rankIndex], &table),
             ProfileName.text ? ProfileName.text : "");
  WindowedMovieScene::Enter();
}

void RankMovieScreen::Update() {
  // Only this movie's frames count: a movie that did not start shows none.
  if (playing && !voicePlayed && MoviePlayerFramesShown() > kRankVoiceAfterFrame) {
    if (TheSoundManager) TheSoundManager->Play(kRankVoiceLines[rankIndex]);
    voicePlayed = 1;
  }
  WindowedMovieScene::Update();
}

void RankMovieScreen::Draw(Canvas* canvas, const UiRect* clip) {
  const int32_t shown = MoviePlayerFramesShown();
  if (shown >= kRankCaptionFirstFrame && shown < kRankCaptionEndFrame) WindowedMovieScene::Draw(canvas, clip);
}
