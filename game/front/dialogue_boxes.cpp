/*
 * Draws a shaded, framed box with a wedge to an apex point, and builds two labels on it: a list of
 * choices and a subtitle. Adding a choice lays out the whole list and gives each choice the area
 * its lines cover. The mouse handlers track the hovered and pressed choice by those areas, and a
 * completed click sends one message and sets picked, which blocks further input until Clear. The
 * subtitle keeps a voice name and a waiting script instance, which its Clear stops and wakes.
 */
#include "game/dialogue_boxes.h"

#include "gui/draw2d.h"
#include "gui/input_state.h"
#include "media/sound_manager.h"
#include "script/host_commands.h"

namespace {

constexpr LabelLayout kDialogueLayout{LabelAlignLeft, LabelAlignTop, LabelBreakAtWidth, LabelDrawPlain};
constexpr UiRect kScreen{0, 0, 640, 480};

UiRect Inset(const UiRect& r) {
  return UiRect{int16_t(r.left + kDialogueTextInset), int16_t(r.top + kDialogueTextInset),
                int16_t(r.right - kDialogueTextInset), int16_t(r.bottom - kDialogueTextInset)};
}

}  // namespace

void DrawDialogueBox(Canvas* canvas, const UiRect& rect, Point apex) {
  // The shading is cut to the screen by hand, since ShadeRect is given no clip as the frame and
  // the wedge are. A box wholly off the screen leaves nothing to shade.
  UiRect shaded = rect;
  shaded.Intersect(kScreen);
  if (shaded.right > shaded.left && shaded.bottom > shaded.top) ShadeRect(canvas, shaded, kDialogueBoxShadePercent);
  DrawFrameRect(canvas, rect, kDialogueBoxColour, &kScreen);
  FillBlendedWedge(canvas, kDialogueBoxColour, apex, WedgeEdge{rect.left, rect.top, rect.bottom}, &kScreen);
}

DialogueChoiceList::DialogueChoiceList(const UiRect& rect, const char* fontName, uint8_t textColour,
                                       uint8_t highlight, Point apexPoint)
    : TextLabel(rect, 0, fontName, textColour, kDialogueLayout, nullptr), highlightColour(highlight),
      apex(apexPoint) {
  layoutRect = Inset(rect);
}

DialogueChoiceList::~DialogueChoiceList() {
  // FocusWidget is shared by all widgets and would otherwise point at a destroyed one.
  if (FocusWidget == this) FocusWidget = nullptr;
}

UiRect DialogueChoiceList::TextBox() const { return Inset(rect); }

void DialogueChoiceList::AddChoice(ScriptInstance* instance, int32_t value, const char* text, const char* voice) {
  choices.push_back(DialogueChoice{instance, value, TextString(), TextString(), UiRect{0, 0, 0, 0}});
  choices.back().text.AssignCStr(text ? text : "");
  choices.back().voiceName.AssignCStr(voice ? voice : "");
  Layout();
}

void DialogueChoiceList::Clear() {
  // Both point into choices and must be dropped before the entries go. Resetting picked at the end
  // lets the list take input again.
  hovered = pressed = nullptr;
  choices.clear();
  Layout();
  picked = 0;
}

void DialogueChoiceList::ForgetScriptInstances() {
  // The choices stay on screen and can still be picked; they just no longer refer to an instance.
  for (DialogueChoice& choice : choices) choice.instance = nullptr;
}

// Stacks the choices from the top of the text box. With a line height of 16 and a top of 100, a
// choice of two rows covers 100 to 132 and a following one of one row covers 132 to 148.
void DialogueChoiceList::Layout() {
  lines.clear();
  const UiRect box = TextBox();
  const int32_t lineHeight = font.LineHeight();
  int32_t pen = box.top;
  for (DialogueChoice& choice : choices) {
    const size_t before = lines.size();
    lineBreaker(&choice.text, font, box.Width(), &lines);
    // The line breaker appends to the shared list, so the growth is this choice's row count.
    const int32_t rows = int32_t(lines.size() - before);
    choice.area = UiRect{box.left, int16_t(pen), box.right, int16_t(pen + rows * lineHeight)};
    pen = choice.area.bottom;
  }
  for (LabelLine& line : lines) {
    horizontalAligner(&line, box.Width());
    line.firstVisible = 0;
    line.visibleCount = line.length;
    line.x = line.alignedX;
  }
  for (LabelEffect* effect : effects) effect->Restart(this, &lines, font);
  Invalidate();
  hovered = nullptr;
  // The areas have moved, so the hover is looked up again at the pointer's present position
  // without waiting for it to move.
  LookUpHover(PointerPosition.x, PointerPosition.y);
}

