// A widget holding exactly one child and passing every operation on to it;
// and the list of widgets deleted after the frame, for children that are
// replaced while one of their own calls still runs.
#pragma once
#include "gui/widget.h"

class WidgetWrapper : public Widget {
 public:
  Widget* child;  // owned; may be null, when every forwarded operation does nothing

  // Takes the child's rectangle.
  explicit WidgetWrapper(Widget* child);
  // The child's resources released, then the child deleted.
  ~WidgetWrapper() override;

  bool OnMouseMove(int16_t x, int16_t y) override;
  bool OnMouseDown(int16_t x, int16_t y) override;
  bool OnMouseUp(int16_t x, int16_t y) override;
  bool OnKey(uint8_t code, int32_t repeat) override;
  void Update(float seconds) override;
  bool OnHelpClick(int16_t x, int16_t y) override;
  bool HandleMessage(WidgetMessage* message) override;
  // Its own enabled byte, then the child's.
  void Enable() override;
  void Disable() override;
  // Its own rectangle, then the child's.
  void MoveBy(int32_t dx, int32_t dy) override;
  void LoadResources() override;
  void ReleaseResources() override;
  // The child's Draw, with the child's own clipping.
  void Paint(Canvas* canvas, const UiRect* clip) override;
};

// The widget is deleted (resources released first) by the next
// DeleteDeferredWidgets; null is ignored. It must already be out of its
// container.
void DeferWidgetDeletion(Widget* widget);
// Called after every frame by the scene manager, and at its shutdown. While a
// hold lives it deletes nothing, so a modal loop's frames (a message box asked
// from inside a handler) leave the widget whose call still runs alone.
void DeleteDeferredWidgets();

class DeferredDeletionHold {
 public:
  DeferredDeletionHold();
  ~DeferredDeletionHold();
  DeferredDeletionHold(const DeferredDeletionHold&) = delete;
  DeferredDeletionHold& operator=(const DeferredDeletionHold&) = delete;
};
