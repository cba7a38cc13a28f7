// The setup screen: opening setups of both kinds, the page events, going
// back to the previous setup, the hypertext reload and the web-page launch.
#include "game/setup_screen.h"

#include <cstring>

#include "game/profile.h"
#include "game/progress_flags.h"
#include "game/setup_file_screen.h"
#include "game/web_launch.h"
#include "gui/display_manager.h"
#include "gui/message_box.h"
#include "gui/setup_keywords.h"
#include "media/movie_scene.h"
#include "media/sound_manager.h"
#include "platform/file_kinds.h"
#include "platform/key_value_table.h"
#include "platform/text_names.h"
#include "platform/text_reader.h"

namespace {

constexpr uint32_t kSetupShownFlag = 0x40000000;
constexpr uint32_t kSetupHelpOnceFlag = 0x08000000;
constexpr int32_t kCursorBusy = 4;
constexpr int32_t kCursorNormal = 1;
// The two flags above combined: 0x40000000 + 0x08000000. An OK answer thus marks the setup screen
// as shown and also asks for the help overlay on its next entry.
constexpr uint32_t kFirstRunAnsweredFlags = 0x48000000;

// Covers both a null text and a zero length, so callers may use text after this check.
bool Empty(const TextString& s) { return s.length == 0 || !s.text; }

bool SameName(const char* a, const char* b) { return TextCompareNoCase(a ? a : "", b ? b : "") == 0; }

// The first listed name in name order (ignoring case): directories list in no
// fixed order, and the first setup must not depend on the disk.
const TextString* FirstByName(const StringList& names) {
  // The result points into the list, so callers copy it before the list can change. It is null for
  // an empty list, and the strict comparison keeps the earlier of two equal names.
  const TextString* first = nullptr;
  for (const StringListNode* n = names.First(); n; n = n->next)
    if (!first || TextCompareNoCase(n->text.text, first->text) < 0) first = &n->text;
  return first;
}

bool HasSecondKindKey(const char* name) {
  KeyValueTable table;
  table.Load(name);
  // The key's presence decides; its value is not looked at.
  return table.Find(kSetupSecondKindKey) != nullptr;
}

// The second word of the file's first line whose first word is the kind word.
bool FileSaysSecondKind(const char* name) {
  TextReader reader;
  reader.Open(name);
  while (reader.NextLine()) {
    if (TextCompareNoCase(reader.NextToken(), kSetupKindWord) != 0) continue;
    // The first kind line settles it; later ones are not read.
    return TextCompareNoCase(reader.NextToken(), kSetupSecondKindValue) == 0;
  }
  return false;
}

bool ExtensionIsSecondKind(const char* path) {
  // Without a dot in the path the answer is false.
  const char* dot = std::strrchr(path, '.');
  return dot && TextCompareNoCase(dot + 1, kSetupSecondKindExtension) == 0;
}

// The file-name part of a path: after the last separator or drive colon.
const char* FileNamePart(const char* path) {
  // The result points into path. "C:\maps\one.txt" gives "one.txt"; a path that ends in a
  // separator gives an empty string.
  const char* name = path;
  for (const char* c = path; *c; ++c)
    if (*c == '\\' || *c == '/' || *c == ':') name = c + 1;
  return name;
}

}  // namespace

SetupScreen::SetupScreen(const char* start_name) : ScreenBase(kSetupScreenDefinition, nullptr) {
  startName.AssignCStr(start_name ? start_name : "");
}

SetupScreen::~SetupScreen() { ReleaseResources(); }

void SetupScreen::Send(int32_t id, const char* text) {
  // Handled directly, so the setup is opened or scheduled before Send returns, and text has to
  // stay valid just that long.
  WidgetMessage m{id, reinterpret_cast<intptr_t>(text), nullptr, nullptr};
  HandleMessage(&m);
}

void SetupScreen::LoadTable(const char* name) {
  // Replaces the table of the setup before, so pointers into the old one must not be kept across
  // an open.
  delete localStrings;
  localStrings = new KeyValueTable();
  localStrings->Load(name);
}

void SetupScreen::ApplyRuleB(const TextString& new_name, bool first_kind) {
  // Must run before CurrentSetupName takes the new name, since it saves the old one for going
  // back. With previous "a" and current "b", opening "c" makes previous "b". Reopening the current
  // setup as first kind saves nothing.
  if (!keepPrevious && !Empty(CurrentSetupName) && !SameName(CurrentSetupName.text, previousSetup.text) &&
      (!first_kind || !SameName(CurrentSetupName.text, new_name.text)))
    previousSetup.Assign(CurrentSetupName);
  // keepPrevious protects the saved name for one open and is then used up.
  keepPrevious = 0;
}

void SetupScreen::LoadPage4Or3() {
  page = 4;
  if (!LoadDescription(kSetupPageFiles[4], mainContainer, groupContainer, prefixedContainer)) {
    // A failed load may have left widgets behind, so the containers are emptied before page 3
    // fills them.
    EmptyContainers();
    page = 3;
    LoadDescription(kSetupPageFiles[3], mainContainer, groupContainer, prefixedContainer);
  }
}

