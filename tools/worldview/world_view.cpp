/*
 * Loads one world and draws it a frame at a time. The options, the viewport and the chosen camera
 * slot are module state, so one view exists at a time, and the calls go start, frames, stop. With
 * play set, the level host runs the engine; otherwise this code brings up the modules itself and
 * can add sound and simulation. Frame and stop branch on the options kept by start, so each path
 * is run and undone by its own half. The camera is attached on the first frame, when the viewport
 * is first known.
 */
#include "world_view.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/anim_sets.h"
#include "engine/camera.h"
#include "engine/clock.h"
#include "engine/collision.h"
#include "engine/defs_aiprof.h"
#include "engine/defs_model.h"
#include "engine/defs_sprite.h"
#include "engine/defs_template.h"
#include "engine/defs_texset.h"
#include "engine/engine_state.h"
#include "engine/game_object.h"
#include "engine/lifecycle.h"
#include "engine/objects.h"
#include "engine/physics.h"
#include "engine/scheduler.h"
#include "engine/portal.h"
#include "engine/sound_samples.h"
#include "engine/sound_sets.h"
#include "engine/sound_voices.h"
#include "engine/world.h"
#include "engine/world_geometry.h"
#include "g3d/batch.h"
#include "g3d/color_map.h"
#include "g3d/library.h"
#include "platform/command_line.h"
#include "platform/display_surface.h"
#include "platform/runner.h"
#include "platform/sound_device.h"
#include "platform/runtime.h"
#include "platform/sound_mixer.h"
#include "tools/level_host.h"

