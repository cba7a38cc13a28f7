// The options and profile screen over its built pages in a scratch user
// folder: profiles made, refused, replaced, chosen and deleted through the
// pages' buttons and messages; the settings reaching the display, the sound
// manager and the music; films, credits and the introduction coming back;
// quitting; the flow scene in front of it; the campaign state of a new player.
#include <filesystem>
#include <string>
#include <vector>

#include "game/credits_screen.h"
#include "game/front_screen_slots.h"
#include "game/missions.h"
#include "game/movie_screens.h"
#include "game/options_screen.h"
#include "game/profile.h"
#include "game/setup_screen.h"
#include "game/startup_sequence.h"
#include "game/text_crawl.h"
#include "engine/music.h"
#include "gui/buttons.h"
#include "gui/list_box.h"
#include "gui/text_entry.h"
#include "gui/value_controls.h"
#include "gui/widget_wrapper.h"
#include "media/movie_scene.h"
#include "platform/file_kinds.h"
#include "platform/string_list.h"
#include "workshop_fixture.h"

namespace {

// Drives the options screen as a player would and checks what it leaves behind in the globals, in
// the files under the profiles folder and in the scene stack. The fixture pushes an empty scene
// first and the screen over it, so a screen that ends uncovers a scene the test can recognise.
// Messages reach the screen through real clicks or by direct sending, and a message box met on the
// way is answered by a hook that also records its text. Scene and page changes are settled by
// SceneManagerTick, so most checks on the current scene come after a tick.
struct Below : Scene {
  int entered = 0;
  void Enter() override { ++entered; }
};

// Notes its deletion; a press sends its message and notes whether it was
// deleted before that call came back.
struct Probe : Widget {
  // A flag owned by the test. The destructor writes through it, so the flag has to outlive the
  // probe, while the test can still read it once the probe is gone.
  bool* deleted;
  // Stays 0 for a probe that only watches its own deletion; set to a page message, it makes a
  // press on the probe change the page.
  int32_t id = 0;
  bool deletedDuringCall = false;
  explicit Probe(bool* flag) : Widget(UiRect{0, 0, 8, 8}), deleted(flag) {}
  ~Probe() override { *deleted = true; }
  bool OnMouseDown(int16_t, int16_t) override {
    WidgetMessage m{id, 0, nullptr, nullptr};
    m.Send();
    deletedDuringCall = *deleted;
    return true;
  }
};

// The fixture for these tests. Answer runs as a hook without a test object, so what it records and
// what it replies with are static and have to be cleared between tests.
class OptionsTest : public WorkshopTest {
 protected:
  static inline std::vector<std::string> asked;
  static inline std::vector<int32_t> answers;  // taken in turn; then `answer`
  OptionsScreen* screen = nullptr;
  Below* below = nullptr;

  // One frame of the box's modal loop, as the platform runs it, then the answer.
  static void Answer() {
    // The tick comes first because it is part of what is tested: a page change that asks something
    // has frames running, and deletions falling due, while its own handler is still on the stack.
    SceneManagerTick();
    auto* box = dynamic_cast<MessageBoxScreen*>(SceneOverlay());
    asked.push_back(box && box->text.text ? box->text.text : "");
    // Queued answers go first, one for each box; with the queue empty every box gets `answer`, so
    // a test with a single kind of reply needs to set only that.
    int32_t a = answer;
    if (!answers.empty()) {
      a = answers.front();
      answers.erase(answers.begin());
    }
    WidgetMessage m{a, 0, nullptr, nullptr};
    box->HandleMessage(&m);
  }

  // The hook is installed after the base set-up, and the static lists are emptied because they
  // outlast a single test. The profiles folder is removed before the path is built, so each test
  // starts with no profile, and the missions are loaded before ResetToNewProfile, which resets
  // their records and picks the first campaign one.
  void SetUp() override {
    WorkshopTest::SetUp();
    MessageBoxRunFrame = Answer;
    asked.clear();
    answers.clear();
    FrontInstallScreenSlots();
    std::filesystem::remove_all(Profiles());
    ASSERT_TRUE(BuildDataFolderPath());
    ASSERT_GT(MissionListLoad(nullptr), 0);
    ResetToNewProfile();
    BrightnessSetting = 0;
    SubtitlesSetting = 0;
  }
  // The scenes go first, while the missions and the profile strings they may use still exist. The
  // settings are globals that a test or a loaded profile may have changed, so they return to fixed
  // values: 0 for brightness and subtitles, 100 for screen size and volumes, and 1.0 for the
  // music's own master volume.
  void TearDown() override {
    SceneManagerShutdown();
    MissionListFree();
    ProfileName.Release();
    ProfileFolderPath.Release();
    gDesign.name.Release();
    BrightnessSetting = 0;
    ScreenSizeSetting = 100;
    MusicVolumeSetting = SoundVolumeSetting = 100;
    SubtitlesSetting = 0;
    music_set_master_volume(1.0f);
    WorkshopTest::TearDown();
  }

