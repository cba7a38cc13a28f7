// What the viewer shows: the demo model lit and animated, with a ring of sparks
// around it, seen through an orbiting camera, drawn by the chosen back end with
// the chosen shading, texture and detail limits. Loads through the file layer.
#pragma once
#include <cstdint>
#include <string>

#include "g3d/camera.h"
#include "g3d/light.h"
#include "g3d/scene_instance.h"
#include "viewer/back_ends.h"
#include "viewer/orbit_camera.h"

struct ColorMap;
struct DisplayRect;
struct DisplaySurface;
struct KeyframeAnimation;
struct Model;
struct PointCloud;

// The demo content by file name.
inline constexpr const char* kViewerShadeMap = "demo.cmp";
inline constexpr const char* kViewerGlassMap = "glass.cmp";
inline constexpr const char* kViewerModel = "rover.mdl";
inline constexpr const char* kViewerClip = "rover_drive.kfa";
inline constexpr const char* kViewerCloud = "sparks.pcl";
// Palette index of the background.
inline constexpr uint8_t kViewerBackground = 34;

class ViewerScene {
 public:
  ViewerScene();
  ~ViewerScene();
  ViewerScene(const ViewerScene&) = delete;
  ViewerScene& operator=(const ViewerScene&) = delete;

  // Loads the colour maps, the model with its texture sets and clip, and the
  // cloud; false with the reason in `error` when a colour map or the model does
  // not load (a missing clip or cloud only leaves it out). The library must be
  // started.
  bool Load(std::string* error);

  void SetBackEnd(BackEnd back_end);
  BackEnd back_end() const { return back_end_; }
  // Shading limit 3, 2, 1, 0, then 3 again.
  void CycleShading();
  // Perspective textures, affine textures, untextured, then perspective again.
  void CycleTexture();
  // Detail by distance, then each mesh set of the model in turn.
  void CycleDetail();
  OrbitCamera& orbit() { return orbit_; }

  // Advances the animation and the spark ring by `ms` milliseconds.
  void Advance(uint32_t ms);
  // Draws one frame into `rect` of `frame` (8-bit), and nothing outside it. The
  // depth back end draws through `depth` (16-bit, the frame's size), which is
  // cleared here first.
  void Render(DisplaySurface* frame, DisplaySurface* depth, const DisplayRect& rect);

  const uint8_t* palette() const;
  const ColorMap* shade_map() const { return shade_map_; }
  const Model* model() const { return model_; }
  // "direct, shading 3, perspective, detail auto".
  std::string Describe() const;

 private:
  void Release();

  ColorMap* shade_map_ = nullptr;
  ColorMap* glass_map_ = nullptr;
  Model* model_ = nullptr;
  KeyframeAnimation* clip_ = nullptr;
  PointCloud* cloud_ = nullptr;
  SceneInstance model_instance_{};
  SceneInstance cloud_instance_{};
  Camera camera_{};
  Viewport viewport_{};
  Light lights_[2]{};
  OrbitCamera orbit_;
  BackEnd back_end_ = BackEnd::kDirect;
  int32_t shading_ = 3;
  int32_t texture_ = 0;  // 0 perspective, 1 affine, 2 untextured
  int32_t detail_ = -1;  // -1 by distance, else a mesh set
  float spin_ = 0.0f;    // the spark ring's heading, degrees
};
