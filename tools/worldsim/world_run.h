// One run of a begun level through the engine frame, with the watched objects
// printed each frame and a hash of every object's state over the run; the
// level is ended after the last frame.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class LevelHost;

struct WorldRun {
  uint32_t frames = 0;
  std::vector<std::string> watched;  // object names
  // Every idle mover with two or more waypoints is sent along its list to the
  // last and back to the first, again and again (until scripts drive them).
  bool movers = false;
  bool trace_sound = false;  // voices started and ended
  bool trace_anim = false;   // motion-slot changes
  bool trace_player = false;  // the current player's position, velocity, contact, sector and flags
  bool trace_ai = false;      // controller state changes and hearing passes
  bool trace_weapons = false; // the current weapon, projectiles in flight and the player's item counts
  // The player fires this template through weapon_fire every fire_seconds of
  // game time (with a sample, so that the shots make noise); empty: never.
  std::string fire_template;
  float fire_seconds = 1.0f;
};

// The run's hash (FNV-1a over every live object's position, velocity, contact
// kind and sector, and the sample, flags and handle of every voice, frame by frame).
uint32_t run_world(const WorldRun& run, LevelHost* host, FILE* out);
