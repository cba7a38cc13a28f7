// The briefing picture sequence with the fake clock's steps given by hand and a
// recording sound manager: the iris's phases and times, the narration and its
// end, frames shown one per update, and the iris drawn only from the picture.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "front_fixture.h"
#include "game/briefing_sequence.h"
#include "gui/display_manager.h"
#include "gui/input_state.h"
#include "media/recording_sound_manager.h"

namespace {

constexpr UiRect kArea{100, 100, 300, 260};
constexpr Point kCentre{200, 180};
constexpr int32_t kBriefingId = 3100;

// Records the messages the root receives.
struct MessageLog : Widget {
  std::vector<std::pair<int32_t, intptr_t>> messages;
  MessageLog() : Widget(UiRect{0, 0, 640, 480}) {}
  bool HandleMessage(WidgetMessage* m) override {
    messages.emplace_back(m->id, m->param);
    return true;
  }
  int Count(int32_t id, intptr_t param) const {
    int n = 0;
    for (const auto& [i, p] : messages) n += i == id && p == param;
    return n;
  }
};

// An 8-bit picture whose rows lie inside a larger block: every pixel around
// the picture (the guard band) holds kGuard, so a read outside shows.
class GuardedPicture : public Surface {
 public:
  static constexpr uint8_t kGuard = 0xEE;
  static constexpr int kBand = 16;
  std::vector<uint8_t> block;
  int32_t blockPitch;
  GuardedPicture(int w, int h, uint8_t colour) : blockPitch(w + 2 * kBand) {
    width = uint16_t(w);
    height = uint16_t(h);
    bytesPerPixel = 1;
    block.assign(size_t(blockPitch) * (h + 2 * kBand), kGuard);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) block[size_t(y + kBand) * blockPitch + x + kBand] = colour;
  }
  void DrawTo(Canvas*, int, int, const UiRect*) override {}
  bool Lock(uint8_t** pixels, int32_t* pitch) override {
    *pixels = block.data() + size_t(kBand) * blockPitch + kBand;
    *pitch = blockPitch;
    return true;
  }
  bool Unlock() override { return true; }
};

class BriefingTest : public FrontTest {
 protected:
  MessageLog log;
  RecordingSoundManager* sounds = nullptr;
  void SetUp() override {
    FrontTest::SetUp();
    ASSERT_TRUE(DisplayInit(DisplaySettings{}));
    sounds = new RecordingSoundManager();
    RootWidget = &log;
  }
  void TearDown() override {
    RootWidget = nullptr;
    delete sounds;
    TheSoundManager = nullptr;
    DisplayShutdown();
    FrontTest::TearDown();
  }
  std::unique_ptr<BriefingSequence> Briefing(const std::string& text) {
    WriteFile("test.brf", text);
    return std::make_unique<BriefingSequence>(kArea, kCentre, "test.brf", kBriefingId);
  }
  // Steps until the phase changes (at most `limit` steps); the steps taken.
  static int StepsUntilPhaseChanges(BriefingSequence* b, float dt, int limit = 1000) {
    const int32_t phase = b->phase;
    int n = 0;
    while (b->phase == phase && n < limit) {
      b->Update(dt);
      ++n;
    }
    return n;
  }
};

TEST_F(BriefingTest, TheFileGivesTheNarrationAndTheFramesInOrder) {
  WriteFile("test.brf",
            "# a briefing\n"
            "narration.wav extra\n"
            "0 first.bmp\n"
            "1.5\n"
            "soon second.bmp\n"
            "2.25 third.bmp\n");
  TextString sound;
  std::vector<BriefingFrame> frames;
  ReadBriefingFile("test.brf", &sound, &frames);
  EXPECT_STREQ(sound.text, "narration.wav");
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].startTime, 0.0f);
  EXPECT_STREQ(frames[0].imageName.text, "first.bmp");
  EXPECT_EQ(frames[1].startTime, 2.25f);
  EXPECT_STREQ(frames[1].imageName.text, "third.bmp");
  EXPECT_EQ(Reported("test.brf(5)"), 1) << ::testing::PrintToString(reports);

  TextString none;
  std::vector<BriefingFrame> no_frames;
  ReadBriefingFile("missing.brf", &none, &no_frames);
  EXPECT_EQ(none.length, 0);
  EXPECT_TRUE(no_frames.empty());
}

TEST_F(BriefingTest, ASoundWithoutFramesOpensAndClosesAnEmptyIrisAndEndsAfterTheNarration) {
  auto b = Briefing("narration.wav\n");
  EXPECT_GT(b->fullRadius, 0);
  EXPECT_EQ(sounds->Names("Load"), std::vector<std::string>{"narration.wav"});
  b->Play();
  b->Update(0.25f);  // starts the narration; its time does not count
  EXPECT_EQ(sounds->Names("PlayFromStart"), std::vector<std::string>{"narration.wav"});
  EXPECT_EQ(b->phaseTime, 0.0f);
  EXPECT_GT(StepsUntilPhaseChanges(b.get(), 0.125f), 1);
  EXPECT_EQ(b->phase, BriefingSequence::kOpen);

  MemorySurface screen(640, 480, 8);
  for (int32_t i = 0; i < screen.pitch * 480; ++i) screen.pixels[i] = 7;
  Canvas canvas{&screen, screen.pixels, screen.pitch};
  b->Draw(&canvas, &kArea);
  for (int32_t i = 0; i < screen.pitch * 480; ++i) ASSERT_EQ(screen.pixels[i], 7);

  for (int i = 0; i < 20; ++i) b->Update(0.5f);  // the iris stays open while the narration plays
  EXPECT_EQ(b->phase, BriefingSequence::kOpen);
  EXPECT_EQ(log.Count(kPlayableStoppedMessage, kBriefingId), 0);

  WidgetMessage ended{kBriefingNarrationEndMessage, 0, nullptr, nullptr};
  ended.Send(b.get());
  EXPECT_EQ(b->phase, BriefingSequence::kClosing);
  ASSERT_EQ(sounds->Names("FadeSound"), std::vector<std::string>{"narration.wav"});
  EXPECT_EQ(sounds->calls.back().b, 1.0f);  // the whole closing
  StepsUntilPhaseChanges(b.get(), 0.125f);
  EXPECT_EQ(b->phase, BriefingSequence::kIdle);
  EXPECT_EQ(log.Count(kPlayableStoppedMessage, kBriefingId), 1);
  b.reset();
  EXPECT_EQ(log.Count(kPlayableStoppedMessage, kBriefingId), 1);
}

