// The web-page launch on the headless layer: the settings-file check, the URL
// handler check, the question, the minimised window with paused sounds, the
// probe and the URL handed on; refused URLs are never handed on.
#include <cstdlib>

#include "game/web_launch.h"
#include "platform/runner.h"
#include "platform/web_services.h"
#include "workshop_fixture.h"

namespace {

// Runs the launch against a recording web layer: a test writes a settings file into a scratch
// config folder, sets the headless answers, calls RunWebPageLaunch and then checks what was
// recorded. The evidence is the list of box texts, the opened URLs, the probes, the window's show
// command and the sound calls. Boxes pass through AnswerAndRecord, which notes the text and
// answers with the base fixture's `answer`. `asked` and the headless web state outlive a single
// test, so SetUp clears both, and a test that wants other settings or another URL must set them
// before the launch.
class WebLaunchTest : public WorkshopTest {
 protected:
  static inline std::vector<std::string> asked;
  std::string config;

  // Copies the text before answering, while the box is known to be the overlay. A box without text
  // is recorded as an empty string, so it still counts as one shown.
  static void AnswerAndRecord() {
    auto* box = static_cast<MessageBoxScreen*>(SceneOverlay());
    asked.push_back(box->text.text ? box->text.text : "");
    AnswerBox();
  }
  void SetUp() override {
    config = ScratchPath("config");
    // Set before the base SetUp, so that code reading the config folder from there on finds the
    // scratch one.
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    WorkshopTest::SetUp();
    // Must follow the base SetUp, which installs its own AnswerBox in this hook.
    MessageBoxRunFrame = AnswerAndRecord;
    asked.clear();
    HeadlessResetWebServices();
    PlatformShowWindow(MainWindow(), SW_SHOWNORMAL);
    Settings("");
  }
  void TearDown() override {
    HeadlessResetWebServices();
    PlatformShowWindow(MainWindow(), SW_SHOWNORMAL);
    WorkshopTest::TearDown();
  }
  void Settings(const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(config) / "workshop");
    // Opening the stream truncates the file, so each call replaces the earlier settings instead of
    // adding to them.
    std::ofstream(std::filesystem::path(config) / "workshop/settings.txt") << text;
  }
  // Swaps the whole string table for one that holds just the page's URL. The new table goes back
  // into `strings`, so the base TearDown frees it.
  void SetUrl(const std::string& url) {
    delete strings;
    strings = new KeyValueTable();
    WriteUserText("strings/web_test.str", "web_page_url " + url + "\n");
    strings->Load("web_test.str");
    GlobalStringTable = strings;
  }
  // The launch's own sound calls (the boxes play theirs).
  std::vector<std::string> SoundLines() const {
    std::vector<std::string> out;
    // A match at position 0 is a prefix test, so both a bare "SetMusic" and "SetMusic track03" are
    // kept.
    for (const std::string& line : sound->Lines())
      if (line.rfind("PauseAll", 0) == 0 || line.rfind("ResumeAll", 0) == 0 || line.rfind("SetMusic", 0) == 0)
        out.push_back(line);
    return out;
  }
};

TEST_F(WebLaunchTest, AWrongSettingsValueShowsItsTextAndAsksNothing) {
  Settings("web_page OFF\n");
  EXPECT_FALSE(RunWebPageLaunch(nullptr));
  // The value's text is the sole box, so the settings check comes before the question.
  EXPECT_EQ(asked, std::vector<std::string>{kWebValueText});
  EXPECT_TRUE(HeadlessWeb().openedUrls.empty());
  // The same value in other letters matches.
  Settings("web_page ON\n");
  EXPECT_TRUE(RunWebPageLaunch(nullptr));
}

TEST_F(WebLaunchTest, NoUrlHandlerShowsTheKeyText) {
  HeadlessWeb().handlerPresent = false;
  EXPECT_FALSE(RunWebPageLaunch(nullptr));
  // The question is absent from the list: a missing handler ends the launch before the user is
  // asked.
  EXPECT_EQ(asked, std::vector<std::string>{kWebKeyText});
  EXPECT_TRUE(HeadlessWeb().openedUrls.empty());
}

