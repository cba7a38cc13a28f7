// The open constants of the campaign's screens and movies and of the design file panel:
// file names and rates chosen for this system where the design leaves them free.
#pragma once
#include <cstdint>

// Campaign results: the remarks and films the progress rules choose.
inline constexpr const char* kLevelRemark = "remark_level.wav";
inline constexpr const char* kCompletionRemark = "remark_complete.wav";
inline constexpr const char* kMilestoneRemarks[4] = {"remark_milestone1.wav", "remark_milestone2.wav",
                                                     "remark_milestone3.wav", "remark_milestone4.wav"};
inline constexpr const char* kMilestoneFilms[4] = {"milestone1.flc", "milestone2.flc", nullptr, "milestone4.flc"};

// Design file panel.
constexpr float kDesignPanelSlideSpeed = 1200.0f;      // pixels per second
constexpr float kDesignPanelSlideStartVolume = 0.05f;
constexpr float kDesignPanelEscSlideTime = 10.0f;      // seconds: ends any slide at the next update
inline constexpr const char* kDesignPanelDefinition = "designs";
inline constexpr const char* kDesignPanelBox = "designs_box";
inline constexpr const char* kDesignPanelSlideSound = "whoosh_loop.wav";
inline constexpr const char* kDesignPanelModeSound = "ui_open.wav";
inline constexpr const char* kDesignPanelLoadLoopSound = "hum_loop.wav";
inline constexpr const char* kDesignPanelSaveSound = "ui_press.wav";
constexpr int16_t kDesignPanelHintRect[4] = {560, 400, 632, 472};

// Briefing picture sequence: the iris opens and closes in kIrisSeconds; radii
// lose kIrisRoundingOffset before their integer part is taken; the edge rows
// step in by the jitter table, row by row.
constexpr float kIrisSeconds = 1.0f;
constexpr float kIrisRoundingOffset = 0.5f;
constexpr int32_t kIrisJitter[4] = {0, 2, 1, 3};

// Mission map: the typed description's reveal and its looping typing sound.
constexpr float kTypingSeconds = 5.0f;
inline constexpr const char* kTypingSound = "typing_loop.wav";
inline constexpr const char* kMapDefinition = "mission_map";
inline constexpr const char* kClosingBriefing = "closing.brf";
inline constexpr const char* kMarkerFont = "marker";
inline constexpr const char* kMarkerPressSound = "marker_press.wav";
// By state and level: level images 0..3, a first win pending, bonus won, gate won, final.
inline constexpr const char* kMarkerLevelImages[4] = {"marker_level0.bmp", "marker_level1.bmp", "marker_level2.bmp",
                                                      "marker_level3.bmp"};
inline constexpr const char* kMarkerPendingImage = "marker_pending.bmp";
inline constexpr const char* kMarkerBonusImage = "marker_bonus.bmp";
inline constexpr const char* kMarkerGateImage = "marker_gate.bmp";
inline constexpr const char* kMarkerFinalImage = "marker_final.bmp";
constexpr int16_t kMarkerSize = 40;
constexpr int16_t kMarkerTitleDrop = 6;    // the title's baseline below the marker's last line
constexpr int16_t kMarkerShadowOffset = 2;
constexpr float kRingRate = 500.0f;
constexpr uint8_t kRingColour = 83;

// Mission result screen.
inline constexpr const char* kResultsDefinition = "results";
inline constexpr const char* kResultsRetryBox = "results_box";
inline constexpr const char* kResultsRetryKey = "retry";
inline constexpr const char* kResultsSuccessKey = "success";
inline constexpr const char* kResultsFailureKey = "failure";
inline constexpr const char* kResultsPictures[6] = {nullptr,          "result_level1.bmp", "result_level2.bmp",
                                                    "result_level3.bmp", "result_bonus.bmp",  "result_gate.bmp"};
inline constexpr const char* kResultsLevelTexts[4] = {"level_text0", "level_text1", "level_text2", "level_text3"};
inline constexpr const char* kResultsMetMark = "mark_met.bmp";
inline constexpr const char* kResultsNotMetMark = "mark_not_met.bmp";
inline constexpr const char* kResultsRevealSound = "reveal_tick.wav";
inline constexpr const char* kResultsDefaultPalette = "gui.cmp";
inline constexpr const char* kResultsObjectiveFont = "ui";
inline constexpr const char* kResultsHeadingFont = "title";
inline constexpr const char* kResultsHeadingStyle = "BL";
inline constexpr const char* kResultsRewardFont = "ui";
inline constexpr const char* kResultsRewardStyle = "BL";
inline constexpr const char* kResultsLevelFont = "ui";
inline constexpr const char* kResultsLevelStyle = "BL";
constexpr uint8_t kResultsTextColour = 20;
constexpr float kResultsBlinkPeriod = 0.5f;   // seconds per heading toggle
constexpr float kResultsRowDelayStep = 0.6f;  // seconds between objective rows
constexpr float kResultsTextDelay = 1.8f;
constexpr float kResultsMarkDelay = 1.0f;
constexpr float kResultsRevealSeconds = 0.25f;
constexpr int16_t kResultsRowStep = 30;

// Campaign flow: its palette, the two films and their seven cue sounds.
inline constexpr const char* kCampaignPalette = "campaign.cmp";
inline constexpr const char* kCampaignOpeningFilm = "campaign_open.flc";
inline constexpr const char* kCampaignClosingFilm = "campaign_close.flc";
inline constexpr const char* kCampaignCueSounds[7] = {"cue_s1.wav", "cue_s2.wav", "cue_s3.wav", "cue_s4.wav",
                                                      "cue_s5.wav", "cue_s6.wav", "cue_s7.wav"};
constexpr float kCampaignLoopStartVolume = 0.1f;
constexpr float kCampaignFadeSeconds = 0.1f;

// Rank movie: its movie, palette, layout and text table, the layout's two
// keywords, and per rank (1..3) a voice line and a caption key.
inline constexpr const char* kRankMovie = "rank.cmv";
inline constexpr const char* kRankMoviePalette = "rank.cmp";
inline constexpr const char* kRankMovieLayout = "rank_movie.scr";
inline constexpr const char* kRankMovieStrings = "rank_movie.str";
inline constexpr const char* kRankCaptionKeyword = "rank_caption";
inline constexpr const char* kRankPlayerNameKeyword = "player_name";
constexpr int32_t kRankCount = 3;
inline constexpr const char* kRankVoiceLines[kRankCount] = {"rank_voice1.wav", "rank_voice2.wav", "rank_voice3.wav"};
inline constexpr const char* kRankCaptionKeys[kRankCount] = {"rank_caption1", "rank_caption2", "rank_caption3"};

// Outcome movies: per row the frames over which the design's picture slides
// and the movie; their palette; the panel the picture is taken from (left,
// top, right, bottom), the design view's heading, and the offset the slide's
// top gains before it is rounded down.
struct OutcomeMovieRow {
  int32_t startFrame;
  int32_t endFrame;
  const char* movie;
};
constexpr int32_t kOutcomeMovieCount = 4;
inline constexpr OutcomeMovieRow kOutcomeMovies[kOutcomeMovieCount] = {
    {25, 125, "outcome1.cmv"}, {20, 110, "outcome2.cmv"}, {30, 130, "outcome3.cmv"}, {15, 100, "outcome4.cmv"}};
inline constexpr const char* kOutcomePalette = "outcome.cmp";
constexpr int16_t kOutcomePanelRect[4] = {235, 203, 384, 337};
constexpr int32_t kOutcomeDesignHeading = 135;
constexpr double kOutcomeSlideRounding = 0.5;
