// The workshop's main 3D view of the current design. A pick lifts a part and
// drags it in the plane facing the camera; the release snaps it onto the
// nearest fitting free joint within the snap distance, or removes it over the
// trash area or outside the view. A type chosen in the catalogue (2001)
// follows the pointer until the next click. In colour mode a click repaints
// the mask colour under the pointer. Free joints show as markers in their
// category's colour; those that fit the held part blink every 500 ms.
//
// Messages sent (to the root widget): 2000 (type, data the part) when a part
// is picked, painted or filled; 2006 when the design moved or animates; 2012
// after a drop; 2013 (param the part) for each part removed, after it left the
// list and before it is deleted; 2011 when the design became empty; 1000 and
// 1001 while spinning; 1002, 1001, 1000 to reset the view.
#pragma once
#include <cstdint>

#include "game/part.h"
#include "game/viewport_widget.h"
#include "platform/text_string.h"

struct RayHit;

inline constexpr int32_t kMsgPaintColour = 2003;
inline constexpr int32_t kMsgToggleAnimations = 2004;
inline constexpr int32_t kMsgClearDesign = 2005;
inline constexpr int32_t kMsgDesignEmptied = 2011;
inline constexpr int32_t kMsgSpinPitchUp = 2014;
inline constexpr int32_t kMsgSpinPitchDown = 2015;
inline constexpr int32_t kMsgSpinHeadingUp = 2016;
inline constexpr int32_t kMsgSpinHeadingDown = 2017;
inline constexpr int32_t kMsgToggleActionAnimations = 2019;
inline constexpr int32_t kMsgColourModeOff = 2026;

class DesignAssemblyView : public OrbitViewWidget {
 public:
  uint8_t animationsOn = 0;
  uint8_t actionAnimations = 0;
  float pitchSpinSpeed = 0.0f, pitchSpinTime = 0.0f, pitchSpinBase = 0.0f;
  float headingSpinSpeed = 0.0f, headingSpinTime = 0.0f, headingSpinBase = 0.0f;
  uint8_t colourMode = 0;
  uint8_t paintColour = 0;  // a palette index; 0: none
  Vec3 dragAnchor = {0.0f, 0.0f, 0.0f};
  Part* held = nullptr;
  uint8_t fromCatalogue = 0;
  uint32_t blinkTime = 0;  // milliseconds of the services clock
  uint8_t blinkOn = 0;
  uint8_t overTrash = 0;
  UiRect trashRect;
  TextString trashImageName;
  Surface* trashImage = nullptr;  // owned

  DesignAssemblyView(const UiRect& rect, const UiRect& trash_rect, const char* trash_image);
  ~DesignAssemblyView() override;

  // The design part with the nearest hit on the ray through the point; `hit`
  // holds that hit.
  Part* PickPart(Point point, RayHit* hit);
  // Removes the part's subtree from the design, children first; a held part
  // among them is let go.
  void RemovePart(Part* part);
  void StartAnimations();
  // The part whose capacity a supply dropped on `part` fills, or null.
  static Part* FindContainer(Part* part);
  // Repaints the mask colour under the point on the part there; false when
  // no part is there or no colour is chosen.
  bool PaintPart(Point point);
  void PickUp(Point point);
  void Drop(Point point);

  void LoadResources() override;
  void ReleaseResources() override;
  bool ContainsPoint(const Point* point) override;
  void Update(float seconds) override;
  bool OnMouseDown(int16_t x, int16_t y) override;
  bool OnMouseUp(int16_t x, int16_t y) override;
  bool OnMouseMove(int16_t x, int16_t y) override;
  bool OnHelpClick(int16_t x, int16_t y) override;
  bool HandleMessage(WidgetMessage* message) override;
  void Paint(Canvas* canvas, const UiRect* clip) override;

 private:
  // The ray from the camera through the point: origin and unit direction.
  void Ray(Point point, Vec3* origin, Vec3* direction);
  // The view's camera current at its placement: projections see the view as it is now.
  void CameraAtPlacement();
  // Screen distance between the projections of two world points.
  float ScreenDistance(const Vec3& a, const Vec3& b);
  // Snaps the held part onto, or takes into its own sockets, the nearest
  // fitting free joints; the sound to play.
  const char* Snap();
  void DrawMarkers(Canvas* canvas, const UiRect* clip);
  void LetGo();
  // Others remove parts too (the workshop's clear before its help overlay):
  // a held part no longer in the design is let go.
  void ForgetRemovedHeldPart();
  static uint32_t NowMilliseconds();
  void SpinMessage(int32_t id, float* speed, float* time, float* base, float current);
};