  std::filesystem::path Profiles() const { return std::filesystem::path(user) / "profiles"; }
  // Escape, as a player skips the film playing.
  static void SkipFilm() {
    // The hook's result is not looked at. The film does not give way at once; callers tick
    // afterwards to reach the next scene.
    int32_t result = 0;
    MovieEscapeHook(nullptr, WM_KEYDOWN, VK_ESCAPE, 0, &result);
  }
  // A saved profile of that name with the given progress, made current.
  static void MakeProfile(const char* name, uint32_t progress = 0) {
    // The flags are set before the profile is created so that they are in the file it writes. The
    // name and the flags stay current afterwards, so of several profiles made in a row the last is
    // the one in use.
    ProgressFlags = progress;
    ASSERT_TRUE(CreateProfile(name));
  }
  // Reads in binary so that two readings can be compared byte for byte. A file that cannot be
  // opened gives an empty string.
  static std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Pushes two scenes and keeps plain pointers to them; the scene manager deletes them, not the
  // test. A second call overwrites both pointers, so later checks speak of the newest pair.
  void Open(int32_t page) {
    below = new Below();
    ScenePush(below);
    screen = new OptionsScreen(page);
    Show(screen);
    ASSERT_EQ(SceneCurrent(), static_cast<Scene*>(screen));
  }
  // Compares addresses only and reads nothing from the screen, so it can be asked after the screen
  // has ended.
  bool Showing() const { return SceneCurrent() == static_cast<Scene*>(screen); }
  // A click in the middle of the button that sends `id`, then the frame's end.
  bool Click(int32_t id) {
    // A page without the button gives false and no click, so ASSERT_TRUE around a click also
    // proves that the button is on the page.
    PushButton* b = Button(id);
    if (!b) return false;
    const int16_t x = int16_t((b->rect.left + b->rect.right) / 2), y = int16_t((b->rect.top + b->rect.bottom) / 2);
    Press(x, y);
    Release(x, y);
    // Without this tick a page's replaced widgets would still be waiting for deletion, and a
    // screen told to end would still be the current scene.
    SceneManagerTick();
    return true;
  }
  // Looks through the page's direct children and gives the first push button with that message, or
  // null; tests use the null to prove that a page does not offer something.
  PushButton* Button(int32_t id) {
    for (Widget* w : screen->children.children)
      if (auto* b = dynamic_cast<PushButton*>(w); b && b->messageId == id) return b;
    return nullptr;
  }
  // Copies the names, so the result stays valid when the list is rebuilt. Pages without a profile
  // list give an empty vector.
  std::vector<std::string> Listed() const {
    std::vector<std::string> out;
    if (screen->profileList)
      for (const ListBoxItem& item : screen->profileList->items) out.push_back(item.key.text);
    return out;
  }
  // Does what a click on a list row would: marks the item, then sends the select message with the
  // item's own text. The name has to be in the list, because the item selected is read straight
  // after the search.
  void Select(const char* name) {
    ASSERT_NE(screen->profileList, nullptr);
    for (ListBoxItem& item : screen->profileList->items)
      if (std::string(item.key.text) == name) screen->profileList->selected = &item;
    Send(kMsgOptionsSelect, reinterpret_cast<intptr_t>(screen->profileList->selected->key.text));
  }
  void Type(const char* text) {
    // The base class is named because this function hides the one there that takes a single
    // character.
    for (const char* c = text; *c; ++c) ScreenTest::Type(*c);
  }
};

TEST_F(OptionsTest, PageChangesByClicksLeaveTheOldWidgetsAliveUntilTheFrameEnds) {
  Open(kOptionsMainPage);
  bool deleted = false;
  auto* probe = new Probe(&deleted);
  // The probe stands for any widget of the page being left. It has to drop out of the children at
  // the page change, yet be deleted only by the tick.
  screen->children.AddChild(probe);
  PushButton* profiles = Button(kMsgOptionsProfilesPage);
  ASSERT_NE(profiles, nullptr);
  const int16_t x = int16_t(profiles->rect.left + 5), y = int16_t(profiles->rect.top + 5);
  // Press and release are sent by hand here because Click ends with a tick, which would hide the
  // moment between the page change and the deletion.
  Press(x, y);
  Release(x, y);
  EXPECT_EQ(screen->currentPage, kOptionsProfilesPage);
  for (Widget* w : screen->children.children) EXPECT_NE(w, probe);
  EXPECT_FALSE(deleted);
  SceneManagerTick();
  EXPECT_TRUE(deleted);
  // Round the pages by their buttons; without a profile the list page sends
  // the player on to the new profile's page.
  const struct {
    // The rows depend on their order, since each button has to be on the page the row before led
    // to. The third one asks for the list page but expects the new profile's page, and it accounts
    // for the single box checked after the loop.
    int32_t button, page;
  } clicks[] = {{kMsgOptionsNewProfilePage, kOptionsNewProfilePage}, {kMsgOptionsProfilesPage, kOptionsProfilesPage},
                {kMsgOptionsChoosePage, kOptionsNewProfilePage},     {kMsgOptionsProfilesPage, kOptionsProfilesPage},
                {kMsgOptionsMainPage, kOptionsMainPage},             {kMsgOptionsSettingsPage, kOptionsSettingsPage},
                {kMsgOptionsMainPage, kOptionsMainPage}};
  for (const auto& c : clicks) {
    ASSERT_TRUE(Click(c.button)) << c.button;
    EXPECT_EQ(screen->currentPage, c.page) << c.button;
    EXPECT_FALSE(screen->children.children.empty());
  }
  EXPECT_EQ(asked, (std::vector<std::string>{"options_no_profiles"}));
  EXPECT_TRUE(Showing());
  // A page change whose box runs frames while the pressed widget's call is
  // still on the stack: the widget outlives the call.
  ASSERT_TRUE(Click(kMsgOptionsProfilesPage));
  deleted = false;
  probe = new Probe(&deleted);
  // With no profile this message opens a box, whose frame ticks the scene manager before the
  // probe's own call returns. The press at 2,2 falls inside the probe's 8 by 8 rectangle.
  probe->id = kMsgOptionsChoosePage;
  screen->children.children.push_front(probe);
  asked.clear();
  Press(2, 2);
  EXPECT_EQ(asked, (std::vector<std::string>{"options_no_profiles"}));
  EXPECT_FALSE(probe->deletedDuringCall);
  EXPECT_FALSE(deleted);
  // Only now that the press has come back may a tick delete the probe; the checks above still read
  // its fields.
  Release(2, 2);
  SceneManagerTick();
  EXPECT_TRUE(deleted);
}

TEST_F(OptionsTest, TheFirstProfileIsStoredTrimmedAndEndsTheScreen) {
  Open(kOptionsNewProfilePage);
  // The set-up removed all profiles, so the screen counts this one as the first. That decides
  // where a successful create leads: back to the scene below, where a later profile goes on to the
  // setup flow.
  ASSERT_EQ(screen->firstProfile, 1);
  ASSERT_NE(screen->nameEntry, nullptr);
  EXPECT_EQ(FocusWidget, static_cast<Widget*>(screen->nameEntry));
  // The blanks at both ends have to go while the one inside stays, in the current name as well as
  // in the folder's.
  Type("  Ada Lovelace  ");
  ASSERT_TRUE(Click(kMsgOptionsCreate));
  EXPECT_TRUE(asked.empty());
  EXPECT_STREQ(ProfileName.text, "Ada Lovelace");
  EXPECT_TRUE(std::filesystem::is_directory(Profiles() / "Ada Lovelace"));
  EXPECT_EQ(sound->Names("SetMusic").back(), "menu.wav");
  SceneManagerTick();
  EXPECT_FALSE(Showing());
  EXPECT_EQ(SceneCurrent(), static_cast<Scene*>(below));
}

TEST_F(OptionsTest, UnusableNamesAreRefusedBeforeAnythingChanges) {
  MakeProfile("Keep", 0x3);
  // Added after Keep was saved, so the part is in memory but not in the file. A reset would drop
  // it from the design, and a save would put it into the file; the checks below catch both.
  gDesign.list.Append(FindPartType("hull_scout")->CreatePart());
  const std::string kept = Slurp(Profiles() / "Keep" / "keep.prf");
  Open(kOptionsNewProfilePage);
  // Empty and blank names, names that are or contain a path step, and names with a separator or a
  // drive colon. They are put straight into typedName, so the refusal tested is that of the create
  // message and not of the entry field.
  for (const char* name : {"", "   ", "../x", "..", ".", "a/b", "c:d"}) {
    asked.clear();
    screen->typedName.AssignCStr(name);
    Send(kMsgOptionsCreate);
    EXPECT_EQ(asked, (std::vector<std::string>{"options_name_needed"})) << name;
    EXPECT_STREQ(ProfileName.text, "Keep") << name;
    EXPECT_EQ(ProgressFlags, 0x3u) << name;
    EXPECT_EQ(gDesign.list.Count(), 1) << name;
    EXPECT_TRUE(screen->children.enabled);
  }
  EXPECT_EQ(FocusWidget, static_cast<Widget*>(screen->nameEntry));
  std::vector<std::string> folders;
  for (const auto& e : std::filesystem::directory_iterator(Profiles())) folders.push_back(e.path().filename());
  EXPECT_EQ(folders, (std::vector<std::string>{"Keep"}));
  // Where "../x" would have landed: profiles/../x is x in the user folder.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(user) / "x"));
  EXPECT_EQ(Slurp(Profiles() / "Keep" / "keep.prf"), kept);
  EXPECT_TRUE(Showing());
}

TEST_F(OptionsTest, AnExistingNameAsksAndALaterProfileStartsTheSetupFlow) {
  MakeProfile("Bob", 0x7);
  Open(kOptionsNewProfilePage);
  ASSERT_EQ(screen->firstProfile, 0);
  // Differs from the stored name only in case and still counts as the same profile. The cancelled
  // question has to leave Bob's name and progress as they were.
  screen->typedName.AssignCStr("bob");
  answer = kMessageBoxCancel;
  Send(kMsgOptionsCreate);
  EXPECT_EQ(asked, (std::vector<std::string>{"options_replace_profile"}));
  EXPECT_EQ(ProgressFlags, 0x7u);
  EXPECT_STREQ(ProfileName.text, "Bob");
  answer = kMessageBoxOk;
  screen->typedName.AssignCStr("Bob");
  Send(kMsgOptionsCreate);
  // 0x7 before and 0 now shows that agreeing replaced the profile and did not just reopen the old
  // one.
  EXPECT_EQ(ProgressFlags, 0u);  // made afresh
  EXPECT_STREQ(ProfileName.text, "Bob");
  SceneManagerTick();
  EXPECT_NE(dynamic_cast<SetupFlowScene*>(SceneCurrent()), nullptr);
}

TEST_F(OptionsTest, ANameTypedIntoTheFieldIsNoTypedCommand) {
  MakeProfile("Progress", 0x0);
  Open(kOptionsNewProfilePage);
  ASSERT_EQ(FocusWidget, static_cast<Widget*>(screen->nameEntry));
  answer = kMessageBoxCancel;
  // The return at the end creates, as the button does. That the replace question comes up shows
  // the letters reached the field, since "progress" matches the stored Progress apart from case;
  // the flags still at 0 show that they did nothing else.
  Type("progress\r");
  EXPECT_EQ(asked, (std::vector<std::string>{"options_replace_profile"}));
  EXPECT_EQ(ProgressFlags, 0u);
  EXPECT_STREQ(ProfileName.text, "Progress");
}

TEST_F(OptionsTest, AFailedCreateShowsABoxAndLeavesNoCurrentProfile) {
  MakeProfile("Old", 0x1);
  // A plain file where the new folder would go.
  std::ofstream(Profiles() / "New") << "in the way";
  Open(kOptionsNewProfilePage);
  screen->typedName.AssignCStr("New");
  Send(kMsgOptionsCreate);
  EXPECT_EQ(asked, (std::vector<std::string>{"options_create_failed"}));
  // The old profile was already let go when the folder could not be made. With the name empty
  // SaveProfile refuses, so the reset state cannot be written over Old.
  EXPECT_EQ(ProfileName.length, 0);
  EXPECT_FALSE(SaveProfile());
  EXPECT_TRUE(screen->children.enabled);
  SceneManagerTick();
  EXPECT_TRUE(Showing());
  // The profile in use was saved before the reset.
  EXPECT_NE(Slurp(Profiles() / "Old" / "old.prf").find("0x00000001"), std::string::npos);
}

TEST_F(OptionsTest, ChooseSavesTheProfileInUseLoadsTheChosenOneAndPlaysItsFilm) {
  // Set before Cara is created so that the value goes into her file. It is put back to 0 before
  // Dan is made, so the 3 seen later can only come from loading Cara.
  BrightnessSetting = 3;
  MakeProfile("Cara", 0x3);
  gDesign.list.Append(FindPartType("hull_scout")->CreatePart());
  ASSERT_TRUE(SaveProfile());
  // Empties the design and the progress, so Dan does not take over Cara's part and the one part
  // counted after the choice has to come from her file.
  ResetToNewProfile();
  BrightnessSetting = 0;
  MakeProfile("Dan", 0x8);
  Open(kOptionsChoosePage);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Cara", "Dan"}));
  // Dan's file still says 0x8. Finding 0x00000009 there afterwards proves that the profile in use
  // was written before Cara's state replaced it.
  ProgressFlags = 0x9;  // played on since Dan was saved
  Select("Cara");
  Send(kMsgOptionsChoose);
  EXPECT_STREQ(ProfileName.text, "Cara");
  EXPECT_EQ(BrightnessSetting, 3);
  EXPECT_EQ(ProgressFlags, 0x3u);
  EXPECT_EQ(gDesign.list.Count(), 1);
  EXPECT_NE(Slurp(Profiles() / "Dan" / "dan.prf").find("0x00000009"), std::string::npos);
  EXPECT_EQ(sound->Names("SetMusic").back(), "menu.wav");
  SceneManagerTick();
  auto* film = dynamic_cast<MovieScene*>(SceneCurrent());
  ASSERT_NE(film, nullptr);
  EXPECT_STREQ(film->fileName.text, "profile_chosen.flc");
  // The film replaced the options for good: the scene below follows it.
  SkipFilm();
  SceneManagerTick();
  SceneManagerTick();
  EXPECT_EQ(SceneCurrent(), static_cast<Scene*>(below));
}

TEST_F(OptionsTest, AProfileThatDoesNotLoadShowsABoxAndNothingIsSavedOverIt) {
  MakeProfile("Eve", 0x1);
  const std::filesystem::path file = Profiles() / "Eve" / "eve.prf";
  std::string text = Slurp(file);
  // Cuts just before the "end" that closes the parts block, so that line and all the missions
  // after it are missing.
  text = text.substr(0, text.find("end\nmissions"));  // the parts block never ends
  std::ofstream(file, std::ios::binary) << text;
  // Makes Eve no longer the current profile, so choosing her has nothing to save first and the
  // damaged file is not rewritten before it is read.
  ResetToNewProfile();
  Open(kOptionsChoosePage);
  Select("Eve");
  Send(kMsgOptionsChoose);
  EXPECT_EQ(asked, (std::vector<std::string>{"options_load_failed"}));
  EXPECT_EQ(ProfileName.length, 0);
  EXPECT_EQ(ProgressFlags, 0u);
  EXPECT_TRUE(screen->children.enabled);
  SceneManagerTick();
  EXPECT_TRUE(Showing());
  // A load that fails halfway leaves no current name, so a later save has no target and the
  // damaged file stays byte for byte as it was.
  EXPECT_FALSE(SaveProfile());
  EXPECT_EQ(Slurp(file), text);
}

TEST_F(OptionsTest, ChooseAndDeleteWithoutAProfileToActOnDoNothing) {
  // Opened directly, the choose page stays up even with no profile to list; only its button sends
  // the player on. The main page is tried too, as a page these messages do not come from.
  for (int32_t page : {kOptionsChoosePage, kOptionsMainPage}) {
    Open(page);
    for (int32_t id : {kMsgOptionsChoose, kMsgOptionsDelete}) {
      Send(id);
      EXPECT_TRUE(asked.empty()) << page << " " << id;
      EXPECT_TRUE(screen->children.enabled);
      SceneManagerTick();
      EXPECT_TRUE(Showing());
      EXPECT_EQ(screen->currentPage, page);
    }
    // With an empty name the path of the profile to delete would be the profiles folder itself, so
    // that folder has to be still there.
    EXPECT_TRUE(std::filesystem::is_directory(Profiles()));
    // Restarting the manager clears the scene stack, so the next page opens over its own fresh
    // scene.
    SceneManagerShutdown();
    ASSERT_TRUE(SceneManagerStart());
  }
}

TEST_F(OptionsTest, DeletingTheProfileInUseResetsTheCampaignAndLeavingThenAsks) {
  MakeProfile("Ben", 0x2);
  // Made last, so Ann is the profile in use and her deletion asks a different question from that
  // for another profile.
  MakeProfile("Ann", 0x5);
  gDesign.list.Append(FindPartType("hull_scout")->CreatePart());
  Open(kOptionsChoosePage);
  Select("Ann");
  Send(kMsgOptionsDelete);
  EXPECT_EQ(asked, (std::vector<std::string>{"options_delete_current"}));
  EXPECT_FALSE(std::filesystem::exists(Profiles() / "Ann"));
  EXPECT_EQ(ProfileName.length, 0);
  EXPECT_EQ(ProgressFlags, 0u);
  EXPECT_EQ(gDesign.list.Count(), 0);
  EXPECT_STREQ(gDesign.name.text, "New machine");
  // One profile is left: the list page again.
  EXPECT_EQ(screen->currentPage, kOptionsChoosePage);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Ben"}));
  asked.clear();
  // With no current profile the screen does not end: it explains in a box and goes to the profiles
  // page, although Ben could still be chosen.
  Send(kMsgOptionsLeave);
  EXPECT_EQ(asked, (std::vector<std::string>{"options_need_profile"}));
  EXPECT_EQ(screen->currentPage, kOptionsProfilesPage);
  SceneManagerTick();
  EXPECT_TRUE(Showing());
}

TEST_F(OptionsTest, DeletingAnotherProfileKeepsTheOneInUseAndTheLastSendsToTheNewPage) {
  // p101 to p124, enough with Zed for the list to scroll. Zed is made last and so is the one in
  // use.
  for (int i = 1; i <= 24; ++i) MakeProfile(("p" + std::to_string(100 + i)).c_str());
  MakeProfile("Zed", 0x4);
  Open(kOptionsChoosePage);
  ASSERT_TRUE(screen->profileList->scrolling);
  Slider* slider = screen->listSlider;
  ASSERT_NE(slider, nullptr);
  slider->SetValue(5);
  Select("p103");
  answer = kMessageBoxCancel;
  Send(kMsgOptionsDelete);
  EXPECT_EQ(asked, (std::vector<std::string>{"options_delete_profile"}));
  EXPECT_TRUE(std::filesystem::exists(Profiles() / "p103"));
  answer = kMessageBoxOk;
  // Fetched again, since the pointer has to be that of the page now shown when the deletion is
  // confirmed.
  slider = screen->listSlider;
  slider->SetValue(5);
  Select("p103");
  Send(kMsgOptionsDelete);
  // The old page's slider went back to the top before the page was rebuilt.
  EXPECT_EQ(slider->value, 0);
  EXPECT_FALSE(std::filesystem::exists(Profiles() / "p103"));
  EXPECT_STREQ(ProfileName.text, "Zed");
  EXPECT_EQ(ProgressFlags, 0x4u);
  EXPECT_EQ(screen->currentPage, kOptionsChoosePage);
  EXPECT_EQ(Listed().size(), 24u);
  SceneManagerTick();
  // The last profile gone: the new profile's page.
  for (const std::string& name : Listed()) {
    // The names come from a copy taken once, so the loop is not disturbed by the list being
    // rebuilt after each deletion. Zed is among the 24, which is why no current profile is left at
    // the end.
    Select(name.c_str());
    Send(kMsgOptionsDelete);
    SceneManagerTick();
  }
  EXPECT_EQ(screen->currentPage, kOptionsNewProfilePage);
  EXPECT_EQ(ProfileName.length, 0);
}

TEST_F(OptionsTest, AFailingDeleteKeepsItsItem) {
  // A profile whose file is a folder: listed, but its files cannot be deleted.
  std::filesystem::create_directories(Profiles() / "Gus" / "gus.prf" / "inner");
  MakeProfile("Hal", 0x6);
  Open(kOptionsChoosePage);
  ASSERT_EQ(Listed(), (std::vector<std::string>{"Gus", "Hal"}));
  Select("Gus");
  Send(kMsgOptionsDelete);
  // The first box is the question, the second reports the failure; after it the list, the files
  // and the profile in use all have to be unchanged.
  EXPECT_EQ(asked, (std::vector<std::string>{"options_delete_profile", "options_delete_failed"}));
  EXPECT_TRUE(std::filesystem::is_directory(Profiles() / "Gus" / "gus.prf"));
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Gus", "Hal"}));
  EXPECT_STREQ(ProfileName.text, "Hal");
  EXPECT_EQ(ProgressFlags, 0x6u);
  EXPECT_EQ(screen->currentPage, kOptionsChoosePage);
  EXPECT_TRUE(screen->children.enabled);
}

TEST_F(OptionsTest, TheCampaignsEndWidgetsShowOnlyOnceItIsWon) {
  // 0x0f has the four lower bits set and 0x10 only the fifth, so the pair shows that the fifth
  // alone decides and that no amount of other progress stands in for it.
  for (uint32_t progress : {0x0fu, 0x10u}) {
    ProgressFlags = progress;
    Open(kOptionsMainPage);
    const bool won = progress & 0x10;
    EXPECT_EQ(Button(kMsgOptionsLastFilm) != nullptr, won);
    EXPECT_EQ(Button(kMsgOptionsRankMovie) != nullptr, won);
    EXPECT_NE(Button(kMsgOptionsFirstFilm), nullptr);
    SceneManagerShutdown();
    ASSERT_TRUE(SceneManagerStart());
  }
}

TEST_F(OptionsTest, TheSettingsReachTheDisplayTheSoundAndTheMusic) {
  // Four different values, so the list of sliders below would show two that were swapped. They are
  // set before the page opens because it takes its sliders' positions from them.
  BrightnessSetting = 4;
  ScreenSizeSetting = 80;
  MusicVolumeSetting = 30;
  SoundVolumeSetting = 60;
  SubtitlesSetting = 1;
  Open(kOptionsSettingsPage);
  std::vector<int32_t> shown;
  for (Widget* w : screen->children.children)
    if (auto* s = dynamic_cast<Slider*>(w)) shown.push_back(s->value);
  EXPECT_EQ(shown, (std::vector<int32_t>{4, 80, 30, 60}));
  PushButton* toggle = Button(kMsgOptionsSubtitles);
  ASSERT_NE(toggle, nullptr);
  EXPECT_TRUE(toggle->pressedLook);
  // Showing the button pressed in must not itself count as a press, which would have turned the
  // setting off while the page was being built.
  EXPECT_EQ(SubtitlesSetting, 1);
  ASSERT_TRUE(Click(kMsgOptionsSubtitles));
  EXPECT_EQ(SubtitlesSetting, 0);
  Send(kMsgOptionsBrightness, 7);
  EXPECT_EQ(BrightnessSetting, 7);
  EXPECT_EQ(DisplayBrightness(), 7);
  Send(kMsgOptionsSoundVolume, 80);
  EXPECT_EQ(SoundVolumeSetting, 80);
  ASSERT_FALSE(sound->calls.empty());
  EXPECT_EQ(sound->calls.back().call, "SetMasterVolume");
  // Settings run to 100 and the sound manager takes a fraction, so 80 becomes 0.8. The music
  // volume goes to the music's own master instead, where 40 becomes 0.4.
  EXPECT_FLOAT_EQ(sound->calls.back().a, 0.8f);
  Send(kMsgOptionsMusicVolume, 40);
  EXPECT_EQ(MusicVolumeSetting, 40);
  EXPECT_FLOAT_EQ(music_master_volume, 0.4f);
  Send(kMsgOptionsScreenSize, 70);
  EXPECT_EQ(ScreenSizeSetting, 70);
}

TEST_F(OptionsTest, FilmsCreditsAndTheIntroductionComeBackToTheOptions) {
  // Leaving at the end needs a current profile; without one a box would keep the screen up.
  MakeProfile("Ivy");
  Open(kOptionsMainPage);
  // The film messages have consecutive numbers, and the file follows from the distance to the
  // first: the first gives replay1.flc, the next replay2.flc. They are sent directly, so the film
  // whose button waits for the campaign's end is played as well.
  for (int32_t id = kMsgOptionsFirstFilm; id <= kMsgOptionsLastFilm; ++id) {
    Send(id);
    // Checked before the tick: the menu music is silenced by the message itself, not by the film
    // when it starts.
    EXPECT_EQ(sound->Names("SetMusic").back(), "");
    SceneManagerTick();
    auto* film = dynamic_cast<MovieScene*>(SceneCurrent());
    ASSERT_NE(film, nullptr) << id;
    EXPECT_STREQ(film->fileName.text, ("replay" + std::to_string(id - kMsgOptionsFirstFilm + 1) + ".flc").c_str());
    SkipFilm();
    for (int i = 0; i < 3 && !Showing(); ++i) SceneManagerTick();
    EXPECT_TRUE(Showing()) << id;
    EXPECT_EQ(screen->currentPage, kOptionsMainPage);
    EXPECT_NE(Button(kMsgOptionsProfilesPage), nullptr);
  }
  Send(kMsgOptionsRankMovie);
  EXPECT_EQ(sound->Names("SetMusic").back(), "");
  SceneManagerTick();
  ASSERT_NE(dynamic_cast<RankMovieScreen*>(SceneCurrent()), nullptr);
  SkipFilm();
  SceneManagerTick();
  EXPECT_TRUE(Showing());
  Send(kMsgOptionsCredits);
  SceneManagerTick();
  auto* credits = dynamic_cast<CreditsScreen*>(SceneCurrent());
  ASSERT_NE(credits, nullptr);
  credits->OnKey(27, 0);
  SceneManagerTick();
  EXPECT_TRUE(Showing());
  // The introduction: the title, the crawl, then the options again.
  Send(kMsgOptionsIntroduction);
  SceneManagerTick();
  auto* title = dynamic_cast<VideoScreen*>(SceneCurrent());
  ASSERT_NE(title, nullptr);
  title->OnKey(27, 0);
  SceneManagerTick();
  EXPECT_NE(dynamic_cast<TextCrawlScene*>(SceneCurrent()), nullptr);
  // No key is sent to the crawl; it has to give way to the options within three ticks.
  for (int i = 0; i < 3 && !Showing(); ++i) SceneManagerTick();
  EXPECT_TRUE(Showing());
  // Leaving with a profile ends the screen.
  Send(kMsgOptionsLeave);
  SceneManagerTick();
  EXPECT_EQ(SceneCurrent(), static_cast<Scene*>(below));
}

TEST_F(OptionsTest, TheInLevelPageLeavesWithoutAProfileAndQuitClearsTheRunFlag) {
  Open(kOptionsInGamePage);
  EXPECT_EQ(Button(kMsgOptionsProfilesPage), nullptr);
  // Contrast with the other pages: during a level, leaving with no current profile asks nothing
  // and ends the screen. The click's own tick already uncovers the scene below.
  ASSERT_TRUE(Click(kMsgOptionsLeave));
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(SceneCurrent(), static_cast<Scene*>(below));
  Open(kOptionsInGamePage);
  ASSERT_TRUE(Click(kMsgOptionsQuit));
  EXPECT_FALSE(SceneManagerRunning());
}

TEST_F(OptionsTest, TheFlowPlaysItsFilmWithTheOptionsMusicThenShowsThePageOfItsMode) {
  // The mode picks the film and is also the number of the page shown after it, which is why
  // currentPage is compared with it below.
  const struct {
    int32_t mode;
    const char* film;
  } flows[] = {{kOptionsFromNavigation, "options_flow.flc"}, {kOptionsFromGameScreen, "options_flow.flc"},
               {2, "options_flow_end.flc"}, {3, "options_flow_end.flc"}};
  for (const auto& f : flows) {
    ScenePush(below = new Below());
    Show(new OptionsFlowScene(f.mode));
    SceneManagerTick();  // the film's turn
    EXPECT_EQ(sound->Names("SetMusic").back(), "options.wav");
    auto* film = dynamic_cast<MovieScene*>(SceneCurrent());
    ASSERT_NE(film, nullptr) << f.mode;
    EXPECT_STREQ(film->fileName.text, f.film);
    SkipFilm();
    OptionsScreen* options = nullptr;
    // The film and the flow need a few ticks to hand over; four are allowed, and options stays
    // null if the screen has not come by then.
    for (int i = 0; i < 4 && !options; ++i) {
      SceneManagerTick();
      options = dynamic_cast<OptionsScreen*>(SceneCurrent());
    }
    ASSERT_NE(options, nullptr) << f.mode;
    EXPECT_EQ(options->currentPage, f.mode);
    // Shown for good: it leaves to the scene below the flow.
    ProfileName.AssignCStr("someone");
    Send(kMsgOptionsLeave);
    SceneManagerTick();
    EXPECT_EQ(SceneCurrent(), static_cast<Scene*>(below)) << f.mode;
    ProfileName.Release();
    SceneManagerShutdown();
    ASSERT_TRUE(SceneManagerStart());
  }
}

TEST_F(OptionsTest, NavigationLeadsToTheStartUpSequenceAndTheOptions) {
  Scene* startup = FrontNavigationScene(101, nullptr);
  auto* sequence = dynamic_cast<StartupSequenceScene*>(startup);
  ASSERT_NE(sequence, nullptr);
  EXPECT_EQ(sequence->step, StartupSequenceScene::kTitle);
  // The scene was never pushed, so the manager does not own it and the test deletes it. Its step
  // is still the first for the same reason: nothing has run it.
  delete startup;
  Scene* options = FrontNavigationScene(106, nullptr);
  auto* flow = dynamic_cast<OptionsFlowScene*>(options);
  ASSERT_NE(flow, nullptr);
  EXPECT_EQ(flow->mode, kOptionsFromNavigation);
  EXPECT_EQ(flow->step, 0);
  delete options;
}

TEST_F(OptionsTest, ANewPlayerStartsWithNoProgressAnEmptyDesignAndTheFirstMission) {
  // Everything the reset has to undo is first given a wrong value, so a field it left alone would
  // show.
  ProfileName.AssignCStr("Someone");
  ProgressFlags = 0x1F;
  gDesign.list.Append(FindPartType("hull_scout")->CreatePart());
  for (MissionRecord* m : gMissionList.missions) {
    m->level = 2;
    m->briefingSeen = 1;
    m->listed = 1;
  }
  // The last mission, so that the return to the first campaign one is visible.
  CurrentMission = gMissionList.missions.back();
  for (int32_t i = 0; i < gPartCatalogue.count; ++i) gPartCatalogue.types[i]->unlocked = 1;
  ResetToNewProfile();
  EXPECT_EQ(ProfileName.length, 0);  // the global table has no default profile
  EXPECT_STREQ(gDesign.name.text, "New machine");
  EXPECT_EQ(ProgressFlags, 0u);
  EXPECT_EQ(gDesign.list.Count(), 0);
  MissionRecord* first = nullptr;
  for (MissionRecord* m : gMissionList.missions) {
    EXPECT_EQ(m->level, 0);
    EXPECT_EQ(m->briefingSeen, 0);
    // Listed follows the mission's kind: 1 for campaign missions and 0 for the others, though all
    // were set to 1 above.
    EXPECT_EQ(m->listed, m->state == kMissionCampaign);
    if (!first && m->state == kMissionCampaign) first = m;
  }
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(CurrentMission, first);
  int locked = 0;
  for (int32_t i = 0; i < gPartCatalogue.count; ++i) {
    // All types were unlocked above, so those locked at the start have to be locked again and the
    // others stay open.
    EXPECT_EQ(gPartCatalogue.types[i]->unlocked, !gPartCatalogue.types[i]->lockedAtStart);
    locked += gPartCatalogue.types[i]->lockedAtStart;
  }
  // Without a type locked at the start the loop above would pass even if the reset never locked
  // anything.
  EXPECT_GT(locked, 0);
}

}  // namespace
