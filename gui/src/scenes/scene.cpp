/*
 * Gives each scene a clock in seconds that leaves out the time spent paused.
 */
#include <cmath>

#include "gui/scene.h"
#include "platform/runtime.h"

namespace {
constexpr float kPauseTolerance = 1e-4f;
}

float SceneClockNow() {
  HostServices* host = sys_services();
  return static_cast<float>(host->Ticks()) / host->TicksPerSecond;
}

Scene::Scene() { RestartClock(); }

void Scene::RestartClock() {
  const float now = SceneClockNow();
  startSeconds = now;
  pauseStartSeconds = now;
  pausedTotalSeconds = 0;
}

float Scene::GetTime() const {
  // The clock stands still at the moment of the pause: started at 10, paused at 25 with 5 seconds
  // paused earlier, it reads 10.
  if (paused) return pauseStartSeconds - startSeconds - pausedTotalSeconds;
  return SceneClockNow() - startSeconds - pausedTotalSeconds;
}

void Scene::PauseClock() {
  paused = 1;
  pauseStartSeconds = SceneClockNow();
}

void Scene::ResumeClock() {
  float d = SceneClockNow() - pauseStartSeconds;
  // A pause under 0.0001 seconds counts as none, and a negative difference adds nothing.
  if (std::fabs(d) < kPauseTolerance) d = 0;
  if (d > 0) pausedTotalSeconds += d;
  paused = 0;
}
