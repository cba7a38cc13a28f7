// The widget wrapper's forwarding and the deferred-deletion list.
#include "gui/widget_wrapper.h"

#include <vector>

// Takes over the child and copies its rectangle. A null child is allowed: forwarded calls then do
// nothing or return false.
WidgetWrapper::WidgetWrapper(Widget* c) : Widget(c ? c->rect : UiRect{}), child(c) {}

WidgetWrapper::~WidgetWrapper() {
  if (child) child->ReleaseResources();
  delete child;
}

bool WidgetWrapper::OnMouseMove(int16_t x, int16_t y) { return child && child->OnMouseMove(x, y); }
bool WidgetWrapper::OnMouseDown(int16_t x, int16_t y) { return child && child->OnMouseDown(x, y); }
bool WidgetWrapper::OnMouseUp(int16_t x, int16_t y) { return child && child->OnMouseUp(x, y); }
bool WidgetWrapper::OnKey(uint8_t code, int32_t repeat) { return child && child->OnKey(code, repeat); }
void WidgetWrapper::Update(float seconds) {
  if (child) child->Update(seconds);
}
bool WidgetWrapper::OnHelpClick(int16_t x, int16_t y) { return child && child->OnHelpClick(x, y); }
bool WidgetWrapper::HandleMessage(WidgetMessage* m) { return child && child->HandleMessage(m); }

// Both flags change together, because the forwarding calls do not test the child's own.
void WidgetWrapper::Enable() {
  enabled = 1;
  if (child) child->Enable();
}

void WidgetWrapper::Disable() {
  enabled = 0;
  if (child) child->Disable();
}

// The wrapper's rectangle must move with the child's, since Draw clips to it before the child is
// drawn.
void WidgetWrapper::MoveBy(int32_t dx, int32_t dy) {
  rect.left = int16_t(rect.left + dx);
  rect.right = int16_t(rect.right + dx);
  rect.top = int16_t(rect.top + dy);
  rect.bottom = int16_t(rect.bottom + dy);
  if (child) child->MoveBy(dx, dy);
}

void WidgetWrapper::LoadResources() {
  if (child) child->LoadResources();
}

void WidgetWrapper::ReleaseResources() {
  if (child) child->ReleaseResources();
}

void WidgetWrapper::Paint(Canvas* canvas, const UiRect* clip) {
  // Calling Draw and not Paint narrows the clip to the child's own rectangle as well.
  if (child) child->Draw(canvas, clip);
}

namespace {
std::vector<Widget*> deferred;
int32_t holds = 0;
}  // namespace

DeferredDeletionHold::DeferredDeletionHold() { ++holds; }
// Holds nest. Ending the last one deletes nothing by itself; that waits for the next
// DeleteDeferredWidgets call.
DeferredDeletionHold::~DeferredDeletionHold() { --holds; }

// The list does not look for duplicates, so a widget may be queued only once before it is deleted.
void DeferWidgetDeletion(Widget* widget) {
  if (widget) deferred.push_back(widget);
}

void DeleteDeferredWidgets() {
  if (holds > 0) return;
  // A deletion may defer further widgets: take the list first.
  while (!deferred.empty()) {
    std::vector<Widget*> batch;
    // Widgets queued by a destructor land in the emptied list, where they cannot upset the loop
    // over batch; the outer loop then picks them up.
    batch.swap(deferred);
    for (Widget* w : batch) {
      w->ReleaseResources();
      delete w;
    }
  }
}