namespace {

// values is 0 for a switch and 1 for a flag that takes the next argument as its value.
struct Flag {
  const char* name;
  int values;
};
// A flag added here also needs its own branch in worldview_parse. The last branch there treats
// whatever is left as a number, and anything but --detail and --shading would end up as the
// texture option.
constexpr Flag kFlags[] = {{"--camera", 1}, {"--at", 1},     {"--angles", 1},  {"--target", 1},
                           {"--backend", 1}, {"--split", 0}, {"--detail", 1}, {"--shading", 1},
                           {"--texture", 1}, {"--stats", 0},  {"--sound", 0},
                           {"--simulate", 0}, {"--play", 0},  {"--developer", 0}, {"--input", 1},
                           {"--state-hash", 0}, {"--beam", 1},     {"--music", 1}};

struct CameraKind {
  const char* name;
  int32_t slot;
};
// Used twice: worldview_parse checks the name against it, and worldview_start turns the name into
// a slot.
constexpr CameraKind kCameras[] = {{"first", CAM_SLOT_FIRST_PERSON}, {"follow", CAM_SLOT_FOLLOW},
                                   {"fixed", CAM_SLOT_FIXED},        {"orbit", CAM_SLOT_ORBIT},
                                   {"debug", CAM_SLOT_DEBUG_ORBIT},  {"chase", CAM_SLOT_CHASE}};

constexpr uint32_t kBouncy = 0x20;  // physics flag of a bouncing body

// A copy of what worldview_start was given. Frame and stop read it to know which modules are
// running.
WorldViewOptions options;
LevelHost host;
uint32_t play_frame = 0;
// Its address is handed to the camera once, and worldview_frame then fills the same object anew
// each frame, so it has to outlive the view.
Viewport viewport{};
// False from start to the first frame; attach_camera uses it to run once per start.
bool attached = false;
int32_t camera_slot = CAM_SLOT_FIXED;

// The headless mix's sums over the current second.
struct SoundLevels {
  double left = 0, right = 0;
  uint32_t frames = 0, seconds = 0;
};
// Lives outside measure_sound because a second is spread over many calls.
SoundLevels levels;

// The output is chosen before the device starts. A headless run mixes into memory, where
// measure_sound collects the samples.
void start_sound() {
  if (PlatformIsHeadless()) sdev_set_output(MixOutput::Memory);
  sdev_startup();
  sfx_samples_init();
  sfx_sets_init();
  aset_init();
}

// Voices end first, because they play the samples released further down; the rest goes in the
// reverse order of start_sound.
void stop_sound() {
  sfx_voices_level_end();
  aset_shutdown();
  sfx_sets_shutdown();
  sfx_samples_shutdown();
  sdev_shutdown();
}

// Takes what the memory output mixed and prints each whole second's RMS.
void measure_sound() {
  // With a real device the mix is played and not captured, so there is nothing to measure.
  if (mix_has_device()) return;
  mix_pump();
  int16_t frames[2 * 1024];
  size_t n;
  const uint32_t rate = 22050;
  // The buffer holds 1024 left and right pairs, and n counts pairs. The loop runs until the
  // capture is empty.
  while ((n = mix_capture_take(frames, 1024)) > 0) {
    for (size_t i = 0; i < n; ++i) {
      levels.left += double(frames[2 * i]) * frames[2 * i];
      levels.right += double(frames[2 * i + 1]) * frames[2 * i + 1];
      // A second is 22050 pairs, counted in samples and not in wall time. At 735 pairs a call, 30
      // calls complete one; a remainder is carried into the next second. A constant level of 1000
      // prints as 1000.0.
      if (++levels.frames == rate) {
        std::printf("sound second %u: left %.1f right %.1f\n", ++levels.seconds, std::sqrt(levels.left / rate),
                    std::sqrt(levels.right / rate));
        levels.left = levels.right = 0;
        levels.frames = 0;
      }
    }
  }
}

bool parse_triple(const std::string& text, float out[3]) {
  char tail = 0;
  // The extra %c catches trailing text: "1,2,3" converts three items and passes, "1,2,3x" converts
  // four and fails, and "1,2" converts two and fails. A failed parse may already have written part
  // of out.
  return std::sscanf(text.c_str(), "%f,%f,%f%c", &out[0], &out[1], &out[2], &tail) == 3;
}

bool parse_int(const std::string& text, int32_t* out) {
  char* end = nullptr;
  long v = std::strtol(text.c_str(), &end, 10);
  // An empty string needs its own test, because there strtol stops at the terminator and looks
  // like a full parse. "3x" stops at the x and is refused, as is a number outside 0 to 4; out is
  // then left unchanged.
  if (text.empty() || *end || v < 0 || v > 4) return false;
  *out = int32_t(v);
  return true;
}

// Takes down what the path without the level host set up, also after a load that failed. The
// voices end before the world goes, and the world goes before the sound device.
void stop_modules() {
  if (options.sound) sfx_voices_level_end();
  cam_shutdown();
  world_shutdown();  // releases the samples' buffers while the device exists
  if (options.sound) stop_sound();
  obj_shutdown();
  coll_shutdown();
  defs_template_shutdown();
  defs_model_shutdown();
  defs_sprite_shutdown();
  defs_aiprof_shutdown();
  defs_texset_shutdown();
}

// The first object in slot order with this name, or null. Free slots are skipped, so a name left
// in one does not match.
GameObject* object_named(const std::string& name) {
  World* w = world_current;
  for (int32_t i = 0; i <= w->object_highest && i < w->object_capacity; ++i)
    if (w->objects[i].klass != OBJ_CLASS_FREE && name == w->objects[i].name) return &w->objects[i];
  return nullptr;
}

// The first bouncing physics body (physics flag 0x20), else the first body.
GameObject* first_body() {
  World* w = world_current;
  GameObject* body = nullptr;
  for (int32_t i = 0; i <= w->object_highest && i < w->object_capacity; ++i) {
    GameObject* o = &w->objects[i];
    if (o->klass == OBJ_CLASS_FREE || o->motion_kind != OBJ_MOTION_PHYSICS) continue;
    if (o->phys.physics_flags & kBouncy) return o;
    if (!body) body = o;
  }
  return body;
}

// The first sector in array order that contains the point, or null when it lies outside the world.
Sector* sector_holding(const Vec3& point) {
  for (int32_t i = 0; i < world_current->sector_count; ++i)
    if (coll_point_in_sector(&point, 0.0f, &world_current->sectors[i])) return &world_current->sectors[i];
  return nullptr;
}

// The fixed camera at --at with --angles (default: the middle of the first
// sector, looking along +Y).
void place_fixed_camera() {
  CameraSlot* k = &cam_slots[CAM_SLOT_FIXED];
  Vec3 at = world_current->sectors[0].centre;
  if (options.has_at) at = {options.at[0], options.at[1], options.at[2]};
  Vec3 angles = {options.angles[0], options.angles[1], options.angles[2]};
  g3d_matrix_from_euler_pos(&k->placement, &angles, &at);
  k->position = at;
  // The angles are kept beside the matrix because worldview_fly adds its turns to them.
  k->angles = angles;
  // A point outside the world leaves the sector null, and worldview_fly then refuses to move.
  k->sector = sector_holding(at);
}

void print_stats(double ms) {
  const PortalCounters& c = portal_counters;
  std::printf("frame %u: sectors %d, traversals %d (cut %d), polygons %d, flushes %d, objects %d+%d, %.3f ms\n",
              eng_frame_counter, c.sectors_drawn, c.traversals, c.traversal_cuts, c.polygons, c.flushes,
              c.objects_with_sector, c.objects_drawn, ms);
}

uint32_t extra_render_flags() {
  uint32_t flags = 0;
  if (options.split) flags |= PORTAL_SPLIT;
  if (options.backend == "depth") flags |= PORTAL_DEPTH_PATH;
  return flags;
}

std::string world_path() {
  // A file in the current folder is read from there; another bare name is
  // looked up by its kind (worlds/ under the base paths).
  std::string path = options.world;
  // The prefix gives the name a separator: gallery.wld in the current folder becomes
  // ./gallery.wld, which is no longer a bare name.
  if (path.find_first_of("/\\") == std::string::npos && std::filesystem::is_regular_file(path)) path = "./" + path;
  return path;
}

// The game's engine start and level start through the level host.
bool start_play(std::string* error) {
  LevelHostOptions host_options;
  host_options.developer = options.developer;
  host_options.input = options.input;
  host_options.beam = options.beam;
  // The result is not looked at, since worldview_parse has already refused text that ParseMusic
  // does not accept.
  if (!options.music.empty()) LevelHost::ParseMusic(options.music, &host_options);
  play_frame = 0;
  if (!host.Start(sys_services(), host_options, PlatformIsHeadless())) {
    *error = "the engine did not start";
    host.Stop();
    return false;
  }
  // The world is looked at once Enter has succeeded. It needs a sector, because the fixed camera
  // starts from the first one, and a colormap, because worldview_palette returns the first one's
  // palette.
  if (!host.Enter(world_path().c_str()) || world_current->sector_count == 0 || world_current->colormap_count == 0) {
    *error = options.world + " did not load as a level";
    host.Stop();
    return false;
  }
  if (!options.target.empty()) {
    world_current->camera_target = object_named(options.target);
    if (!world_current->camera_target) {
      *error = "no object named " + options.target;
      host.Stop();
      return false;
    }
  }
  // Adds to the flags in force after the level's start, where worldview_start sets the whole value
  // itself.
  portal_set_render_flags(portal_render_flags | extra_render_flags());
  portal_set_detail(options.detail);
  portal_set_mode(options.shading);
  portal_set_option(options.texture);
  portal_direct_faces = options.backend == "direct";
  return true;
}

void attach_camera() {
  if (attached) return;
  float aspect = 1.0f;
  cam_attach_display(&viewport, aspect);
  cam_switch_to(camera_slot);
  // The fixed camera is placed when the options ask for it or when it has no sector yet. Otherwise
  // the placement it already has is kept.
  if (camera_slot == CAM_SLOT_FIXED && (options.has_at || options.has_angles || !cam_slots[CAM_SLOT_FIXED].sector))
    place_fixed_camera();
  attached = true;
}

void play_frame_into(DisplaySurface* frame, const DisplayRect& rect) {
  // The game step comes before the drawing, so the picture shows this frame's state. The counter
  // is raised first, which makes the first frame number 1.
  host.Frame(++play_frame);
  disp_surface_fill(frame, 0, &rect);
  g3d_begin_frame();
  eng_render();
  g3d_end_frame();
}

}  // namespace

