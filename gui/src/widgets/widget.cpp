/*
 * Gives widgets their default behaviour and holds the shared GUI state: root and focus widget,
 * pointer position, button and freeze flags, and the count of live widgets. The first live widget
 * installs the window message hook, and the destruction of the last one removes it. Draw narrows
 * the clip before it calls Paint, and Send picks the widget that gets a message.
 */
#include "gui/display_manager.h"
#include "gui/input_state.h"
#include "gui/widget.h"

Widget* RootWidget = nullptr;
Widget* FocusWidget = nullptr;
Point PointerPosition = {0, 0};
bool LeftButtonDown = false;
bool MouseInputFrozen = false;
int32_t LiveWidgetCount = 0;

void FreezeMouseInput() { MouseInputFrozen = true; }
void UnfreezeMouseInput() { MouseInputFrozen = false; }
void ResetMousePosition() { PointerPosition = Point{0, 0}; }

Widget::Widget(const UiRect& r) : rect(r) {
  if (++LiveWidgetCount == 1) AddWindowMessageHook(WindowMessageHook);
}

Widget::Widget() : Widget(DisplayArea()) {}

Widget::~Widget() {
  // Without these two resets the hook and Send would go on using a deleted widget.
  if (RootWidget == this) RootWidget = nullptr;
  if (FocusWidget == this) FocusWidget = nullptr;
  if (--LiveWidgetCount == 0) RemoveWindowMessageHook(WindowMessageHook);
}

bool Widget::OnMouseMove(int16_t, int16_t) { return false; }
bool Widget::OnMouseDown(int16_t, int16_t) { return false; }
bool Widget::OnMouseUp(int16_t, int16_t) { return false; }
bool Widget::OnKey(uint8_t, int32_t) { return false; }
void Widget::Update(float) {}
bool Widget::OnHelpClick(int16_t, int16_t) { return false; }
bool Widget::HandleMessage(WidgetMessage*) { return false; }
void Widget::Enable() { enabled = 1; }
void Widget::Disable() { enabled = 0; }

void Widget::MoveBy(int32_t dx, int32_t dy) {
  rect.left = static_cast<int16_t>(rect.left + dx);
  rect.right = static_cast<int16_t>(rect.right + dx);
  rect.top = static_cast<int16_t>(rect.top + dy);
  rect.bottom = static_cast<int16_t>(rect.bottom + dy);
}

bool Widget::ContainsPoint(const Point* p) {
  // Right and bottom lie outside: with left 100 and right 420, x 100 hits and x 420 misses, so
  // adjoining widgets share no point.
  return rect.left <= p->x && p->x < rect.right && rect.top <= p->y && p->y < rect.bottom;
}

void Widget::ClipToRect(UiRect* r) { r->Intersect(rect); }
void Widget::Invalidate() { AddDirtyRect(rect); }
Widget* Widget::FindWidgetAt(const Point* p) { return ContainsPoint(p) ? this : nullptr; }
void Widget::LoadResources() {}
void Widget::ReleaseResources() {}
void Widget::Paint(Canvas*, const UiRect*) {}

void Widget::Draw(Canvas* canvas, const UiRect* clip) {
  // Starting from the whole canvas allows a null clip and keeps Paint inside the surface.
  UiRect r{0, 0, static_cast<int16_t>(canvas->surface->width), static_cast<int16_t>(canvas->surface->height)};
  if (clip) r.Intersect(*clip);
  ClipToRect(&r);
  if (r.Width() > 0 && r.Height() > 0) Paint(canvas, &r);
}

bool WidgetMessage::Send(Widget* receiver) {
  // An explicit receiver beats the target, which beats the root. If the chosen widget is disabled,
  // the message is dropped and not offered to the next choice.
  Widget* w = receiver ? receiver : target ? target : RootWidget;
  if (!w || !w->enabled || id == 0 || id == -1) return false;
  return w->HandleMessage(this);
}
