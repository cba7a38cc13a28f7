// The retained widget tree: widgets, containers and the messages between them.
#pragma once
#include <cstdint>
#include <list>

#include "gui/surface.h"
#include "gui/ui_rect.h"

class Widget;

struct WidgetMessage {
  int32_t id;
  intptr_t param;  // pointer-sized: a handle or pointer arrives intact
  void* data;
  Widget* target;

  // Delivers at once to the receiver, else the target, else the root widget,
  // when it exists and is enabled and the id is neither 0 nor -1; its answer,
  // else false. Messages are never queued.
  bool Send(Widget* receiver = nullptr);
};

class Widget {
 public:
  uint8_t enabled = 1;
  UiRect rect;

  explicit Widget(const UiRect& rect);
  // The whole display of the current mode.
  Widget();
  virtual ~Widget();
  Widget(const Widget&) = delete;
  Widget& operator=(const Widget&) = delete;

  virtual bool OnMouseMove(int16_t x, int16_t y);
  virtual bool OnMouseDown(int16_t x, int16_t y);
  virtual bool OnMouseUp(int16_t x, int16_t y);
  virtual bool OnKey(uint8_t code, int32_t repeat);
  virtual void Update(float seconds);
  virtual bool OnHelpClick(int16_t x, int16_t y);
  virtual bool HandleMessage(WidgetMessage* message);
  virtual void Enable();
  virtual void Disable();
  virtual void MoveBy(int32_t dx, int32_t dy);
  virtual bool ContainsPoint(const Point* point);
  virtual void ClipToRect(UiRect* r);
  virtual void Invalidate();
  virtual Widget* FindWidgetAt(const Point* point);
  virtual void LoadResources();
  virtual void ReleaseResources();
  virtual void Paint(Canvas* canvas, const UiRect* clip);

  // Paints within the canvas, the clip and the widget's rect; nothing when that
  // is empty.
  void Draw(Canvas* canvas, const UiRect* clip);
};

// Unlinks every widget of the list and deletes it through its virtual
// destructor, front first; the list is left empty.
void ClearWidgetList(std::list<Widget*>* list);

class ContainerWidget : public Widget {
 public:
  std::list<Widget*> children;  // owned; offered input and painted in order

  explicit ContainerWidget(const UiRect& rect);
  ContainerWidget();
  ~ContainerWidget() override;

  // Appends and takes ownership.
  void AddChild(Widget* child);

  bool OnMouseMove(int16_t x, int16_t y) override;
  bool OnMouseDown(int16_t x, int16_t y) override;
  bool OnMouseUp(int16_t x, int16_t y) override;
  bool OnKey(uint8_t code, int32_t repeat) override;
  void Update(float seconds) override;
  bool OnHelpClick(int16_t x, int16_t y) override;
  bool HandleMessage(WidgetMessage* message) override;
  void MoveBy(int32_t dx, int32_t dy) override;
  // The first child (enabled or not) that finds a widget; never the container.
  Widget* FindWidgetAt(const Point* point) override;
  void LoadResources() override;
  void ReleaseResources() override;
  void Paint(Canvas* canvas, const UiRect* clip) override;
};
