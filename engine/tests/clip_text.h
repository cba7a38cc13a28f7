// The text of a one-node keyframe clip for tests.
#pragma once
#include <string>
#include <utility>
#include <vector>

// A clip of `length` time units (speed 1: seconds) whose root moves along x at
// `root_rate` units per time unit, with the given (time, id) events.
inline std::string clip_text(int length, const std::vector<std::pair<float, int>>& events = {},
                             float root_rate = 0) {
  std::string text = "clip\n0\n0\n" + std::to_string(length) + "\n1\n2\nevents\n" + std::to_string(events.size()) + "\n";
  for (auto [t, id] : events) text += std::to_string(t) + " " + std::to_string(id) + "\n";
  text += "tracks\n1\n0\nroot\n1\n0 0 1 0 0 0 0 0 0\n" + std::to_string(root_rate) + " 0 0 0 0 0\n";
  return text;
}
