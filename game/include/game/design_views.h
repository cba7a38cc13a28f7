// Orbit views that show parts: a design (its own parts, else the current
// design) fitted to its box and a design file previewed in it; one part of a
// type; a showcase of seven random designs in turn; and the workshop's zoom
// view, whose green frame marks what the main view sees and, dragged, moves
// the main view's target (1003 to the root widget).
#pragma once
#include <cstdint>
#include <string>

#include "game/part.h"
#include "game/viewport_widget.h"

inline constexpr int32_t kMsgDesignReplaced = 2005;
inline constexpr int32_t kMsgDesignChanged = 2006;
inline constexpr int32_t kMsgPartAdded = 2012;
inline constexpr int32_t kMsgPartRemoved = 2013;
inline constexpr int32_t kMsgPreviewFile = 4003;
inline constexpr int32_t kMsgAdoptPreview = 4009;

class DesignView : public OrbitViewWidget {
 public:
  std::string previewName;  // the design file shown; empty when none
  float turnAngle = 0.0f;
  PartList ownParts;

  explicit DesignView(const UiRect& rect);
  ~DesignView() override;

  // The own parts when there are any, else the current design's.
  PartList& ShownList();
  // Distance and target that show the whole list; an empty list keeps both.
  void FitCamera();
  // Turns every orbit view of the screen (1000 to the root widget).
  void Turn(float seconds);

  bool HandleMessage(WidgetMessage* message) override;
  bool OnHelpClick(int16_t x, int16_t y) override;
  void Paint(Canvas* canvas, const UiRect* clip) override;

 protected:
  // Empties the own list; a list that holds parts it does not own only drops them.
  virtual void DropOwnParts();
  void PaintList(const UiRect* clip, PartList& list);
};

class PartPreview : public DesignView {
 public:
  // A part of `type` in the own list; none without a type.
  PartPreview(const UiRect& rect, PartType* type);
  bool OnHelpClick(int16_t x, int16_t y) override;
};

class DesignShowcase : public DesignView {
 public:
  float shownTimeLeft = 0.0f;
  int32_t shownIndex = 0;
  PartList designs[7];

  explicit DesignShowcase(const UiRect& rect);
  ~DesignShowcase() override;
  void Update(float seconds) override;

 protected:
  void DropOwnParts() override;

 private:
  void Show(int32_t index);
};

class DesignZoomView : public OrbitViewWidget {
 public:
  uint8_t dragging = 0;
  Point frameCentre;
  Vec3 zoomTarget = {0.0f, 0.0f, 0.0f};
  float startAngle;
  float frameAngle;

  DesignZoomView(const UiRect& rect, int32_t zoom);

  // The frame of the main view's angle centred on `centre`.
  UiRect FrameAround(Point centre) const;
  // Moves the frame to `point`, kept inside the widget; a changed centre sends
  // the plane point under it as the new target.
  void Pan(Point point, bool force);

  bool HandleMessage(WidgetMessage* message) override;
  bool OnMouseDown(int16_t x, int16_t y) override;
  bool OnMouseMove(int16_t x, int16_t y) override;
  bool OnMouseUp(int16_t x, int16_t y) override;
  bool OnHelpClick(int16_t x, int16_t y) override;
  void Paint(Canvas* canvas, const UiRect* clip) override;
};
