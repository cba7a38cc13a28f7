// worldview's level: the engine modules a level needs, the level set-up of the
// game (render flag 2, limits 4, 3, 1, level start, display attach, camera
// switch) and one frame: frame stamp, clock, voices (with --sound), camera
// solve and render; with --play the engine's own start, level calls, frame and
// render. Headless, --sound prints the mix's left and right RMS once a second.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct DisplayRect;
struct DisplaySurface;

struct WorldViewOptions {
  std::string world;        // a path, or a name in the data's worlds/ folder
  std::string camera = "fixed";  // first, follow, fixed, orbit, debug or chase
  bool has_at = false, has_angles = false;
  float at[3] = {0, 0, 0};
  float angles[3] = {0, 0, 0};
  std::string target;        // the name of the object the camera follows
  std::string backend;       // spanbuf (the game's path), depth or direct
  bool split = false;
  int32_t detail = 4, shading = 3, texture = 1;
  bool stats = false;
  bool sound = false;  // loops and voices with the camera as listener
  // Each frame also runs the scheduler and the objects with their physics; the
  // camera (chase unless --camera says otherwise) follows the first bouncing body
  // unless --target names an object.
  bool simulate = false;
  // The game's level: the engine's start, level calls, frame and render drive
  // everything; the keyboard (or --input) drives the player, seen by the chase
  // camera unless --camera says otherwise.
  bool play = false;
  bool developer = false;  // with --play: developer mode
  std::string input;       // with --play: an input script
  bool state_hash = false; // with --play: the level's state hash printed at the end
  std::string beam;        // with --play: the object that sends a traced beam
  std::string music;       // with --play: "A-B", a track range played from the level's begin
  bool camera_given = false;
};

// Takes worldview's own flags and the world out of the arguments; the rest (the
// flags of every program) stay in `rest`. False with the reason in `error`.
bool worldview_parse(int count, const char* const* args, WorldViewOptions* options,
                     std::vector<std::string>* rest, std::string* error);
const char* worldview_usage();

// Starts the engine's modules, loads the world and sets the level up; false
// with the reason in `error` (everything started is stopped again).
bool worldview_start(const WorldViewOptions& options, std::string* error);
// One frame into the rectangle of the frame surface, with a 16-bit depth
// surface of the same size.
void worldview_frame(DisplaySurface* frame, DisplaySurface* depth, const DisplayRect& rect);
void worldview_stop();
// The world's palette (768 bytes), once started.
const uint8_t* worldview_palette();
// Moves the fixed camera by a step in its own frame and turns it (degrees); it
// keeps its sector through the portals it crosses.
void worldview_fly(float forward, float right, float up, float heading, float pitch);
// FNV-1a over the rectangle's pixels, row by row.
uint32_t worldview_checksum(const DisplaySurface& frame, const DisplayRect& rect);
