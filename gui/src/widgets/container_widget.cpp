/*
 * Groups child widgets in one list and passes input, messages, updates, resource calls and
 * painting on to them in list order. Walk is the shared loop: input and message calls stop at the
 * first child that returns true, while updates, moves, resource calls and painting go through the
 * whole list. The container owns its children and deletes them in its destructor.
 */
#include "gui/widget.h"

ContainerWidget::ContainerWidget(const UiRect& r) : Widget(r) {}
ContainerWidget::ContainerWidget() : Widget() {}

// Each pointer leaves the list before its widget is deleted, so the list never holds a widget that
// is being destroyed.
void ClearWidgetList(std::list<Widget*>* list) {
  while (!list->empty()) {
    Widget* widget = list->front();
    list->pop_front();
    delete widget;
  }
}

ContainerWidget::~ContainerWidget() {
  // Children release their resources while all of them still exist; deletion starts afterwards.
  ContainerWidget::ReleaseResources();
  ClearWidgetList(&children);
}

void ContainerWidget::AddChild(Widget* child) { children.push_back(child); }

// Every walk takes the next node before it calls into the current child.
template <typename Visit>
static bool Walk(std::list<Widget*>& list, Visit visit) {
  for (auto it = list.begin(); it != list.end();) {
    Widget* child = *it++;
    if (visit(child)) return true;
  }
  return false;
}

bool ContainerWidget::OnMouseMove(int16_t x, int16_t y) {
  const Point p{x, y};
  return Walk(children, [&](Widget* c) { return c->enabled && c->ContainsPoint(&p) && c->OnMouseMove(x, y); });
}
bool ContainerWidget::OnMouseDown(int16_t x, int16_t y) {
  const Point p{x, y};
  return Walk(children, [&](Widget* c) { return c->enabled && c->ContainsPoint(&p) && c->OnMouseDown(x, y); });
}
bool ContainerWidget::OnMouseUp(int16_t x, int16_t y) {
  const Point p{x, y};
  return Walk(children, [&](Widget* c) { return c->enabled && c->ContainsPoint(&p) && c->OnMouseUp(x, y); });
}
bool ContainerWidget::OnKey(uint8_t code, int32_t repeat) {
  return Walk(children, [&](Widget* c) { return c->enabled && c->OnKey(code, repeat); });
}
void ContainerWidget::Update(float seconds) {
  Walk(children, [&](Widget* c) {
    if (c->enabled) c->Update(seconds);
    return false;
  });
}
// Unlike the other mouse calls, this one does not test enabled, so a disabled child under the
// point can still answer.
bool ContainerWidget::OnHelpClick(int16_t x, int16_t y) {
  const Point p{x, y};
  return Walk(children, [&](Widget* c) { return c->ContainsPoint(&p) && c->OnHelpClick(x, y); });
}
bool ContainerWidget::HandleMessage(WidgetMessage* m) {
  return Walk(children, [&](Widget* c) { return c->enabled && c->HandleMessage(m); });
}
void ContainerWidget::MoveBy(int32_t dx, int32_t dy) {
  Widget::MoveBy(dx, dy);
  Walk(children, [&](Widget* c) {
    c->MoveBy(dx, dy);
    return false;
  });
}
// Where children overlap, the earliest in the list wins. The container itself is not a result:
// without a match the caller gets null.
Widget* ContainerWidget::FindWidgetAt(const Point* p) {
  Widget* found = nullptr;
  Walk(children, [&](Widget* c) { return (found = c->FindWidgetAt(p)) != nullptr; });
  return found;
}
void ContainerWidget::LoadResources() {
  Walk(children, [](Widget* c) {
    c->LoadResources();
    return false;
  });
}
void ContainerWidget::ReleaseResources() {
  Walk(children, [](Widget* c) {
    c->ReleaseResources();
    return false;
  });
}
void ContainerWidget::Paint(Canvas* canvas, const UiRect* clip) {
  Walk(children, [&](Widget* c) {
    c->Draw(canvas, clip);
    return false;
  });
}
