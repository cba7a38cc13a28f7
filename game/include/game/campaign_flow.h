// The campaign's hub: navigation 102 starts a flow that plays the opening
// film, shows the mission map and plays the closing film, one step each time
// it becomes the current scene again. The films start sound cues when given
// frames have been decoded; the last cue's sound plays on into the next scene.
#pragma once
#include <cstdint>

#include "gui/scene.h"
#include "media/movie_scene.h"

class Surface;

// The scene kinds of the campaign's hub, asked by the screens that pop them.
inline constexpr int32_t kSceneKindMissionMap = 102;
inline constexpr int32_t kSceneKindCampaignFlow = 1020;

// The mission map (a new MissionMapScreen); null when it cannot be made.
extern Scene* (*CreateMissionMapSlot)(Surface* backdrop);

class CampaignFlowScene : public Scene {
 public:
  Surface* backdrop;  // not owned: the darkened screen that was left
  int32_t step = 0;   // 0 opening film, 1 mission map, 2 closing film

  explicit CampaignFlowScene(Surface* backdrop);
  int32_t Kind() const override;
  void Enter() override { Step(); }
  // Makes the scene of the current step; the flow comes back after the film
  // and the map, and ends with the closing film.
  void Step();
  // The next entry plays the opening film again.
  void Restart() { step = 0; }
};

// One row of a film's cue table: in `state`, once the last decoded frame is
// above `after`, fade out `fadeOut` (when named), then play `sound` (looping
// from a low volume when `looping`), and go to `next`.
struct FilmCue {
  int32_t state;
  int32_t after;
  int32_t fadeOut;  // 1..7, 0 none
  int32_t sound;    // 1..7
  bool looping;
  int32_t next;
};

class CampaignFilm : public FlicMovieScene {
 public:
  int32_t cueState = 0;
  const FilmCue* cues;
  int32_t cueCount;

  CampaignFilm(const char* file_name, Surface* background, const FilmCue* cues, int32_t cue_count);
  // Preloads the film's sounds.
  void Enter() override;
  // Fades out every sound of the film but the last cue's.
  void Leave() override;
  void Update() override;
  // Fires every cue due at `frame`, in table order.
  void RunCues(int32_t frame);
};

class CampaignOpeningFilm : public CampaignFilm {
 public:
  explicit CampaignOpeningFilm(Surface* background);
};

class CampaignClosingFilm : public CampaignFilm {
 public:
  explicit CampaignClosingFilm(Surface* background);
};
