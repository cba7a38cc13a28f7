// The setup screen: six pages built from description files
// (docs/formats/setup-page.md) whose fields the open setup file fills, the
// setup file browser, going back to the previous setup and the web-page
// launch. SetupFlowScene leads a first run to it.
#pragma once
#include <cstdint>

#include "gui/scene.h"
#include "gui/screen_base.h"
#include "platform/string_list.h"
#include "platform/text_string.h"

// Event ids of the setup screen.
constexpr int32_t kMsgSetupChosenPath = 7000;
constexpr int32_t kMsgSetupBack = 7002;
constexpr int32_t kMsgSetupBrowse = 7003;
constexpr int32_t kMsgSetupOpenFirstKind = 7004;
constexpr int32_t kMsgSetupPage1 = 7005;
constexpr int32_t kMsgSetupPage2 = 7006;
constexpr int32_t kMsgSetupPage0 = 7007;
constexpr int32_t kMsgSetupOpenSecondKind = 7008;
constexpr int32_t kMsgSetupWebPage = 7009;

// The kinds and files of setups.
inline constexpr const char* kSetupScreenDefinition = "setup";
inline constexpr const char* kSetupPageFiles[6] = {"setup_page0.scr", "setup_page1.scr", "setup_page2.scr",
                                                    "setup_page3.scr", "setup_page4.scr", "setup_page5.scr"};
inline constexpr const char* kSetupSecondKindKey = "sub_kind";  // a table key: the setup is of the second kind
inline constexpr const char* kSetupKindWord = "kind";           // "kind sub" on a line of its own
inline constexpr const char* kSetupSecondKindValue = "sub";
inline constexpr const char* kSetupSecondKindExtension = "sub";
inline constexpr const char* kSetupPlaceholderName = "none";
// The setup flow's three films, its question box and text.
inline constexpr const char* kSetupFilms[3] = {"setup_film1.flc", "setup_film2.flc", "setup_film3.flc"};
inline constexpr const char* kSetupFirstRunQuestion = "setup_first_run";

class ContainerWidget;
class KeyValueTable;
class TextReader;

class SetupScreen : public ScreenBase {
 public:
  StringList setupFileNames;
  TextString startName;
  TextString chosenPath;
  uint8_t reloadPending = 0;
  uint8_t page5LayoutPending = 0;
  uint8_t textListGuard = 0;
  int32_t page = -1;  // none until the first setup is opened
  int32_t currentControlId = 0;
  TextString previousSetup;
  uint8_t keepPrevious = 0;
  uint8_t reachable = 0;
  ContainerWidget* mainContainer = nullptr;
  ContainerWidget* groupContainer = nullptr;
  ContainerWidget* prefixedContainer = nullptr;
  ContainerWidget* blockContainer = nullptr;

  explicit SetupScreen(const char* start_name);
  ~SetupScreen() override;

  void Enter() override;
  void Update(float seconds) override;
  using ScreenBase::Update;
  bool HandleMessage(WidgetMessage* message) override;
  Widget* ParseKeyword(const char* keyword, TextReader* reader) override;

  // Places every line's widget of the page file; false when the page must
  // fall back (a prefixed text list on page 4 while the guard is set).
  bool LoadDescription(const char* file_name, ContainerWidget* main, ContainerWidget* group,
                       ContainerWidget* prefixed);
  // Kind 0 selector, 1 sprite set, 2 text list, 3 three-state; reads the
  // control's further lines.
  Widget* BuildGeneratedControl(int32_t kind, const UiRect& rect, int32_t count, const char* name,
                                TextReader* reader, int32_t label_count, int32_t mode);

  // Makes the four containers (first Enter; tests may call it directly).
  void MakeContainers();
  void EmptyContainers();

 private:
  Widget* ParsePageLine(TextReader* reader);
  void LoadTable(const char* name);
  void OpenFirstKind(const char* name);
  void OpenSecondKind(const char* name);
  void LoadPage4Or3();
  void ShowPage(int32_t new_page);
  void Reload();
  void LayOutPage5();
  void ApplyRuleB(const TextString& new_name, bool first_kind);
  void OpenByKind(const char* name, bool keep_on_second);
  void OpenBrowser();
  void Send(int32_t id, const char* text);
  bool containersMade_ = false;
};

// Films, the first-run question, then a new SetupScreen in its place.
class SetupFlowScene : public Scene {
 public:
  int32_t step = 0;
  // One step each time the scene runs again: a film (the scene comes back
  // when it ends), the question, or the setup screen in the scene's place.
  void Enter() override;
};
