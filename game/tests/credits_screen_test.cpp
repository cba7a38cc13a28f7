// The credits: the fonts and layouts of credit lines, the scroll that drops
// lines and leaves at the end, Esc, and the music fading half way.
#include <cstring>
#include <string>

#include "game/credits_screen.h"
#include "workshop_fixture.h"

namespace {

// The scene the credits go back to.
struct Below : Scene {
  void Enter() override {}
};

class CreditsScreenTest : public WorkshopTest {
 protected:
  CreditsScreen* screen = nullptr;
  Below* below = nullptr;
  // The credits above a plain scene, entered.
  void Open(const std::string& definition) {
    Definition("credits", definition);
    below = new Below();
    ScenePush(below);
    screen = new CreditsScreen();
    Show(screen);
    ASSERT_EQ(SceneCurrent(), screen);
  }
  // The lines of the definition used below: fonts of different heights.
  static std::string Lines(const std::string& text_line, const std::string& lines) {
    return "font_s title\nfont_n ui\nfont block\n" + text_line + "\n" + lines;
  }
};

struct Pixels {
  MemorySurface surface{640, 480, 8};
  Canvas canvas{&surface, surface.pixels, surface.pitch};
  bool operator==(const Pixels& o) const {
    return std::memcmp(surface.pixels, o.surface.pixels, size_t(surface.pitch) * 480) == 0;
  }
  bool Blank() const {
    for (int32_t i = 0; i < surface.pitch * 480; ++i)
      if (surface.pixels[i]) return false;
    return true;
  }
};

TEST_F(CreditsScreenTest, LinesTakeTheirFontAndLayout) {
  Open(Lines("text 100 100 500 400 1 20", "N!Centred\nS/Left/Right\nS/Alone\nNx gap\n"));
  ASSERT_EQ(screen->lines.size(), 4u);
  const UiRect r = screen->textRect;
  const Font& title = *screen->sFont;
  const Font& ui = *screen->nFont;
  ASSERT_FALSE(title.Empty());
  ASSERT_FALSE(ui.Empty());
  ASSERT_NE(title.LineHeight(), ui.LineHeight());
  EXPECT_EQ(screen->LineFont(screen->lines[0]), &ui);
  EXPECT_EQ(screen->LineFont(screen->lines[1]), &title);
  EXPECT_EQ(screen->LineHeight(screen->lines[3]), ui.LineHeight());

  const int32_t y = 200, centre = 300;
  {  // N and !: centred in the N font.
    Pixels got, want;
    screen->DrawLine(&got.canvas, screen->lines[0], y, &r);
    const UiRect box{r.left, int16_t(y), r.right, int16_t(y + ui.LineHeight())};
    DrawTextWrappedCentred(&want.canvas, ui, &box, "Centred", 1, &r);
    EXPECT_FALSE(got.Blank());
    EXPECT_TRUE(got == want);
  }
  {  // S and /: split around the centre, 10 pixels each side.
    Pixels got, want;
    screen->DrawLine(&got.canvas, screen->lines[1], y, &r);
    const UiRect left{r.left, int16_t(y), int16_t(centre - 10), int16_t(y + title.LineHeight())};
    const UiRect right{int16_t(centre + 10), int16_t(y), r.right, int16_t(y + title.LineHeight())};
    DrawTextAligned(&want.canvas, title, &left, "Left", 1, &r, 2);
    DrawTextAligned(&want.canvas, title, &right, "Right", 1, &r, 0);
    EXPECT_TRUE(got == want);
  }
  {  // A single '/': the rest is the first piece.
    Pixels got, want;
    screen->DrawLine(&got.canvas, screen->lines[2], y, &r);
    const UiRect left{r.left, int16_t(y), int16_t(centre - 10), int16_t(y + title.LineHeight())};
    DrawTextAligned(&want.canvas, title, &left, "Alone", 1, &r, 2);
    EXPECT_FALSE(got.Blank());
    EXPECT_TRUE(got == want);
  }
  {  // Another layout character: nothing drawn.
    Pixels got;
    screen->DrawLine(&got.canvas, screen->lines[3], y, &r);
    EXPECT_TRUE(got.Blank());
  }
}

TEST_F(CreditsScreenTest, TheScrollDropsLinesFadesTheMusicAndLeavesAtTheEnd) {
  // 100 pixels a second in a rect 300 high: three lines of the block font.
  Open(Lines("text 0 100 640 400 1 100", "Nx one\nNx two\nNx three\n"));
  const int32_t h = screen->LineHeight(screen->lines[0]);
  ASSERT_GT(h, 0);
  EXPECT_EQ(screen->firstY, 400);
  screen->Update(1.0f);  // 100 pixels up, less the rounding
  EXPECT_EQ(screen->firstY, 400 - 99);
  sound->calls.clear();
  screen->Update(1.0f);  // the first line past the middle (250)
  Pixels p;
  screen->Paint(&p.canvas, nullptr);
  ASSERT_EQ(sound->Names("FadeMusic").size(), 1u);
  EXPECT_FLOAT_EQ(sound->calls.back().a, 0.0f);
  EXPECT_NEAR(sound->calls.back().b, float(screen->firstY - 100) / 100.0f - 1.0f, 1e-4);  // reaches the top
  EXPECT_GT(sound->calls.back().b, 0.0f);
  screen->Paint(&p.canvas, nullptr);
  EXPECT_EQ(sound->Names("FadeMusic").size(), 1u);  // once
  // The first line goes once it is wholly above the top; the next follows.
  // Scrolled 301 + h: the first line's bottom is one pixel above the top.
  screen->Update(float(302 + h) / 100.0f - 2.0f);
  EXPECT_EQ(screen->firstVisible, 1u);
  EXPECT_EQ(screen->firstY, 100 - 1);
  SceneManagerTick();
  EXPECT_EQ(SceneCurrent(), screen);
  screen->Update(float(2 * h) / 100.0f);
  EXPECT_EQ(screen->firstVisible, 3u);
  SceneManagerTick();
  EXPECT_EQ(SceneCurrent(), below);
}

TEST_F(CreditsScreenTest, EscLeavesAtOnceAndEnterStartsTheCreditsMusic) {
  Open(Lines("text 0 100 640 400 1 10", "N!line\n"));
  EXPECT_EQ(sound->Names("SetMusic").back(), "track04.wav");
  EXPECT_EQ(CurrentCursorShape(), 0);
  EXPECT_FALSE(screen->OnKey(27, 1));
  SceneManagerTick();
  EXPECT_EQ(SceneCurrent(), below);
}

}  // namespace
