// A camera that orbits a target point: heading and pitch in degrees about it at
// a distance, turned by mouse drags and zoomed by drags or keys.
#pragma once
#include "g3d/matrix.h"

class OrbitCamera {
 public:
  OrbitCamera(float heading, float pitch, float distance) : heading_(heading), pitch_(pitch), distance_(distance) {}

  // Pixels dragged: x turns the heading, y the pitch (kept within +-85 degrees).
  void Turn(int dx, int dy);
  // Turns the heading by `degrees` (the turntable of --spin).
  void Spin(float degrees);
  // Pixels dragged down (or key steps) move away; the distance stays in range.
  void Zoom(int dy);
  // The camera's placement: at the orbit point, looking at the target.
  Matrix34 Placement(const Vec3& target) const;

  float distance() const { return distance_; }

 private:
  float heading_;
  float pitch_;
  float distance_;
};
