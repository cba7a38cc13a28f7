// The library's fixed numbers that callers never set. Each is chosen here, once.
#pragma once
#include "g3d/vec3.h"

// Weights of the middle and smallest absolute component in the fast length
// (largest + w1 * middle + w2 * smallest). 11/32 and 1/4 are exact in binary and
// keep the estimate within about 9 % of the Euclidean length in every direction.
inline constexpr float kFastLengthMiddleWeight = 11.0f / 32.0f;
inline constexpr float kFastLengthSmallestWeight = 0.25f;

// Horizontal length of the forward row below which matrix-to-Euler treats the
// placement as looking straight up or down (about 0.0006 degrees from vertical).
inline constexpr float kEulerVerticalEpsilon = 1e-5f;

// |forward . up| above which look-at stops using the world up axis as its reference
// (forward within about 2.6 degrees of vertical).
inline constexpr float kLookAtParallelThreshold = 0.999f;

// Side axis that building from a direction uses when the direction is parallel to
// up: a direction straight up then yields the same rows as a pitch of 90 degrees.
inline constexpr Vec3 kDirectionFallbackAxis = {1.0f, 0.0f, 0.0f};

// Reference axis of look-at when looking almost straight up (negated) or down: the
// rows then match a pitch of +90 or -90 degrees with heading 0.
inline constexpr Vec3 kLookAtFallbackAxis = {0.0f, 1.0f, 0.0f};

// Field of view range in degrees that cameras clamp to; the upper bound keeps
// tan(fov / 2), and with it the focal length, finite and positive.
inline constexpr float kCameraFovMin = 1.0f;
inline constexpr float kCameraFovMax = 170.0f;

// Pixels by which the inset top and left slopes of a frustum lie inside the plain
// ones.
inline constexpr float kFrustumInsetPixels = 1.0f;

// Cosine between normal and light direction that a light must exceed to contribute:
// surfaces edge-on to the light or facing away get nothing.
inline constexpr float kLightMinCosine = 0.0f;

// Level at which lighting stops adding lights: the brightest level a polygon can
// show, so further lights would be clamped away.
inline constexpr float kLightSaturationLevel = 1.0f;
