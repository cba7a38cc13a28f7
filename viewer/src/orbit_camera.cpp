/*
 * Turns drags and key steps into a heading, pitch and distance, and builds from them a look-at
 * matrix with the eye on a sphere about the target.
 */
#include "viewer/orbit_camera.h"

#include <algorithm>

#include "g3d/trig.h"

namespace {

constexpr float kDegreesPerPixel = 0.5f;
constexpr float kZoomPerPixel = 1.01f;  // distance factor
// Short of 90, where the cosine of the pitch would be 0 and the heading would no longer move the
// eye.
constexpr float kPitchLimit = 85.0f;
constexpr float kNearest = 2.0f, kFarthest = 200.0f;

}  // namespace

void OrbitCamera::Turn(int dx, int dy) {
  heading_ = g3d_angle_difference(0.0f, heading_ + float(dx) * kDegreesPerPixel);
  pitch_ = std::clamp(pitch_ + float(dy) * kDegreesPerPixel, -kPitchLimit, kPitchLimit);
}

void OrbitCamera::Spin(float degrees) { heading_ = g3d_angle_difference(0.0f, heading_ + degrees); }

// Scales by a ratio per step: 70 steps give 1.01^70, about 2, so distance 10 becomes about 20.
void OrbitCamera::Zoom(int dy) {
  float factor = 1.0f;
  for (int i = 0; i < (dy < 0 ? -dy : dy); ++i) factor *= kZoomPerPixel;
  distance_ = std::clamp(dy < 0 ? distance_ / factor : distance_ * factor, kNearest, kFarthest);
}

Matrix34 OrbitCamera::Placement(const Vec3& target) const {
  float sh, ch, sp, cp;
  g3d_sin_cos(heading_, &sh, &ch);
  g3d_sin_cos(pitch_, &sp, &cp);
  // Heading 0 looks along +Y from -Y; a positive pitch looks down from above.
  const Vec3 eye = {target.x + distance_ * cp * sh, target.y - distance_ * cp * ch,
                    target.z + distance_ * sp};
  Matrix34 m;
  g3d_matrix_look_at(&m, &eye, &target, 0.0f);
  return m;
}