void DialogueChoiceList::LookUpHover(int16_t x, int16_t y) {
  hovered = nullptr;
  for (DialogueChoice& choice : choices)
    if (choice.area.Contains(Point{x, y})) {
      hovered = &choice;
      break;
    }
  if (hovered) Invalidate();
}

bool DialogueChoiceList::OnMouseMove(int16_t x, int16_t y) {
  if (picked) return false;
  if (hovered && hovered->area.Contains(Point{x, y})) return false;
  LookUpHover(x, y);
  return false;
}

bool DialogueChoiceList::OnMouseDown(int16_t x, int16_t y) {
  if (picked) return false;
  // A press can arrive without a move before it, so the hover is checked here too. A press between
  // choices leaves pressed null but still takes the focus.
  if (!hovered || !hovered->area.Contains(Point{x, y})) LookUpHover(x, y);
  pressed = hovered;
  FocusWidget = this;
  return true;
}

bool DialogueChoiceList::OnMouseUp(int16_t x, int16_t y) {
  if (FocusWidget == this) FocusWidget = nullptr;
  if (!pressed || picked) return false;
  LookUpHover(x, y);
  // The button must go down and come up on the same choice; releasing it over another one picks
  // nothing.
  if (hovered && hovered == pressed) {
    // This is set before the send, so that if a handler calls Clear during it, the reset of picked
    // is not overwritten afterwards. The message carries a pointer to the entry, valid only while
    // the entry stays in the list.
    picked = 1;
    WidgetMessage message{kChoicePickedMessage, reinterpret_cast<intptr_t>(pressed), nullptr, nullptr};
    message.Send();
  }
  return false;
}

void DialogueChoiceList::Paint(Canvas* canvas, const UiRect* clip) {
  if (choices.empty()) return;
  DrawDialogueBox(canvas, rect, apex);
  UiRect box = TextBox();
  if (clip) box.Intersect(*clip);
  if (box.right <= box.left || box.bottom <= box.top) return;
  // The unclipped box gives the text positions and the clipped one only limits the drawing, so a
  // partial repaint does not shift the lines.
  const UiRect textBox = TextBox();
  Point pen{textBox.left, int16_t(textBox.top + font.Baseline())};
  for (const LabelLine& line : lines) {
    pen.x = int16_t(textBox.left + line.x);
    // The pen runs on the baseline; going back up to the line's top left corner gives a point
    // inside its choice's area, so all rows of a wrapped choice light up together.
    const Point start{pen.x, int16_t(pen.y - font.Baseline())};
    const bool lit = hovered && hovered->area.Contains(start);
    glyphRunDrawer(canvas, &pen, font, lit ? highlightColour : colour, &line, &box);
    pen.y = int16_t(pen.y + font.LineHeight());
  }
}

SubtitleBox::SubtitleBox(const UiRect& rect, const char* fontName, uint8_t textColour, Point apexPoint)
    : TextLabel(rect, 0, fontName, textColour, kDialogueLayout, nullptr), apex(apexPoint) {
  layoutRect = Inset(rect);
}

UiRect SubtitleBox::TextBox() const { return Inset(rect); }

void SubtitleBox::AddLine(const char* line, ScriptInstance* instance, const char* voice) {
  ClearText();
  SetText(line ? line : "");
  waiting = instance;
  voiceName.AssignCStr(voice ? voice : "");
}

ScriptInstance* SubtitleBox::Clear() {
  // The voice is stopped before idle sounds are unloaded, so that it is no longer in use by then.
  // The instance is woken and also returned; with none waiting the result is null.
  if (voiceName.length > 0) {
    if (TheSoundManager) TheSoundManager->Stop(voiceName.text);
    voiceName.AssignText(nullptr, 0);
    if (TheSoundManager) TheSoundManager->UnloadIdle();
  }
  ScriptInstance* instance = waiting;
  if (instance) script_instance_wake(instance);
  waiting = nullptr;
  return instance;
}

void SubtitleBox::Paint(Canvas* canvas, const UiRect* clip) {
  if (text.length == 0) return;
  DrawDialogueBox(canvas, rect, apex);
  TextLabel::Paint(canvas, clip);
}
