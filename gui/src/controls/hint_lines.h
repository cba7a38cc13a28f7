// The hint popup's tables: the line or action of each (kind, event, extra),
// and each kind's opening, later-opening and reminder lines.
#pragma once
#include <cstdint>

#include "gui/hint_popup.h"

enum class HintAction {
  kNone,          // no line for the event
  kSpeak,         // the line
  kRandomTip,     // one of the four workshop tips, while silent
  kWorkshopHelp,  // close, load the help cursors, progress bit 0x80000000, open the help overlay
  kMapHelp,       // close, progress bit 0x20000000, open the help overlay
  kSetupHelp,     // close, progress bit 0x40000000, open the help overlay
  kHudHelp,       // post the HUD's 8003
};

struct HintChoice {
  const char* line;
  HintAction action;
};

// The mission result's events that it lacks are the game HUD's.
HintChoice FindHintChoice(int32_t kind, int32_t event, intptr_t extra);

struct HintOpening {
  const char* line;  // null for an unknown kind
  float countdown;   // seconds before the reminder, -1 none
};

HintOpening FindHintOpening(int32_t kind, bool reminder, bool spoken_before);

extern const char* const kWorkshopTips[4];
