// The table of hint lines by (kind, event, extra) and the events that act
// instead of speaking (docs/formats/hint-lines.md).
#include "hint_lines.h"

namespace {

// Answers two lookups from constant tables: the line or action for a kind, event and extra, and
// the opening line and countdown for a kind. Both scan from the top and take the first match, so a
// row added below an overlapping one would not be reached. A choice holds either a line name with
// the speak action, or a null line with some other action. Nothing is allocated or remembered
// between calls, and the names are literals that last as long as the program, so callers need not
// free them.
constexpr intptr_t kAnyExtra = -1;
// These two values are patterns when they stand in a table row, so a row cannot ask for exactly -1
// or -2. An incoming extra of -1 is just another non-zero value.
constexpr intptr_t kNonZeroExtra = -2;

// Kind and event must match exactly; only extra may be a pattern.
struct HintEntry {
  int32_t kind;
  int32_t event;
  intptr_t extra;
  const char* line;  // null for an action
  HintAction action;
};

constexpr HintAction kSpeak = HintAction::kSpeak;

// An event number has meaning only together with its kind: 4008 gives workshop_4008 under 100 but
// files_4008 under 104. Several events may share a line, as 4000 to 4002 do under 104. The names
// are bare; the popup adds the prefix and extension of the sound file.
const HintEntry kHintTable[] = {
    // Workshop.
    {100, 101, kAnyExtra, "workshop_101", kSpeak},
    {100, 102, kAnyExtra, "workshop_102", kSpeak},
    {100, 103, kAnyExtra, "workshop_103", kSpeak},
    {100, 104, kAnyExtra, "workshop_104", kSpeak},
    {100, 106, kAnyExtra, "workshop_106", kSpeak},
    {100, 1002, kAnyExtra, "workshop_1002", kSpeak},
    {100, 1003, kAnyExtra, "workshop_1003", kSpeak},
    {100, 2004, kAnyExtra, "workshop_2004", kSpeak},
    {100, 2005, kAnyExtra, "workshop_2005", kSpeak},
    {100, 2014, kAnyExtra, "workshop_2014", kSpeak},
    {100, 2019, kAnyExtra, "workshop_2019", kSpeak},
    {100, 2020, kAnyExtra, "workshop_2020", kSpeak},
    {100, 2021, 1, "workshop_2021_1", kSpeak},
    {100, 2021, 2, "workshop_2021_2", kSpeak},
    {100, 2021, 3, "workshop_2021_3", kSpeak},
    {100, 2021, 4, "workshop_2021_4", kSpeak},
    {100, 2021, 5, "workshop_2021_5", kSpeak},
    {100, 2021, 6, "workshop_2021_6", kSpeak},
    {100, 2023, kAnyExtra, "workshop_2023", kSpeak},
    {100, 2024, kAnyExtra, "workshop_2024", kSpeak},
    {100, 2027, kAnyExtra, "workshop_2027", kSpeak},
    {100, 4008, kAnyExtra, "workshop_4008", kSpeak},
    {100, 31000, kAnyExtra, "workshop_31000", kSpeak},
    {100, 31001, kAnyExtra, "workshop_31001", kSpeak},
    {100, 31002, kAnyExtra, "workshop_31002", kSpeak},
    {100, 31003, kAnyExtra, "workshop_31003", kSpeak},
    {100, 31004, kAnyExtra, "workshop_31004", kSpeak},
    {100, 31005, kAnyExtra, "workshop_31005", kSpeak},
    {100, 31017, kAnyExtra, nullptr, HintAction::kRandomTip},
    {100, 30000, kAnyExtra, nullptr, HintAction::kWorkshopHelp},
    // Mission map.
    {102, 3000, kAnyExtra, "map_3000", kSpeak},
    {102, 3001, kAnyExtra, "map_3001", kSpeak},
    {102, 3002, kAnyExtra, "map_3002", kSpeak},
    {102, 31002, kAnyExtra, "map_31002", kSpeak},
    {102, 31003, kAnyExtra, "map_31003", kSpeak},
    {102, 31007, kAnyExtra, "map_31007", kSpeak},
    {102, 31008, kAnyExtra, "map_31008", kSpeak},
    {102, 31009, kAnyExtra, "map_31009", kSpeak},
    {102, 30001, kAnyExtra, nullptr, HintAction::kMapHelp},
    // Design files.
    {104, 4000, kAnyExtra, "files_4000", kSpeak},
    {104, 4001, kAnyExtra, "files_4000", kSpeak},
    {104, 4002, kAnyExtra, "files_4000", kSpeak},
    {104, 4003, kAnyExtra, "files_4003", kSpeak},
    {104, 4004, kAnyExtra, "files_4004", kSpeak},
    {104, 4005, kAnyExtra, "workshop_104", kSpeak},
    {104, 4006, kAnyExtra, "workshop_104", kSpeak},
    {104, 4007, kAnyExtra, "files_4007", kSpeak},
    {104, 4008, kAnyExtra, "files_4008", kSpeak},
    {104, 31010, kAnyExtra, "files_31010", kSpeak},
    {104, 31016, kAnyExtra, "files_31016", kSpeak},
    // Setup.
    {106, 150, kAnyExtra, "setup_150", kSpeak},
    {106, 7000, kAnyExtra, "setup_7000", kSpeak},
    {106, 7003, kAnyExtra, "setup_7003", kSpeak},
    {106, 7005, kAnyExtra, "setup_7005", kSpeak},
    {106, 31023, kAnyExtra, "setup_7005", kSpeak},
    {106, 7006, kAnyExtra, "setup_7006", kSpeak},
    {106, 31025, kAnyExtra, "setup_7006", kSpeak},
    {106, 7007, kAnyExtra, "setup_7007", kSpeak},
    {106, 31024, kAnyExtra, "setup_7007", kSpeak},
    {106, 7009, kAnyExtra, "setup_7009", kSpeak},
    {106, 31019, kAnyExtra, "setup_31019", kSpeak},
    {106, 31020, kAnyExtra, "setup_31020", kSpeak},
    {106, 31021, kAnyExtra, "setup_31021", kSpeak},
    {106, 31022, kAnyExtra, "setup_31022", kSpeak},
    {106, 30000, kAnyExtra, nullptr, HintAction::kSetupHelp},
    // Mission result; what it lacks is looked up as the game HUD's.
    {108, 150, kAnyExtra, "result_150", kSpeak},
    {108, 31008, kAnyExtra, "result_31008", kSpeak},
    {108, 31010, kAnyExtra, "result_31010", kSpeak},
    {108, 31013, kAnyExtra, "result_31013", kSpeak},
    {108, 31014, kAnyExtra, "result_31014", kSpeak},
    {108, 31015, kAnyExtra, "result_31015", kSpeak},
    // Game HUD.
    {107, 106, 0, "hud_106", kSpeak},
    {107, 106, kNonZeroExtra, "hud_106_again", kSpeak},
    {107, 150, kAnyExtra, "hud_150", kSpeak},
    {107, 6024, kAnyExtra, "hud_6024", kSpeak},
    {107, 8001, kAnyExtra, "hud_8001", kSpeak},
    {107, 8002, kAnyExtra, "hud_8002", kSpeak},
    {107, 8003, kAnyExtra, "hud_8003", kSpeak},
    {107, 8005, kAnyExtra, "hud_8005", kSpeak},
    {107, 8006, kAnyExtra, "hud_8006", kSpeak},
    {107, 8007, kAnyExtra, "hud_8007", kSpeak},
    {107, 8008, kAnyExtra, "hud_8008", kSpeak},
    {107, 31002, kAnyExtra, "hud_31002", kSpeak},
    {107, 31003, kAnyExtra, "hud_31002", kSpeak},
    {107, 31012, kAnyExtra, "hud_31012", kSpeak},
    {107, 30000, kAnyExtra, nullptr, HintAction::kHudHelp},
};

// For kind 107 and event 106, extra 0 selects hud_106 and extra 5 selects hud_106_again. For kind
// 100 and event 2021, extra 7 matches no row, as only 1 to 6 are listed.
bool ExtraMatches(intptr_t wanted, intptr_t extra) {
  if (wanted == kAnyExtra) return true;
  if (wanted == kNonZeroExtra) return extra != 0;
  return wanted == extra;
}

// The result points into the static table, or is null when no row fits.
const HintEntry* Find(int32_t kind, int32_t event, intptr_t extra) {
  for (const HintEntry& e : kHintTable)
    if (e.kind == kind && e.event == event && ExtraMatches(e.extra, extra)) return &e;
  return nullptr;
}

}  // namespace