const char* worldview_usage() {
  return "usage: worldview WORLD [--camera first|follow|fixed|orbit|debug|chase] [--at X,Y,Z] [--angles P,H,R]\n"
         "                 [--target OBJECT] [--backend spanbuf|depth|direct] [--split]\n"
         "                 [--detail N] [--shading N] [--texture N] [--stats] [--sound] [--simulate]\n"
         "                 [--play [--developer] [--input FILE.inp] [--state-hash] [--beam OBJECT] [--music A-B]]\n"
         "                 [flags of every program]\n";
}

// Works in two passes. The first takes the view's own flags and moves the rest, in order, to rest;
// the second lets the platform's parser tell which of those is a file. The output is reset first,
// and on false error holds the reason while out and rest may be partly filled.
bool worldview_parse(int count, const char* const* args, WorldViewOptions* out, std::vector<std::string>* rest,
                     std::string* error) {
  *out = WorldViewOptions{};
  rest->clear();
  for (int i = 0; i < count; ++i) {
    std::string a = args[i];
    const Flag* flag = nullptr;
    for (const Flag& f : kFlags)
      if (a == f.name) flag = &f;
    if (!flag) {
      rest->push_back(a);
      continue;
    }
    std::string v;
    if (flag->values) {
      if (i + 1 >= count) {
        *error = a + " needs a value";
        return false;
      }
      // The next argument is taken whatever it looks like: "--camera --stats" reads --stats as the
      // camera's name and is refused.
      v = args[++i];
    }
    bool ok = true;
    if (a == "--camera") {
      ok = false;
      for (const CameraKind& c : kCameras) ok = ok || v == c.name;
      out->camera = v;
      out->camera_given = true;
    } else if (a == "--at") {
      // has_at becomes true only with a full triple, so a default position is never mixed with a
      // partial one.
      ok = out->has_at = parse_triple(v, out->at);
    } else if (a == "--angles") {
      ok = out->has_angles = parse_triple(v, out->angles);
    } else if (a == "--target") {
      out->target = v;
    } else if (a == "--backend") {
      ok = v == "spanbuf" || v == "depth" || v == "direct";
      out->backend = v;
    } else if (a == "--split") {
      out->split = true;
    } else if (a == "--stats") {
      out->stats = true;
    } else if (a == "--sound") {
      out->sound = true;
    } else if (a == "--simulate") {
      out->simulate = true;
    } else if (a == "--play") {
      out->play = true;
    } else if (a == "--developer") {
      out->developer = true;
    } else if (a == "--input") {
      out->input = v;
    } else if (a == "--state-hash") {
      out->state_hash = true;
    } else if (a == "--beam") {
      out->beam = v;
    } else if (a == "--music") {
      LevelHostOptions check;
      ok = LevelHost::ParseMusic(v, &check);
      out->music = v;
    } else {
      ok = parse_int(v, a == "--detail" ? &out->detail : a == "--shading" ? &out->shading : &out->texture);
    }
    if (!ok) {
      *error = "bad value for " + a + ": " + v;
      return false;
    }
  }
  // The one file among the other arguments is the world.
  std::vector<const char*> others;
  // The platform's settings are thrown away here; the caller passes rest on to the runner. Only
  // the list of files is used.
  for (const std::string& r : *rest) others.push_back(r.c_str());
  PlatformSettings settings;
  std::vector<std::string> files;
  if (cmdline_parse(int(others.size()), others.data(), &settings, error, &files) == CommandLineResult::kError)
    return false;
  if (files.size() != 1) {
    *error = files.empty() ? "no world given" : "more than one world given";
    return false;
  }
  out->world = files[0];
  // Searches from the end and removes one match. From --headless, --frames, 30, gallery.wld the
  // last entry goes and three remain. An equal string earlier in the list, such as a flag's value,
  // is left in place.
  for (size_t i = rest->size(); i-- > 0;)
    if ((*rest)[i] == files[0]) {
      rest->erase(rest->begin() + long(i));
      break;
    }
  return true;
}

