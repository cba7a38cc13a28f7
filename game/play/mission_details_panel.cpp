// The mission details panel.
#include "game/mission_details_panel.h"

#include <string>

#include "engine/items.h"
#include "engine/world.h"
#include "game/game_screen.h"
#include "game/missions.h"
#include "g3d/color_map.h"
#include "gui/draw2d.h"
#include "gui/screen_base.h"
#include "platform/nearest_colour.h"
#include "platform/text_reader.h"

namespace {

constexpr int32_t kPanelHelpText = 31003;
constexpr int32_t kInset = 2;
// The dim colour is searched among palette entries 5..147.
constexpr int32_t kDimFirstEntry = 5, kDimEntries = 143;
// Paint and the constructor rely on this order: 0 heads the second group of objectives, 1 is the
// panel's title, 2 to 4 name the levels.
constexpr const char* kPanelTextKeys[5] = {"panel_second_column", "panel_title", "panel_level_1", "panel_level_2",
                                           "panel_level_3"};

// A null or empty name gives no font, and Paint then draws nothing.
Font* OpenFont(const char* name) { return name && *name ? new Font(name) : nullptr; }

// The recorded mark wins. Without it, a running level is asked whether the player holds the item
// now, so an objective can show as met before the level's end marks it. The kind is checked before
// it is used to read the attribute.
bool ObjectiveMet(const MissionObjective& o) {
  if (o.met) return true;
  if (!CurrentGameScreen || !world_current || !world_current->player || !o.KindIsValid()) return false;
  return attr_get(world_current->player, o.itemKind) != 0.0f;
}

// Returns the y where the next content starts, counting one line of text: with top 10 and a line
// height of 12 the rule stands at 23 and the result is 25.
int32_t Underlined(Canvas* canvas, const Font& font, const UiRect& box, int32_t top, const char* text, uint8_t colour,
                   const UiRect* clip) {
  const UiRect r{box.left, int16_t(top), box.right, box.bottom};
  DrawTextWrapped(canvas, font, &r, text, colour, clip);
  const int32_t under = top + font.LineHeight() + 1;
  DrawLine(canvas, Point{box.left, int16_t(under)}, Point{box.right, int16_t(under)}, colour, clip);
  return under + 2;
}

}  // namespace

MissionDetailsPanel::MissionDetailsPanel(const UiRect& r, const char* first_font, uint8_t first_colour,
                                         const char* second_font, uint8_t second_colour)
    : Widget(r),
      firstFont(OpenFont(first_font)),
      firstColour(first_colour),
      secondFont(OpenFont(second_font)),
      secondColour(second_colour) {
  for (int32_t i = 0; i < 5; ++i) texts[i] = LookupText(kPanelTextKeys[i], nullptr);
  // The panel sends itself the selection message, so it starts with the current mission through
  // the same path as later selections. The texts and colours are already set by then.
  WidgetMessage m{kMsgMissionSelected, reinterpret_cast<intptr_t>(CurrentMission), nullptr, nullptr};
  HandleMessage(&m);
}

// The panel owns its two fonts; the mission is only pointed at and is not deleted here.
MissionDetailsPanel::~MissionDetailsPanel() {
  delete firstFont;
  delete secondFont;
}

// Returns false even for the message it handles. The record is kept as a pointer, so it must stay
// alive until another selection replaces it.
bool MissionDetailsPanel::HandleMessage(WidgetMessage* m) {
  if (m->id != kMsgMissionSelected) return false;
  mission = reinterpret_cast<MissionRecord*>(m->param);
  uint8_t dim = secondColour;
  const ColorMap* map = g3d_current_shade_map;
  // Colours 0 to 4, or a missing shade map, leave the dim colour equal to the full one, and the
  // levels then look alike.
  if (secondColour > 4 && map) {
    const uint8_t* rgb = map->palette + secondColour * 3;
    // Looks for the palette entry nearest to about half the brightness: a component of 200 becomes
    // 200 * 128 / 255 = 100. The search starts at entry 5, so its result is an offset: 10 means
    // palette entry 15.
    const int32_t n = NearestPaletteColour(map->palette + kDimFirstEntry * 3, kDimEntries,
                                           float(rgb[0] * 128 / 255), float(rgb[1] * 128 / 255),
                                           float(rgb[2] * 128 / 255));
    dim = uint8_t(kDimFirstEntry + n);
  }
  // All levels are dimmed first, then the mission's own gets the full colour. A level outside 1 to
  // 3 leaves all of them dim.
  for (uint8_t& c : levelColours) c = dim;
  if (mission && mission->level >= 1 && mission->level <= 3) levelColours[mission->level - 1] = secondColour;
  Invalidate();
  return false;
}

