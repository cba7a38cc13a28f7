/*
 * Reads a point cloud from a text file. The header goes straight into the cloud, then the point
 * lines fill arrays that the cloud owns. The order matters: the texture set named in the header
 * supplies the frame count against which each point's frame is checked. The first failed step ends
 * the parse, and the tokenizer is closed on either outcome.
 */
#include "g3d/point_cloud.h"
#include "g3d/texture_set.h"
#include "platform/tokenizer.h"
#include "src/resource_name.h"
#include "src/text_fields.h"

namespace {

bool read_real_line(TextFields* in, float* value, const char* what) {
  return text_next_line(in, 1, what) && text_real(in, 0, value, what);
}

// The calls follow the order of the lines in the file, and the first failure skips the rest. The
// contents of the two opening lines and of the bounds keyword line are not examined here.
bool read_header(TextFields* in, PointCloud* cloud, float* point_size) {
  int32_t shading;
  if (!text_next_line(in, 1, "header keyword") || !text_next_line(in, 2, "second line") ||
      !read_real_line(in, point_size, "point size") || !text_next_line(in, 1, "texture set"))
    return false;
  cloud->texture_set = g3d_texset_load(text_word(0), 0, 0);
  if (!cloud->texture_set) return text_fail(in, "texture set %s does not load", text_word(0));
  if (!text_next_line(in, 1, "shading") || !text_int(in, 0, &shading, "shading") ||
      !text_next_line(in, 1, "bounds keyword") || !read_real_line(in, &cloud->radius, "radius") ||
      !text_next_line(in, 3, "extra line"))
    return false;
  cloud->shading = shading;
  for (int i = 0; i < 3; ++i)
    if (!text_real(in, i, &cloud->extra[i], "extra value")) return false;
  return true;
}

bool read_points(TextFields* in, PointCloud* cloud, float point_size) {
  uint32_t count;
  // The limit is also the size of the draw's scratch array, so a loaded cloud is never cut short
  // when drawn.
  if (!text_count(in, G3D_CLOUD_MAX_POINTS, text_line_bytes(5), &count, "point count")) return false;
  // init keeps the texture set and the shading; the radius read is put back.
  const float radius = cloud->radius;
  if (!g3d_cloud_init(cloud, count, point_size, cloud->texture_set, cloud->shading, 1))
    return text_fail(in, "no memory for %u points", count);
  cloud->radius = radius;
  const int32_t frames = int32_t(cloud->texture_set->frame_count);
  for (uint32_t i = 0; i < count; ++i) {
    Vec3& p = cloud->points[i];
    int32_t frame;
    // Field 0 of a point line is not used; the position is in fields 1 to 3 and the frame in field
    // 4.
    if (!text_next_line(in, 5, "point line") || !text_real(in, 1, &p.x, "x") ||
        !text_real(in, 2, &p.y, "y") || !text_real(in, 3, &p.z, "z") ||
        !text_int(in, 4, &frame, "frame"))
      return false;
    // With 8 frames, -1 to 7 pass and 8 is refused. -1 is also what init gives a point and what
    // the draw uses when there is no frame array.
    if (frame < -1 || frame >= frames)
      return text_fail(in, "frame %d outside -1..%d of the texture set", frame, frames - 1);
    cloud->point_frames[i] = frame;
  }
  return true;
}

}  // namespace

// The cloud must be initialised or zeroed beforehand, because its flag and array pointers are read
// before they are set. A file that does not open leaves it unchanged; a later failure returns 0
// with the old arrays gone and whatever was read so far still in the cloud.
int32_t g3d_cloud_load(const char* file_name, PointCloud* cloud) {
  if (!tok_open(file_name)) {
    tok_close();
    return 0;
  }
  g3d_set_resource_name(cloud->name, file_name);
  // Arrays the record owned already are released; its points become its own.
  g3d_cloud_free_arrays(cloud);
  // Set only after the release above, which needs the old flag to tell owned arrays from borrowed
  // ones.
  cloud->owns_arrays = 1;
  TextFields in;
  text_fields_start(&in, file_name);
  float point_size = 0.0f;
  bool ok = read_header(&in, cloud, &point_size) && read_points(&in, cloud, point_size);
  tok_close();
  return ok ? 1 : 0;
}
