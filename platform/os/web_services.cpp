/*
 * Opens URLs and checks whether hosts can be reached. A windowed run uses SDL, the PATH and
 * TcpProbeReachable; a headless run records the URLs and probes in one shared object and returns
 * the answers set there, without touching the system.
 */
#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "os/backend.h"
#include "platform/web_services.h"

namespace {

HeadlessWebServices headless;

bool headless_run() { return os_backend() == OsBackend::kHeadless; }

bool executable_on_path(const char* program) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string list = path;
  size_t start = 0;
  // The test includes the size so that an empty last entry counts: in "/usr/bin:" start reaches 9,
  // the length, and that entry means the current directory.
  while (start <= list.size()) {
    size_t end = list.find(':', start);
    if (end == std::string::npos) end = list.size();
    std::string folder = list.substr(start, end - start);
    if (folder.empty()) folder = ".";
    if (access((folder + "/" + program).c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

HeadlessWebServices& HeadlessWeb() { return headless; }

void HeadlessResetWebServices() { headless = HeadlessWebServices{}; }

bool PlatformOpenUrl(const char* url) {
  if (!url) return false;
  if (headless_run()) {
    headless.openedUrls.emplace_back(url);
    return headless.openAnswer;
  }
  return SDL_OpenURL(url) == 0;
}

bool PlatformUrlHandlerPresent() {
  if (headless_run()) return headless.handlerPresent;
  return executable_on_path("xdg-open");
}

bool PlatformHostReachable(const char* address, uint16_t port, int32_t timeout_ms) {
  if (headless_run()) {
    headless.probes.push_back({address ? address : "", port, timeout_ms});
    return headless.reachableAnswer;
  }
  return TcpProbeReachable(address, port, timeout_ms);
}
