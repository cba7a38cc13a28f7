// animgen: writes a keyframe clip file (docs/formats/keyframe-clip.md) for a
// model, from moves given on the command line.
//
//   animgen --model FILE.mdl --out FILE.kfa --length L [--speed S] [--group-mask M]
//           [--event TIME ID]... MOVE...
//
// MOVE is one of
//   spin NODE AXIS RATE        turns about AXIS (x, y or z) at RATE degrees per time unit
//   swing NODE AXIS AMPLITUDE PHASE   swings +-AMPLITUDE degrees once per clip, PHASE in
//                              quarters of the clip (0..3)
//   bob NODE HEIGHT            rises by HEIGHT and falls back once per clip
//   recoil NODE DISTANCE       moves back along y by DISTANCE in the first tenth, then returns
// NODE is a node name of the model. Keys are offsets from the node's rest pose;
// between keys they change at constant rates, so loops close exactly. The clip
// has one track per node; nodes without a move keep their rest pose.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "g3d/keyframe.h"
#include "g3d/model.h"
#include "g3d/services.h"
#include "g3d/text_formats.h"
#include "g3d/texture_set.h"
#include "platform/host_services.h"
#include "tools/arguments.h"

namespace {

struct Key {
  float time = 0;
  float pos[3] = {0, 0, 0};
  float rot[3] = {0, 0, 0};
  float pos_rate[3] = {0, 0, 0};
  float rot_rate[3] = {0, 0, 0};
  uint32_t flags = 0;
};

int Usage() {
  std::fprintf(stderr,
               "usage: animgen --model FILE.mdl --out FILE.kfa --length L [--speed S] [--group-mask M]\n"
               "               [--event TIME ID]... (spin NODE AXIS RATE | swing NODE AXIS AMPLITUDE PHASE |\n"
               "               bob NODE HEIGHT | recoil NODE DISTANCE)...\n");
  return 2;
}

// The model's materials are not needed: every set loads as an empty stand-in.
TextureSet stand_in = {G3D_TEXSET_UVS, {}, {}, nullptr, 0, 0, {}, 0, nullptr};
TextureSet* StandIn(const char*, int32_t, int32_t) { return &stand_in; }
int32_t KeepStandIn(TextureSet*) { return 1; }
int Quiet(const char* text) {
  std::fprintf(stderr, "%s\n", text);
  return 0;
}

int Axis(const char* text) {
  if (std::strcmp(text, "x") == 0) return 0;
  if (std::strcmp(text, "y") == 0) return 1;
  if (std::strcmp(text, "z") == 0) return 2;
  return -1;
}

// Keys through the given (time, offset) points along one channel, each key
// moving at the rate that reaches the next point.
std::vector<Key> Ramp(const std::vector<std::pair<float, float>>& points, bool rotation, int axis) {
  std::vector<Key> keys;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    Key k;
    k.time = points[i].first;
    float rate = (points[i + 1].second - points[i].second) / (points[i + 1].first - points[i].first);
    (rotation ? k.rot : k.pos)[axis] = points[i].second;
    (rotation ? k.rot_rate : k.pos_rate)[axis] = rate;
    k.flags = rotation ? G3D_KEY_TURNS : G3D_KEY_MOVES;
    keys.push_back(k);
  }
  return keys;
}