// The popup scales its random number by 4 to index this array, so the length and that factor must
// change together.
const char* const kWorkshopTips[4] = {"workshop_tip1", "workshop_tip2", "workshop_tip3", "workshop_tip4"};

HintChoice FindHintChoice(int32_t kind, int32_t event, intptr_t extra) {
  const HintEntry* e = Find(kind, event, extra);
  // The result screen's own rows win, so event 150 gives result_150, while 8001 falls through to
  // hud_8001. Actions come through as well: event 30000 yields the HUD's help action.
  if (!e && kind == kHintMissionResult) e = Find(kHintGameHud, event, extra);
  // An unmatched event still gives a valid choice, so callers can switch on the action without a
  // null check.
  if (!e) return HintChoice{nullptr, HintAction::kNone};
  return HintChoice{e->line, e->action};
}

// A reminder request wins over spoken_before and carries no countdown, so one reminder does not
// set up another. For kind 102, the first opening is map_first with 1 second, a later one
// map_again with 5, and a reminder map_reminder with -1.
HintOpening FindHintOpening(int32_t kind, bool reminder, bool spoken_before) {
  // Each kind has one reminder line, and a line with its own countdown for the first opening and
  // for later ones.
  struct Openings {
    int32_t kind;
    const char* reminder;
    const char* first;
    float firstCountdown;
    const char* later;
    float laterCountdown;
  };
  // Kind 100 uses the same line throughout and never starts a countdown; kind 104 starts one only
  // on later openings.
  static constexpr Openings kOpenings[] = {
      {100, "workshop_open", "workshop_open", -1.0f, "workshop_open", -1.0f},
      {102, "map_reminder", "map_first", 1.0f, "map_again", 5.0f},
      {104, "files_reminder", "files_first", -1.0f, "files_again", 5.0f},
      {106, "setup_reminder", "setup_open", 1.0f, "setup_open", 7.0f},
      {108, "result_reminder", "result_first", 1.0f, "result_again", 5.0f},
      {107, "hud_reminder", "hud_open", 1.0f, "hud_open", 7.0f},
  };
  for (const Openings& o : kOpenings) {
    if (o.kind != kind) continue;
    if (reminder) return HintOpening{o.reminder, -1.0f};
    return spoken_before ? HintOpening{o.later, o.laterCountdown} : HintOpening{o.first, o.firstCountdown};
  }
  // The null line for an unknown kind makes the popup stay silent.
  return HintOpening{nullptr, -1.0f};
}