bool worldview_start(const WorldViewOptions& given, std::string* error) {
  options = given;
  attached = false;
  // A moving scene is followed by default; a camera named by the user is kept.
  if ((options.simulate || options.play) && !options.camera_given) options.camera = "chase";
  for (const CameraKind& c : kCameras)
    if (options.camera == c.name) camera_slot = c.slot;
  // The level host starts the engine itself, so the set-up below is skipped.
  if (options.play) return start_play(error);
  world_init();
  defs_texset_init();
  defs_aiprof_init();
  defs_sprite_init();
  defs_model_init();
  defs_template_init();
  obj_init();
  coll_init();
  portal_init();
  cam_init();
  if (options.sound) start_sound();  // before the load: the sound and animation sections
  if (options.simulate) {
    sched_init();
    phys_install_entries();  // before the load: the objects' physics keys
  }
  std::string path = world_path();
  World* world = world_alloc();
  world_current = world;
  if (!world || !world_load(world, path.c_str()) || world->sector_count == 0 ||
      world->colormap_count == 0) {
    *error = options.world + " did not load as a level";
    stop_modules();
    return false;
  }
  // May find no body and leave the target null. A target given by name is looked up below and must
  // exist.
  if (options.simulate && options.target.empty()) world->camera_target = first_body();
  if (!options.target.empty()) {
    world->camera_target = object_named(options.target);
    if (!world->camera_target) {
      *error = "no object named " + options.target;
      stop_modules();
      return false;
    }
  }
  // The level set-up of the game.
  portal_level_start();
  portal_set_render_flags(PORTAL_VERTEX_LIGHTS | extra_render_flags());
  portal_set_detail(options.detail);
  portal_set_mode(options.shading);
  portal_set_option(options.texture);
  portal_direct_faces = options.backend == "direct";
  cam_level_start();
  if (options.sound) sfx_voices_level_start(8);
  // The scheduler's level and the running state begin once the world is loaded; worldview_stop
  // undoes them before the modules go.
  if (options.simulate) {
    clock_reset();
    sched_level_start();
    eng_level_state = 1;
  }
  return true;
}