void SetupScreen::OpenFirstKind(const char* name) {
  const TextString copy(name ? name : "", 0);  // the name may be a field the rules below change
  SetCursorShape(kCursorBusy);
  LoadTable(copy.text);
  ApplyRuleB(copy, true);
  CurrentSetupName.Assign(copy);
  EmptyContainers();
  LoadPage4Or3();
  SetCursorShape(kCursorNormal);
  Invalidate();
  keepPrevious = 0;
}

// Does not build the page: it switches table and names, then leaves the layout to the next Update,
// whereas OpenFirstKind loads its page at once.
void SetupScreen::OpenSecondKind(const char* name) {
  const TextString copy(name ? name : "", 0);
  LoadTable(copy.text);
  ApplyRuleB(copy, false);
  CurrentSetupName.Assign(copy);
  page5LayoutPending = 1;
}

// Swaps the page within the open setup; table and setup names stay. new_page is used as an index
// into kSetupPageFiles.
void SetupScreen::ShowPage(int32_t new_page) {
  SetCursorShape(kCursorBusy);
  page = new_page;
  ClearWidgetList(&mainContainer->children);
  ClearWidgetList(&prefixedContainer->children);
  ContainerWidget* prefixed = prefixedContainer;
  ContainerWidget* group = groupContainer;
  if (new_page == 1) {
    // Going to page 1 with a filled block container empties it and passes no prefixed container to
    // the load. If the block was already empty, the prefixed container is loaded as well.
    if (!blockContainer->children.empty()) {
      ClearWidgetList(&blockContainer->children);
      prefixed = nullptr;
    }
  } else {
    ClearWidgetList(&blockContainer->children);
  }
  // Page 2 loads into the main container alone.
  if (new_page == 2) prefixed = group = nullptr;
  LoadDescription(kSetupPageFiles[new_page], mainContainer, group, prefixed);
  SetCursorShape(kCursorNormal);
  if (new_page != 2) Invalidate();
}

void SetupScreen::Reload() {
  // Either sign is enough for page 5: this extension or the kind line inside the file. This
  // differs from the table key that Enter and going back test.
  const bool second_extension = ExtensionIsSecondKind(chosenPath.text ? chosenPath.text : "");
  SetCursorShape(kCursorBusy);
  // Uses the full chosen path, because CurrentSetupName holds just the file-name part.
  LoadTable(chosenPath.text);
  EmptyContainers();
  if (FileSaysSecondKind(chosenPath.text) || second_extension) {
    page = 5;
    LoadDescription(kSetupPageFiles[5], mainContainer, groupContainer, prefixedContainer);
  } else {
    LoadPage4Or3();
  }
  reloadPending = 0;
  SetCursorShape(kCursorNormal);
  Invalidate();
}

void SetupScreen::LayOutPage5() {
  SetCursorShape(kCursorBusy);
  EmptyContainers();
  page = 5;
  LoadDescription(kSetupPageFiles[5], mainContainer, groupContainer, prefixedContainer);
  page5LayoutPending = 0;
  SetCursorShape(kCursorNormal);
  Invalidate();
}

void SetupScreen::Update(float seconds) {
  // At most one of the two rebuilds runs per update, the reload first, and it is done before the
  // base class updates the widgets.
  if (reloadPending) Reload();
  else if (page5LayoutPending) LayOutPage5();
  ScreenBase::Update(seconds);
}

// Opens `name` by its kind; the previous setup becomes it unless one is kept.
void SetupScreen::OpenByKind(const char* name, bool keep_on_second) {
  // After browsing from "a" and choosing "b", keepPrevious is 1 and previous stays "a". The open
  // below then uses up the flag, so going back leads to "a".
  if (Empty(previousSetup) || !keepPrevious) previousSetup.AssignCStr(name);
  if (HasSecondKindKey(name)) {
    if (keep_on_second) keepPrevious = 1;
    Send(kMsgSetupOpenSecondKind, name);
  } else {
    Send(kMsgSetupOpenFirstKind, name);
  }
}

