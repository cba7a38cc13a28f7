// The host's part of a played level for the tools that run one: the game's
// engine start without its front end (engine, cameras, input actions, console,
// persistent world, item table, the player's and the fire buttons' input
// handlers), the game screen's level calls (the fire buttons on left and right
// Ctrl), one engine frame fed by an input script's keys and console lines, and
// the stop in the game's order.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/host_services.h"

struct LevelHostOptions {
  bool developer = false;  // option bit 0x100 at start: developer natives, commands and bindings
  std::string input;       // an input script, or empty
  int32_t difficulty = 0;
  // A track range played from the level's begin (0: none).
  int32_t music_first = 0, music_last = 0;
  std::string beam;        // the name of an object that sends a traced beam from the level's start, or empty
  FILE* console = stdout;  // where console lines go
  // Registers the game's script commands after the engine start; null: the tools' commands.
  void (*register_commands)() = nullptr;
};

// FNV-1a over the level's state: each live object (index, class, flags,
// position, orientation, velocity, health, controller kind), the current
// player's item counts, the current camera's placement, the next number of
// the generator (drawn) and the frame counter.
uint32_t LevelStateHash();

class LevelHost {
 public:
  // Script hooks, sound device (memory output when `headless_sound`), engine,
  // cameras, input, console, persistent world and items. False when a part
  // did not start (reported); whatever started stays started for Stop.
  bool Start(HostServices* services, const LevelHostOptions& options, bool headless_sound);
  // Loads and begins the level; false when it did not load.
  bool Enter(const char* level);
  // The console lines of frame `frame` (counted from 1), then the engine
  // frame (the frame's input was delivered before); its result.
  int Frame(uint32_t frame);
  // Ends a running level.
  void Leave();
  void Stop();

  bool started() const { return started_; }

  // "A-B" (or "A") as a track range; false for anything else.
  static bool ParseMusic(const std::string& text, LevelHostOptions* options);

 private:
  LevelHostOptions options_;
  bool started_ = false;
  bool sound_ = false;
};