std::string Num(float v) {
  char b[32];
  std::snprintf(b, sizeof(b), "%.5g", double(v) == 0.0 ? 0.0 : double(v));
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  std::string model_path, out_path;
  float length = 0, speed = 1;
  long group_mask = 0;
  std::vector<std::pair<float, int>> events;
  SplitCommandLine args;
  if (!tools::SplitArguments("animgen", argc, argv,
                             {{"--model", 1}, {"--out", 1}, {"--length", 1}, {"--speed", 1},
                              {"--group-mask", 1}, {"--event", 2}},
                             &args))
    return Usage();
  for (const GivenOption& o : args.options) {
    const char* v = o.values[0].c_str();
    if (o.name == "--model") model_path = v;
    else if (o.name == "--out") out_path = v;
    else if (o.name == "--length") length = std::strtof(v, nullptr);
    else if (o.name == "--speed") speed = std::strtof(v, nullptr);
    else if (o.name == "--group-mask") group_mask = std::strtol(v, nullptr, 0);
    else events.push_back({std::strtof(v, nullptr), std::atoi(o.values[1].c_str())});
  }
  if (model_path.empty() || out_path.empty() || length < 1 || events.size() > G3D_CLIP_MAX_EVENTS) return Usage();

  static HostServices services;
  sys_services_fill_defaults(&services);
  services.ReportMessage = Quiet;
  g3d_services = &services;
  g3d_texset_set_load_hook(StandIn);
  g3d_texset_set_free_hook(KeepStandIn);
  Model* model = g3d_model_load(model_path.c_str());
  if (!model) {
    std::fprintf(stderr, "animgen: %s does not load\n", model_path.c_str());
    return 1;
  }
  if (model->node_count > G3D_CLIP_FILE_MAX_TRACKS) {
    std::fprintf(stderr, "animgen: %s has more than 64 nodes\n", model_path.c_str());
    return 1;
  }
  std::vector<std::vector<Key>> tracks(model->node_count);
  auto node_of = [&](const char* name) {
    for (uint32_t n = 0; n < model->node_count; ++n)
      if (std::strcmp(model->nodes[n].name, name) == 0) return int(n);
    return -1;
  };
  const std::vector<std::string>& words = args.files;
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& move = words[i];
    size_t count = move == "spin" ? 3 : move == "swing" ? 4 : (move == "bob" || move == "recoil") ? 2 : 0;
    if (count == 0 || i + count >= words.size()) return Usage();
    auto arg = [&](size_t k) { return words[i + k].c_str(); };
    int node = node_of(arg(1));
    if (node < 0) {
      std::fprintf(stderr, "animgen: %s has no node %s\n", model_path.c_str(), arg(1));
      return 1;
    }
    std::vector<Key> keys;
    if (move == "spin") {
      int axis = Axis(arg(2));
      if (axis < 0) return Usage();
      Key k;
      k.rot_rate[axis] = std::strtof(arg(3), nullptr);
      k.flags = G3D_KEY_TURNS;
      keys = {k};
    } else if (move == "swing") {
      int axis = Axis(arg(2));
      float a = std::strtof(arg(3), nullptr);
      int phase = std::atoi(arg(4)) & 3;
      if (axis < 0) return Usage();
      const float shape[5] = {0, a, 0, -a, 0};
      std::vector<std::pair<float, float>> points;
      for (int q = 0; q <= 4; ++q) points.push_back({length * float(q) / 4, shape[(q + phase) % 4]});
      keys = Ramp(points, true, axis);
    } else if (move == "bob") {
      float h = std::strtof(arg(2), nullptr);
      keys = Ramp({{0, 0}, {length / 2, h}, {length, 0}}, false, 2);
    } else {
      float d = std::strtof(arg(2), nullptr);
      keys = Ramp({{0, 0}, {length / 10, -d}, {length, 0}}, false, 1);
    }
    // A node's key values are its rest pose plus the move.
    const ModelNode& n = model->nodes[node];
    for (Key& k : keys) {
      k.pos[0] += n.position.x, k.pos[1] += n.position.y, k.pos[2] += n.position.z;
      k.rot[0] += n.angles.x, k.rot[1] += n.angles.y, k.rot[2] += n.angles.z;
    }
    tracks[size_t(node)] = keys;
    i += count;
  }

  const ClipFileWords& w = g3d_clip_words;
  std::ostringstream o;
  size_t filled = 0;
  for (const auto& t : tracks) filled += !t.empty();
  o << w.header << "\n0\n" << group_mask << "\n" << Num(length) << "\n" << Num(speed) << "\n" << tracks.size() << "\n";
  if (!events.empty()) {
    o << w.events << "\n" << events.size() << "\n";
    for (auto [t, id] : events) o << Num(t) << " " << id << "\n";
  }
  o << w.tracks << "\n" << filled << "\n";
  for (size_t t = 0; t < tracks.size(); ++t) {
    if (tracks[t].empty()) continue;
    o << t << "\n" << model->nodes[t].name << "\n" << tracks[t].size() << "\n";
    for (size_t k = 0; k < tracks[t].size(); ++k) {
      const Key& key = tracks[t][k];
      o << k << " " << Num(key.time) << " " << key.flags;
      for (float v : key.pos) o << " " << Num(v);
      for (float v : key.rot) o << " " << Num(v);
      o << "\n";
      for (float v : key.pos_rate) o << Num(v) << " ";
      for (int a = 0; a < 3; ++a) o << Num(key.rot_rate[a]) << (a < 2 ? " " : "\n");
    }
  }
  g3d_model_free(model);
  std::ofstream out(out_path);
  out << o.str();
  out.close();
  if (!out) {
    std::fprintf(stderr, "animgen: %s: cannot write\n", out_path.c_str());
    return 1;
  }
  return 0;
}
