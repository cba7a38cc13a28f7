// What the screen definition factory and the screens leave to the layers that
// build the rest of the front end: one builder slot per widget keyword, the
// screen-side widgets of other parts, navigation and the typed commands. Every
// slot starts with a default; later parts of the program install theirs.
#pragma once
#include <cstdint>

#include "gui/screen_keywords.h"
#include "gui/ui_rect.h"

class FlicAnimation;
class KeyValueTable;
class Scene;
class ScreenBase;
class Surface;
class TextReader;
class Widget;

// Builds a widget from the rest of a definition line (and any lines it
// announces); null for none. Texts are keys resolved through `table`.
using WidgetBuilder = Widget* (*)(TextReader* reader, KeyValueTable* table);

// Indexed by WidgetKeyword. A null slot reads the line and the lines it
// announces (radio group buttons), reports that the keyword has no builder and
// makes nothing.
extern WidgetBuilder WidgetBuilders[kWidgetKeywordCount];

// The FLIC animation maker behind the animation keywords and the help overlay
// (rect, file name, message id, looping). The stand-in makes nothing.
extern FlicAnimation* (*CreateFlicAnimationSlot)(const UiRect& rect, const char* file_name, int32_t message_id,
                                                 bool loop);

// Screen keywords whose widgets other parts build; null: the line (and for the
// stacked list its entry lines) is read, reported, and nothing is made.
// The clock: the rest of the line. The delayed widget wraps `inner` (owned by
// the result, or deleted by the slot when it makes nothing). The stacked list:
// the rest of its line and its entry lines, the pages parsed by the screen.
extern Widget* (*ClockTextSlot)(TextReader* reader, KeyValueTable* table);
extern Widget* (*DelayedActionSlot)(Widget* inner, float show_delay, float hide_time);
extern Widget* (*StackedEntryListSlot)(ScreenBase* screen, TextReader* reader, KeyValueTable* table);

// Navigation 101..108: the scene to go to and return from, or null. The
// backdrop (for 102 and 104) is the screen's darkened copy of the display,
// owned by the screen; 103 checks the design itself.
extern Scene* (*NavigationSceneHook)(int32_t id, Surface* backdrop);
// One of the eight typed commands (TypedCommand).
extern void (*TypedCommandHook)(int32_t command);
