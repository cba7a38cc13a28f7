// The model modelgen builds in memory and writes as a model text file
// (docs/formats/model.md).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct V3 {
  float x = 0, y = 0, z = 0;
};

// How a face is drawn: material -1 is untextured.
struct FaceStyle {
  int material = -1;
  uint32_t flags = 0;  // 1 double-sided, 2 translucent
  int draw = 3, shading = 2, texture = 0;
};

struct BuiltFace {
  FaceStyle style;
  std::vector<std::pair<int, int>> corners;  // vertex, uv
};

struct BuiltMesh {
  explicit BuiltMesh(std::string mesh_name) : name(std::move(mesh_name)) {}
  std::string name;
  int max_draw = 4, max_shading = 3, max_texture = 1;
  std::vector<V3> positions;
  std::vector<float> levels;
  std::vector<std::array<float, 2>> uvs;
  std::vector<BuiltFace> faces;

  int Vertex(V3 p, float level = 0.0f);
  int Uv(float u, float v);
  // A convex planar face of 1 to 24 corners, counter-clockwise seen from outside.
  void Face(const FaceStyle& style, const std::vector<std::pair<int, int>>& corners);
  float Radius() const;
};

struct BuiltNode {
  std::string name;
  uint32_t flags = 0;  // 2 mirrored
  uint32_t group_bits = 1;
  int mesh = -1;
  int parent = -1;
  V3 position, angles, pivot;
};

struct BuiltModel {
  std::vector<std::string> materials;
  std::vector<std::vector<BuiltMesh>> sets;  // parallel: mesh i of each set belongs to one node
  std::vector<BuiltNode> nodes;              // parents before children

  std::string Text() const;
};
