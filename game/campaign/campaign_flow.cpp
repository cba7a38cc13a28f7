// The campaign flow's steps and the films' cue tables.
#include "game/campaign_flow.h"

#include <iterator>

#include "campaign/campaign_tuning.h"
#include "game/mission_map_screen.h"
#include "gui/display_manager.h"
#include "media/sound_manager.h"

namespace {

Scene* NewMissionMap(Surface*) { return new MissionMapScreen(); }

constexpr int32_t kAlways = -1;

// Each row holds the state it waits in, the frame that must be passed, the sound to fade out (0
// for none), the sound to start, whether that loops, and the next state. The third row, for
// example, waits in state 2 and at frame 9 fades sound 2 and starts sound 3. kAlways lets the
// first row fire even at frame 0.
constexpr FilmCue kOpeningCues[] = {
    {0, kAlways, 0, 1, false, 1}, {1, 0, 0, 2, true, 2},  {2, 8, 2, 3, false, 3},
    {3, 9, 0, 4, true, 4},        {4, 17, 4, 5, false, 5}, {5, 21, 0, 6, false, 6},
};

// The opening's cues in reverse.
constexpr FilmCue kClosingCues[] = {
    {0, kAlways, 0, 7, false, 6}, {6, 8, 0, 5, false, 5},  {5, 11, 0, 4, true, 4},
    {4, 20, 4, 3, false, 3},      {3, 21, 0, 2, true, 2},  {2, 28, 2, 1, false, 1},
};

// Sounds are numbered from 1, so 0 must not be passed here; RunCues tests fadeOut for that reason.
const char* CueSound(int32_t n) { return kCampaignCueSounds[n - 1]; }

}  // namespace

Scene* (*CreateMissionMapSlot)(Surface* backdrop) = NewMissionMap;

CampaignFlowScene::CampaignFlowScene(Surface* b) : backdrop(b) {}

int32_t CampaignFlowScene::Kind() const { return kSceneKindCampaignFlow; }

// Runs once for each time this scene takes control: the opening film, then the map, then the
// closing film. The first two come back here, so step is raised before the switch; the last is
// entered without a return.
void CampaignFlowScene::Step() {
  DisplayLoadPalette(kCampaignPalette);
  Scene* next = nullptr;
  if (step == 0) {
    next = new CampaignOpeningFilm(backdrop);
  } else if (step == 1) {
    next = CreateMissionMapSlot ? CreateMissionMapSlot(backdrop) : nullptr;
    // Without a map the closing film ends the flow at once.
    if (!next) step = 2;
  }
  if (step >= 2) {
    SceneGoTo(next ? next : new CampaignClosingFilm(backdrop));
    return;
  }
  ++step;
  SceneGoToAndReturn(next);
}

CampaignFilm::CampaignFilm(const char* file_name, Surface* background, const FilmCue* c, int32_t count)
    : FlicMovieScene(file_name, background), cues(c), cueCount(count) {}

void CampaignFilm::Enter() {
  if (TheSoundManager)
    for (int32_t i = 0; i < cueCount; ++i) TheSoundManager->Load(CueSound(cues[i].sound));
  FlicMovieScene::Enter();
}

void CampaignFilm::Leave() {
  if (TheSoundManager) {
    // The last row's sound is spared the fade and may ring on after the film: sound 6 for the
    // opening, sound 1 for the closing.
    const int32_t last = cues[cueCount - 1].sound;
    for (int32_t i = 0; i < cueCount; ++i)
      if (cues[i].sound != last) TheSoundManager->FadeSound(CueSound(cues[i].sound), 0.0f, kCampaignFadeSeconds);
    TheSoundManager->UnloadIdle();
  }
  FlicMovieScene::Leave();
}

void CampaignFilm::Update() {
  FlicMovieScene::Update();
  RunCues(int32_t(framesDecoded));
}

void CampaignFilm::RunCues(int32_t frame) {
  // Rows stand in the order of their states, so one pass can fire several when frames were
  // skipped: in the opening, state 2 at frame 10 runs the cues after 8 and after 9 and ends in
  // state 4.
  for (int32_t i = 0; i < cueCount; ++i) {
    const FilmCue& cue = cues[i];
    if (cue.state != cueState || frame <= cue.after) continue;
    cueState = cue.next;
    if (!TheSoundManager) continue;
    if (cue.fadeOut) TheSoundManager->FadeSound(CueSound(cue.fadeOut), 0.0f, kCampaignFadeSeconds);
    const char* sound = CueSound(cue.sound);
    if (cue.looping) {
      TheSoundManager->PlayLooping(sound);
      // A fade of no length sets the low starting volume at once; the next one raises it to full.
      TheSoundManager->FadeSound(sound, kCampaignLoopStartVolume, 0.0f);
      TheSoundManager->FadeSound(sound, 1.0f, kCampaignFadeSeconds);
    } else {
      TheSoundManager->Play(sound);
    }
  }
}

CampaignOpeningFilm::CampaignOpeningFilm(Surface* background)
    : CampaignFilm(kCampaignOpeningFilm, background, kOpeningCues, int32_t(std::size(kOpeningCues))) {}

CampaignClosingFilm::CampaignClosingFilm(Surface* background)
    : CampaignFilm(kCampaignClosingFilm, background, kClosingCues, int32_t(std::size(kClosingCues))) {}