void worldview_frame(DisplaySurface* frame, DisplaySurface* depth, const DisplayRect& rect) {
  // The right and bottom edges are inclusive: x 16 with width 640 gives 16 to 655. The viewport is
  // filled on each call, since the caller may pass another surface or rectangle.
  g3d_viewport_init(&viewport, G3D_VIEWPORT_RECT | G3D_VIEWPORT_DEPTH, frame, depth, rect.x, rect.y,
                    rect.x + rect.width - 1, rect.y + rect.height - 1, 6);
  attach_camera();
  // The time covers the update and the drawing, and leaves out attaching the camera, printing and
  // measuring the sound.
  const auto start = std::chrono::steady_clock::now();
  if (options.play) {
    play_frame_into(frame, rect);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    if (options.stats) print_stats(took.count());
    if (options.sound) measure_sound();
    return;
  }
  // The frame number, stamp and clock advance first, because the sound, scheduler and object
  // updates use this frame's time step.
  ++eng_frame_counter;
  eng_next_frame_stamp();
  clock_update();
  if (options.sound) sfx_update(clock_delta_s);
  if (options.simulate) {
    sched_update();
    obj_update_all(clock_delta_s, clock_delta_ms);
  }
  disp_surface_fill(frame, 0, &rect);
  g3d_begin_frame();
  // The camera is updated after the objects, so a following camera sees where its target is now.
  // Subtracting the array's start turns the pointer into a slot index.
  if (cam_current) cam_update(int32_t(cam_current - cam_slots));
  cam_render();
  g3d_end_frame();
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  if (options.stats) print_stats(took.count());
  if (options.sound) measure_sound();
}

void worldview_stop() {
  portal_direct_faces = false;
  if (options.play) {
    // Printed before the host stops, while the level's objects still exist.
    if (options.state_hash && world_current) std::printf("state hash %08x\n", LevelStateHash());
    host.Stop();
    attached = false;
    return;
  }
  if (options.simulate) {
    sched_level_end();
    sched_shutdown();
    eng_level_state = 0;
  }
  stop_modules();
  attached = false;
}

// Points into the loaded world, so it can be called after a successful start and the pointer must
// not be used after worldview_stop.
const uint8_t* worldview_palette() { return world_current->colormaps[0].palette; }

void worldview_fly(float forward, float right, float up, float heading, float pitch) {
  CameraSlot* k = &cam_slots[CAM_SLOT_FIXED];
  // Only the fixed camera flies, and only from inside a sector, because the search for the new
  // sector starts at the current one.
  if (cam_current != k || !k->sector) return;
  Vec3 from = k->placement.translation;
  // Roll is set to 0, so the first move levels a camera that was placed with a roll.
  Vec3 angles = {k->angles.x + pitch, k->angles.y + heading, 0.0f};
  const Vec3 step = {right, forward, up};
  Matrix34 next;
  g3d_matrix_from_euler_pos(&next, &angles, &from);
  // The step follows the turned axes: a call that both turns and moves goes along the new heading.
  g3d_matrix_translate_local(&next, &step);
  Vec3 to = next.translation;
  // Follows the move from the old point to the new one to find the sector it ends in. The end
  // point is passed by address and stored afterwards, so a change made to it by the search reaches
  // the placement too.
  k->sector = coll_find_sector(k->sector, &from, &to, 0.0f);
  next.translation = to;
  k->placement = next;
  k->position = to;
  k->angles = angles;
}

// FNV-1a over the rectangle, row by row, reading one byte per pixel, so it is meant for 8-bit
// surfaces. Rows are found by the pitch, which keeps bytes outside the rectangle out of the sum.
// An empty rectangle returns the starting value.
uint32_t worldview_checksum(const DisplaySurface& s, const DisplayRect& rect) {
  uint32_t h = 2166136261u;
  for (int y = rect.y; y < rect.y + rect.height; ++y)
    for (int x = rect.x; x < rect.x + rect.width; ++x) h = (h ^ s.pixels[y * s.format.pitch_bytes + x]) * 16777619u;
  return h;
}