TEST_F(BriefingTest, AFirstLineWithoutATokenPlaysNoNarrationAndEndsOnlyByEsc) {
  auto b = Briefing("\"\"\n0 first.bmp\n");
  EXPECT_EQ(b->soundName.length, 0);
  b->Play();
  for (int i = 0; i < 100; ++i) b->Update(0.5f);
  EXPECT_EQ(b->phase, BriefingSequence::kOpen);
  EXPECT_TRUE(sounds->Names("PlayFromStart").empty());
  EXPECT_TRUE(sounds->Names("Load").empty());
  EXPECT_FALSE(b->OnKey(27, 0));
  EXPECT_EQ(b->phase, BriefingSequence::kClosing);
  StepsUntilPhaseChanges(b.get(), 0.125f);
  EXPECT_EQ(log.Count(kPlayableStoppedMessage, kBriefingId), 1);
}

TEST_F(BriefingTest, EscWhileOpeningClosesInTheTimeTheOpeningRan) {
  auto b = Briefing("narration.wav\n");
  b->Play();
  b->Update(0.5f);  // the narration starts
  b->Update(0.25f);
  ASSERT_EQ(b->phase, BriefingSequence::kOpening);
  const int16_t opened = b->radius;
  EXPECT_GT(opened, 0);
  b->OnKey(27, 0);
  EXPECT_EQ(b->phase, BriefingSequence::kClosing);
  EXPECT_EQ(b->phaseTime, 0.75f);
  EXPECT_EQ(sounds->calls.back().call, "FadeSound");
  EXPECT_EQ(sounds->calls.back().b, 0.25f);
  b->OnKey(27, 0);  // closing already: nothing changes
  EXPECT_EQ(b->phaseTime, 0.75f);
  b->Update(0.125f);
  EXPECT_EQ(b->phase, BriefingSequence::kClosing);
  EXPECT_LT(b->radius, opened);
  b->Update(0.125f);
  EXPECT_EQ(b->phase, BriefingSequence::kIdle);
  EXPECT_EQ(log.Count(kPlayableStoppedMessage, kBriefingId), 1);
}

TEST_F(BriefingTest, OverdueFramesAreShownOnePerUpdate) {
  auto b = Briefing("narration.wav\n0 a.bmp\n0.5 b.bmp\n0.75 c.bmp\n5 d.bmp\n");
  b->Play();
  EXPECT_EQ(b->nextFrame, 1u);  // the first at once
  b->Update(0.125f);            // the narration starts; no time passes
  EXPECT_EQ(b->nextFrame, 1u);
  b->Update(2.0f);  // b and c are both due
  EXPECT_EQ(b->nextFrame, 2u);
  b->Update(0.0f);
  EXPECT_EQ(b->nextFrame, 3u);
  b->Update(0.0f);
  EXPECT_EQ(b->nextFrame, 3u);
}

TEST_F(BriefingTest, DestroyedWhileOpeningItPostsItsEndOnce) {
  auto b = Briefing("narration.wav\n");
  b->Play();
  b->Update(0.0f);
  b->Update(0.25f);
  b.reset();
  EXPECT_EQ(log.Count(kPlayableStoppedMessage, kBriefingId), 1);
  EXPECT_EQ(sounds->Names("Stop"), std::vector<std::string>{"narration.wav"});
}

// The iris at full size over a picture far smaller than the area: only the
// picture's pixels inside the circle are drawn, nothing of the guard band.
TEST_F(BriefingTest, APictureSmallerThanTheAreaIsNeverReadOutside) {
  auto b = Briefing("narration.wav\n");
  b->Play();
  MemorySurface screen(640, 480, 8);
  for (int32_t i = 0; i < screen.pitch * 480; ++i) screen.pixels[i] = 7;
  Canvas canvas{&screen, screen.pixels, screen.pitch};
  auto* picture = new GuardedPicture(120, 90, 5);
  b->image = picture;
  b->phase = BriefingSequence::kOpening;
  b->radius = b->fullRadius;
  b->Draw(&canvas, &kArea);
  int drawn = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const uint8_t p = screen.pixels[y * screen.pitch + x];
      ASSERT_NE(p, GuardedPicture::kGuard) << x << "," << y;
      if (p == 5) {
        ++drawn;
        ASSERT_TRUE(x >= kArea.left && x < kArea.left + 120 && y >= kArea.top && y < kArea.top + 90) << x << "," << y;
      }
    }
  EXPECT_GT(drawn, 80 * 60);

  // An exact block (the sanitizers see any read past it), a closing iris, a
  // clip across the centre.
  auto* exact = new MemorySurface(24, 10, 8);
  for (int32_t i = 0; i < exact->pitch * 10; ++i) exact->pixels[i] = 9;
  delete b->image;
  b->image = exact;
  b->phase = BriefingSequence::kClosing;
  const UiRect half{150, 120, 260, 250};
  b->Draw(&canvas, &half);
  b->radius = 30;
  b->Draw(&canvas, &kArea);
}

}  // namespace
