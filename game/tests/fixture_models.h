// Model texts of fixture part types: a mesh and the nodes given (connector
// codes on the mesh-less ones). Shared by the front end's tests and fuzz targets.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct FixtureNode {
  int parent;
  bool meshed;
  uint32_t code;
  float x, y, z;
};
// A model text of one mesh (a triangle, or a unit cube about its node) and
// the nodes given, for fixture types.
inline std::string FixtureModelText(const std::vector<FixtureNode>& nodes, bool cube = false) {
  std::string t = "model\nversion 1\nmaterials\n0\nbounds\n2\n0 0 0\n1\nset 0\n1\nmesh\nm\n1\n3\n0\n0\n";
  if (cube) {
    t += "8\n";
    for (int v = 0; v < 8; ++v)
      t += std::to_string(v) + " " + (v & 1 ? "0.5" : "-0.5") + " " + (v & 2 ? "0.5" : "-0.5") + " " +
           (v & 4 ? "0.5" : "-0.5") + " 0\n";
    t += "0\nnormals\n";
    for (int v = 0; v < 8; ++v) t += std::to_string(v) + " 0 0 1\n";
    const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    t += "6\n";
    for (int f = 0; f < 6; ++f) {
      t += std::to_string(f) + " -1 0 3 0 0 0 4";
      for (int c : faces[f]) t += " " + std::to_string(c) + "/0";
      t += "\n";
    }
    t += "facenormals\n";
    for (int f = 0; f < 6; ++f) t += std::to_string(f) + " 0 0 1\n";
  } else {
    t += "3\n0 0 0 0 0\n1 1 0 0 0\n2 0 0 1 0\n0\nnormals\n0 0 -1 0\n1 0 -1 0\n2 0 -1 0\n1\n"
         "0 -1 0 3 0 0 0 3 0/0 1/0 2/0\nfacenormals\n0 0 -1 0\n";
  }
  t += "nodes\n" + std::to_string(nodes.size()) + "\n";
  for (size_t i = 0; i < nodes.size(); ++i) {
    int first = -1, next = -1, children = 0;
    for (size_t j = 0; j < nodes.size(); ++j)
      if (nodes[j].parent == int(i)) {
        if (first < 0) first = int(j);
        ++children;
      }
    for (size_t j = i + 1; j < nodes.size() && nodes[i].parent >= 0; ++j)
      if (nodes[j].parent == nodes[i].parent) {
        next = int(j);
        break;
      }
    char line[256];
    std::snprintf(line, sizeof(line), "%zu 0 %u %d %d %d %d %d %g %g %g 0 0 0 0 0 0 n%zu\n", i, nodes[i].code,
                  nodes[i].meshed ? 0 : -1, nodes[i].parent, first, next, children, nodes[i].x, nodes[i].y,
                  nodes[i].z, i);
    t += line;
  }
  return t;
}
