// The two HUD boxes of level dialogue: the subtitle of the line being spoken,
// and the answers the player may pick (the one under the pointer highlighted,
// a pick reported with message 8000, its parameter the choice). Both are text
// labels on a darkened, framed box with a translucent wedge from a fixed point
// of the screen to the box's left edge.
#pragma once
#include <cstdint>
#include <list>

#include "gui/text_label.h"
#include "platform/text_string.h"

struct ScriptInstance;

inline constexpr int32_t kChoicePickedMessage = 8000;
inline constexpr uint8_t kDialogueBoxColour = 70;
inline constexpr int32_t kDialogueBoxShadePercent = 40;
inline constexpr int32_t kDialogueTextInset = 2;

struct DialogueChoice {
  ScriptInstance* instance;  // the offering instance; null once forgotten
  int32_t value;
  TextString text;       // as shown
  TextString voiceName;  // played when picked; may be empty
  UiRect area;           // its rows in the list
};

class DialogueChoiceList : public TextLabel {
 public:
  std::list<DialogueChoice> choices;  // in the order offered
  uint8_t highlightColour;
  Point apex;
  uint8_t picked = 0;
  DialogueChoice* hovered = nullptr;
  DialogueChoice* pressed = nullptr;

  DialogueChoiceList(const UiRect& rect, const char* fontName, uint8_t textColour, uint8_t highlightColour,
                     Point apex);
  ~DialogueChoiceList() override;

  void AddChoice(ScriptInstance* instance, int32_t value, const char* text, const char* voiceName);
  void Clear();
  // The offering instances are about to be freed: the choices forget them.
  void ForgetScriptInstances();
  UiRect TextBox() const;

  bool OnMouseMove(int16_t x, int16_t y) override;
  bool OnMouseDown(int16_t x, int16_t y) override;
  bool OnMouseUp(int16_t x, int16_t y) override;
  void Paint(Canvas* canvas, const UiRect* clip) override;

 private:
  void Layout();
  void LookUpHover(int16_t x, int16_t y);
};

class SubtitleBox : public TextLabel {
 public:
  Point apex;
  ScriptInstance* waiting = nullptr;  // the instance sleeping on the line
  TextString voiceName;

  SubtitleBox(const UiRect& rect, const char* fontName, uint8_t textColour, Point apex);

  // The line replaces any text shown before.
  void AddLine(const char* text, ScriptInstance* instance, const char* voiceName);
  // Stops the line's voice, wakes the waiting instance (it runs on at its next
  // tick) and forgets it; the instance, or null. The caller clears the text.
  ScriptInstance* Clear();
  // The waiting instance is about to be freed: the box forgets it.
  void ForgetScriptInstance() { waiting = nullptr; }
  UiRect TextBox() const;
  void Paint(Canvas* canvas, const UiRect* clip) override;
};

// The darkened box, its outline and the wedge from the apex, within the screen.
void DrawDialogueBox(Canvas* canvas, const UiRect& rect, Point apex);
