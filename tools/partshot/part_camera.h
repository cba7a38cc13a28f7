// A headless 3D view of one part or one composite design: an 8-bit frame
// and 16-bit depth surface, a camera that frames a box, the depth back end,
// and BMP output through the platform's codec in the shade map's palette.
#pragma once
#include <cstdint>
#include <string>

#include "g3d/camera.h"
#include "g3d/light.h"
#include "g3d/vec3.h"

struct DisplaySurface;
struct SceneInstance;
struct Matrix34;

class PartCamera {
 public:
  PartCamera() = default;
  PartCamera(const PartCamera&) = delete;
  PartCamera& operator=(const PartCamera&) = delete;
  ~PartCamera();

  // False (with the reason) when the surfaces or the camera cannot be made.
  bool Open(int32_t width, int32_t height, std::string* error);
  // Clears the frame and aims at the box from a heading (degrees) and a pitch.
  void Begin(const Vec3& min, const Vec3& max, float heading);
  void Draw(SceneInstance* instance, const Matrix34* placement);
  void End();
  // Writes the frame as an 8-bit BMP in the palette.
  bool Save(const std::string& path, const uint8_t* palette, std::string* error) const;
  // FNV-1a of the frame's pixels.
  uint32_t Checksum() const;

 private:
  int32_t width_ = 0, height_ = 0;
  DisplaySurface* frame_ = nullptr;
  DisplaySurface* depth_ = nullptr;
  Viewport viewport_{};
  Camera camera_{};
  Light light_{};
};