TEST_F(WebLaunchTest, CancelDoesNothing) {
  answer = kMessageBoxCancel;
  EXPECT_FALSE(RunWebPageLaunch(nullptr));
  EXPECT_EQ(asked, std::vector<std::string>{kWebQuestionText});
  EXPECT_TRUE(HeadlessWeb().openedUrls.empty());
  EXPECT_TRUE(HeadlessWeb().probes.empty());
  EXPECT_TRUE(SoundLines().empty());
  EXPECT_EQ(PlatformWindowShowCommand(), SW_SHOWNORMAL);
}

TEST_F(WebLaunchTest, OkAndReachableHandsOnOneUrlAndStaysMinimised) {
  Settings("web_probe_address 192.0.2.1\n");
  ScreenBase screen("", nullptr);
  // 7 is the length of "track03".
  screen.musicName.AssignText("track03", 7);
  EXPECT_TRUE(RunWebPageLaunch(&screen));
  EXPECT_EQ(asked, std::vector<std::string>{kWebQuestionText});
  EXPECT_EQ(HeadlessWeb().openedUrls, std::vector<std::string>{"https://example.org/"});
  ASSERT_EQ(HeadlessWeb().probes.size(), 1u);
  EXPECT_EQ(HeadlessWeb().probes[0].address, "192.0.2.1");
  EXPECT_EQ(HeadlessWeb().probes[0].port, kWebProbePort);
  EXPECT_EQ(HeadlessWeb().probes[0].timeoutMs, kWebProbeTimeoutMs);
  EXPECT_EQ(PlatformWindowShowCommand(), SW_MINIMIZE);
  // The music is first set to no name between the pause and the resume, then the screen's own
  // track is set again last.
  EXPECT_EQ(SoundLines(), (std::vector<std::string>{"PauseAll", "SetMusic", "ResumeAll", "SetMusic track03"}));
}

TEST_F(WebLaunchTest, NoProbeAddressSkipsTheProbe) {
  // SetUp's empty settings file names no address, and without one the URL is handed on unprobed.
  EXPECT_TRUE(RunWebPageLaunch(nullptr));
  EXPECT_TRUE(HeadlessWeb().probes.empty());
  EXPECT_EQ(HeadlessWeb().openedUrls.size(), 1u);
}

TEST_F(WebLaunchTest, UnreachableRestoresTheWindowAndShowsItsText) {
  Settings("web_probe_address 192.0.2.1\n");
  HeadlessWeb().reachableAnswer = false;
  EXPECT_FALSE(RunWebPageLaunch(nullptr));
  EXPECT_EQ(asked, (std::vector<std::string>{kWebQuestionText, kWebUnreachableText}));
  EXPECT_TRUE(HeadlessWeb().openedUrls.empty());
  // The successful launch leaves the window minimised; a failed probe has to bring it back.
  EXPECT_EQ(PlatformWindowShowCommand(), SW_SHOWNORMAL);
}

TEST_F(WebLaunchTest, RefusedUrlsAreNeverHandedOn) {
  for (const std::string& url : {std::string("file:///etc/passwd"), std::string("javascript:alert(1)"),
                                 std::string("\"https://example.org/\""), std::string("https://example.org/'x"),
                                 std::string("https://exa\x01mple.org/"), std::string("xdg-open https://a"),
                                 std::string("https://example.org/\x7f")}) {
    SCOPED_TRACE(url.substr(0, 40));
    asked.clear();
    SetUrl(url);
    EXPECT_FALSE(RunWebPageLaunch(nullptr));
    EXPECT_TRUE(HeadlessWeb().openedUrls.empty());
    // The URL is judged after the question is accepted, and a refusal shows the same text as a
    // missing handler.
    EXPECT_EQ(asked, (std::vector<std::string>{kWebQuestionText, kWebKeyText}));
  }
  // Blanks and over-long URLs: checked directly, as a table line cannot carry them.
  EXPECT_FALSE(UrlIsLaunchable("https://example.org/a b"));
  EXPECT_FALSE(UrlIsLaunchable(nullptr));
  EXPECT_TRUE(UrlIsLaunchable(("https://example.org/" + std::string(1024 - 20, 'a')).c_str()));
  EXPECT_FALSE(UrlIsLaunchable(("https://example.org/" + std::string(1025 - 20, 'a')).c_str()));
  EXPECT_TRUE(UrlIsLaunchable("http://example.org/?q=1&r=%20"));
}

}  // namespace
