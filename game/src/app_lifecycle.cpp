/*
 * Brings the program up, runs its frames and takes it down again. AppInit fills the table of host
 * services, passes it through the start-up steps and stacks the first scenes; AppFrame then ticks
 * the scene manager until it reports the end. AppShutdown closes the scenes before the devices and
 * file layer, and the runtime last. The state is kept in one global, app_state, which the message
 * hook also uses.
 */
#include "src/app_state.h"
#include "g3d/library.h"
#include "game/app.h"
#include "game/front_screen_slots.h"
#include "game/boot_scene.h"
#include "gui/display_manager.h"
#include "gui/input_state.h"
#include "gui/scene.h"
#include "media/movie_scene.h"
#include "media/screen_slots.h"
#include "media/sound_manager.h"
#include "platform/command_line.h"
#include "platform/debug_trace.h"
#include "platform/file_kinds.h"
#include "platform/input_journal.h"
#include "platform/runtime.h"
#include "platform/sound_device.h"
#include "raster/depth/drivers.h"
#include "raster/direct/drivers.h"
#include "raster/spanbuf/spanbuf.h"

AppState app_state;

namespace {

// Start-up movies, played last first: the second above the first.
constexpr const char* kFirstMovie = "intro1.flc";
constexpr const char* kSecondMovie = "intro2.flc";

// The flag is not cleared at shutdown, so a second AppInit in the same process does not register
// the back ends twice.
void RegisterBackEnds() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  g3d_install_startup_hook();
  rast_direct_register();
  sbuf_register();
  rast_depth_register();
}

// Logs the step and hands its result back unchanged; the caller decides whether a failure ends the
// start-up.
bool Step(const char* what, bool ok) {
  DebugTrace("start-up: %s%s", what, ok ? "" : " failed");
  return ok;
}

void StartJournals() {
  const PlatformSettings& settings = platform_settings();
  if (settings.journal.empty()) return;
  JournalLoadPlayback(settings.journal.c_str());
  // Only presses, releases and keys are replayed here; without any the pointer stays live.
  if (JournalPlaybackCount() == 0) JournalClearPlayback();
}

}  // namespace

HostServices* AppServices() { return &app_state.table; }
int32_t AppBrightnessStep() { return app_state.brightnessStep; }
int32_t AppScreenshotCounter() { return app_state.screenshotCounter; }
void AppShowGallery(bool gallery) { app_state.gallery = gallery; }

// Returns 0 at the first required step that fails, and the later steps are not tried. The order
// matters: the runtime comes first, and the scene manager must be up before scenes are pushed.
int AppInit() {
  AppState& s = app_state;
  s.mainThread = std::this_thread::get_id();
  s.fatalExitRan = false;
  s.screenshotCounter = 0;
  s.brightnessStep = 0;  // until profiles keep it
  HostServices* table = &s.table;
  sys_services_fill_defaults(table);
  InitTextCallbackTable(table);
  AddMessageHook(AppMessageHook);
  RegisterBackEnds();
  s.started = true;
  if (!Step("runtime", sys_startup(table) != 0)) return 0;
  if (!Step("3D library", g3d_init(table) != 0)) return 0;
  if (!Step("file layer", InstallFileLayer(table))) return 0;
  if (!Step("file hooks", InstallFileHooks(table))) return 0;
  if (!Step("display", DisplayInit(DisplaySettings{}))) return 0;
  MediaInstallScreenSlots();
  FrontInstallScreenSlots();
  if (!Step("movie player", MoviePlayerStartup(table))) return 0;
  if (!Step("scene manager", SceneManagerStart())) return 0;
  // Each frame the sound manager (once the boot scene made it) delivers its completions.
  SceneManagerSetFrameHook(SoundManagerFrameHook);
  DisplaySetBrightness(s.brightnessStep);
  sdev_low_rate = 1;
  // The result is ignored on purpose of flow: a failed sound start is logged and the start-up goes
  // on.
  Step("sound", sdev_startup());
  // Pushed first, so it lies below the movies and its turn comes after them. A movie scene that
  // cannot be created is left out.
  ScenePush(new BootScene(s.gallery));
  if (Scene* first = CreateMovieScene(kFirstMovie, nullptr)) ScenePush(first);
  // A movie that does not play ends at its first frame.
  if (Scene* second = CreateMovieScene(kSecondMovie, nullptr)) ScenePush(second);
  SceneRequestSwitch();
  StartJournals();
  DebugTrace("start-up: done");
  return 1;
}

// When the tick reports that no more is to run, the main window is destroyed, if there still is
// one.
void AppFrame() {
  if (!SceneManagerTick() && MainWindow()) PlatformDestroyWindow(MainWindow());
}

// Scenes go first, while the display, sound and files they may use still work. The file hooks are
// removed before the file layer they were installed after.
void AppShutdown() {
  DebugTrace("shutdown: scenes");
  SceneManagerShutdown();
  JournalClearPlayback();
  JournalStopRecording();
  InputJournalClose();
  DebugTrace("shutdown: movie player");
  MoviePlayerShutdown();
  DebugTrace("shutdown: sound");
  sdev_shutdown();
  DebugTrace("shutdown: display");
  DisplayShutdown();
  DebugTrace("shutdown: file hooks");
  RemoveFileHooks();
  DebugTrace("shutdown: file layer");
  RemoveFileLayer();
  DebugTrace("shutdown: runtime");
  sys_shutdown();
  DebugTrace("shutdown: done");
}