bool MissionDetailsPanel::OnHelpClick(int16_t, int16_t) {
  WidgetMessage{30001, kPanelHelpText, nullptr, nullptr}.Send();
  return true;
}

void MissionDetailsPanel::Paint(Canvas* canvas, const UiRect* clip) {
  if (!mission || !firstFont || !secondFont || firstFont->Empty() || secondFont->Empty()) return;
  const UiRect box{int16_t(rect.left + kInset), int16_t(rect.top + kInset), int16_t(rect.right - kInset),
                   int16_t(rect.bottom - kInset)};
  int32_t y = Underlined(canvas, *firstFont, box, box.top, texts[1], firstColour, clip);
  // Whole-number division: a box 200 wide gives columns of 66 and leaves 2 pixels free at the
  // right.
  const int32_t third = box.Width() / 3;
  for (int32_t i = 0; i < 3; ++i) {
    const UiRect column{int16_t(box.left + i * third), int16_t(y), int16_t(box.left + (i + 1) * third), box.bottom};
    DrawTextWrappedCentred(canvas, *secondFont, &column, texts[2 + i], levelColours[i], clip);
  }
  y += secondFont->LineHeight() + 2;
  y = Underlined(canvas, *firstFont, box, y, mission->title.text ? mission->title.text : "", firstColour, clip);
  const int32_t level = mission->Difficulty();
  const int32_t line = secondFont->LineHeight();
  // Two passes over the same list: first the objectives without the second-column flag, then,
  // under their own heading, those with it. As y runs on, the second group stands below the first,
  // not beside it.
  for (int32_t column = 0; column < 2; ++column) {
    if (column == 1) y = Underlined(canvas, *firstFont, box, y, texts[0], firstColour, clip);
    for (const MissionObjective& o : mission->objectives) {
      if (o.level != level || (o.secondColumn != 0) != (column == 1)) continue;
      // Centres the square mark in the text line: with a line of 16 it is 8 wide and starts 4 in
      // and 4 down, and the text begins 16 from the box's left edge.
      const int32_t side = line / 2, in = line / 4;
      const UiRect mark{int16_t(box.left + in), int16_t(y + in), int16_t(box.left + in + side),
                        int16_t(y + in + side)};
      if (ObjectiveMet(o))
        FillRect(canvas, mark, firstColour, clip);
      else
        DrawFrameRect(canvas, mark, firstColour, clip);
      UiRect text{int16_t(mark.right + in), int16_t(y), box.right, box.bottom};
      DrawTextWrapped(canvas, *secondFont, &text, o.text.text ? o.text.text : "", secondColour, clip);
      // The wrapped text is measured after drawing so that an objective of several lines pushes
      // the next one down.
      Point end{};
      MeasureWrappedText(&end, *secondFont, &text, o.text.text ? o.text.text : "", uint32_t(o.text.length));
      y = end.y + line;
    }
  }
}

// The tokens must come in this order: the four edges, the first font and its colour, the second
// font and its colour. Colours are cut to 8 bits, so 300 would become 44.
Widget* BuildMissionDetailsPanel(TextReader* r, KeyValueTable*) {
  UiRect rect{};
  r->ReadRect(&rect.left, &rect.top, &rect.right, &rect.bottom);
  const std::string first = r->NextToken();
  int32_t first_colour = 0;
  r->ReadInt(&first_colour);
  const std::string second = r->NextToken();
  int32_t second_colour = 0;
  r->ReadInt(&second_colour);
  return new MissionDetailsPanel(rect, first.c_str(), uint8_t(first_colour), second.c_str(), uint8_t(second_colour));
}
