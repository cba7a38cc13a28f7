// The sky layer: texture coordinates of sky faces, asked for by the portal
// renderer. A first-layer face (face flag 0x200) is drawn at the far plane
// with coordinates from its screen position, turned with the camera's roll
// and shifted with its heading and pitch; a sky-plane face (0x400) takes them
// from where each corner's view ray meets a horizontal plane above. Both add
// their layer's scroll and the face's texture offset. Main thread only.
#pragma once
#include <cstdint>

#include "g3d/vec3.h"

struct Face;
struct PolygonRecord;

struct SkyState {
  float texture_scale;   // S: texture units per degree of heading or pitch
  float screen_scale;    // B
  Vec3 plane_point;      // (p, p, h)
  float pixel_scale;     // K = B / focal length, per frame
  float roll_sin, roll_cos;
  float drift_u, drift_v;  // -(heading x S), -(pitch x S)
};

extern SkyState sky_state;

// Level start, from the header's sky_a, sky_b and sky_c; returns 1.
int sky_setup(float a, float b, float c);
// First thing in every rendered frame: the current camera's scale, roll and drift.
void sky_update();
// A first-layer sky polygon, already clipped and projected: modes, far depth, coordinates.
void sky_texcoords(PolygonRecord* polygon, const Face* face, int32_t corner_count);
// A sky-plane polygon: modes, coordinates and depths from its clipped
// camera-space corners.
void sky_plane_texcoords(PolygonRecord* polygon, const Face* face, const Vec3* corners,
                         int32_t corner_count);