void SetupScreen::Enter() {
  ScreenBase::Enter();
  ProgressFlags |= kSetupShownFlag;
  // The opens below load widgets into these containers, so they have to exist first.
  MakeContainers();
  if (!Empty(startName)) {
    // The start name opens the first entry only; later entries open the setup
    // that is then current (the browser's choice).
    const TextString name(startName);
    startName.Release();
    // With keepPrevious at 0 and another setup "x" still current, ApplyRuleB replaces this by "x"
    // during the open; with no current setup, the start name itself remains the previous one.
    previousSetup.Assign(name);
    Send(HasSecondKindKey(name.text) ? kMsgSetupOpenSecondKind : kMsgSetupOpenFirstKind, name.text);
  } else if (!Empty(CurrentSetupName) && !SameName(CurrentSetupName.text, kSetupPlaceholderName)) {
    const TextString name(CurrentSetupName);
    OpenByKind(name.text, true);
  } else {
    // No usable current setup: the first name of the main pattern is opened, and the sub-setup
    // pattern is tried just when that finds nothing. If both are empty, no setup is opened.
    setupFileNames.Clear();
    ListFilesMatching(kSetupFilePattern, &setupFileNames);
    const TextString* first = FirstByName(setupFileNames);
    if (!first) {
      ListFilesMatching(kSubSetupFilePattern, &setupFileNames);
      first = FirstByName(setupFileNames);
    }
    if (first) {
      const TextString name(*first);
      OpenByKind(name.text, true);
    }
  }
  if (ProgressFlags & kSetupHelpOnceFlag) {
    // Cleared before sending, so the overlay opens once per request.
    ProgressFlags &= ~kSetupHelpOnceFlag;
    Send(kOpenHelpOverlayMessage, nullptr);
  }
}

bool SetupScreen::HandleMessage(WidgetMessage* message) {
  const char* text = reinterpret_cast<const char*>(message->param);
  switch (message->id) {
    case kMsgSetupChosenPath:
      if (!text) break;
      if (!keepPrevious && !Empty(previousSetup) && !SameName(previousSetup.text, CurrentSetupName.text))
        previousSetup.Assign(CurrentSetupName);
      keepPrevious = 0;
      chosenPath.AssignCStr(text);
      // Names change now, but the page is rebuilt by Reload in the next Update, after this handler
      // has returned.
      CurrentSetupName.AssignCStr(FileNamePart(chosenPath.text));
      reloadPending = 1;
      break;
    case kMsgSetupBack:
      if (!Empty(previousSetup)) {
        // Copied because the open rewrites previousSetup. With previous "a" and current "b", this
        // opens "a" and normally leaves "b" as previous, so a second step back returns to "b".
        const TextString name(previousSetup);
        Send(HasSecondKindKey(name.text) ? kMsgSetupOpenSecondKind : kMsgSetupOpenFirstKind, name.text);
      }
      break;
    case kMsgSetupOpenFirstKind: OpenFirstKind(text); break;
    case kMsgSetupOpenSecondKind: OpenSecondKind(text); break;
    case kMsgSetupPage1:
      // Page 4 counts as page 1 here, and page 3 as page 0 below, so asking for the page already
      // up does not rebuild it.
      if (containersMade_ && page != 1 && page != 4) ShowPage(1);
      break;
    case kMsgSetupPage2:
      if (containersMade_ && page != 2) ShowPage(2);
      break;
    case kMsgSetupPage0:
      if (containersMade_ && page != 0 && page != 3) ShowPage(0);
      break;
    case kMsgSetupBrowse: OpenBrowser(); break;
    case kMsgSetupWebPage: RunWebPageLaunch(this); break;
    default: break;
  }
  return ScreenBase::HandleMessage(message);
}

void SetupScreen::OpenBrowser() {
  // Frees the capture from the last browse. The new one is lent to the browser as a plain pointer,
  // so it must stay alive while the browser is shown.
  delete transitionBackdrop;
  transitionBackdrop = CaptureDarkenedDisplay();
  // Together with the next line this makes the present setup the one to go back to, whatever is
  // chosen in the browser.
  keepPrevious = 1;
  previousSetup.Assign(CurrentSetupName);
  if (TheSoundManager) TheSoundManager->StopAll();
  Scene* browser = new SetupFileScreen(transitionBackdrop);
  WidgetMessage close{kClosePopupsMessage, 0, nullptr, nullptr};
  HandleMessage(&close);
  SceneGoToAndReturn(browser);
}

// Runs again after each film, and step carries the position across. With the shown flag set the
// films are 0 then 2; without it, film 1, the question, then film 2. Both ways end at the setup
// screen.
void SetupFlowScene::Enter() {
  if (TheSoundManager) TheSoundManager->SetMusic(nullptr, true);
  for (;;) {
    int32_t film = -1;
    switch (step) {
      case 0:
        film = ProgressFlags & kSetupShownFlag ? 0 : 1;
        // step moves on before the film starts, so the next entry continues with the following
        // stage and does not repeat this one.
        step = film == 0 ? 1 : 3;
        break;
      case 1:
        film = 2;
        step = 2;
        break;
      case 3:
        if (ShowMessageBox(kWebQuestionBox, kSetupFirstRunQuestion) == kMessageBoxOk)
          ProgressFlags |= kFirstRunAnsweredFlags;
        film = 2;
        step = 2;
        break;
      default:
        // The empty start name makes SetupScreen fall back to the current setup or the first one
        // found.
        SceneGoTo(new SetupScreen(""));
        return;
    }
    // A film that cannot be made is skipped: the flow goes on at once.
    if (Scene* movie = CreateMovieScene(kSetupFilms[film], nullptr)) {
      SceneGoToAndReturn(movie);
      return;
    }
  }
}
