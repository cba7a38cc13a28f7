/*
 * Finds the current, configuration and data folders, giving an empty string when one cannot be
 * found.
 */
#include <cstdlib>
#include <filesystem>

#include "os/os_files.h"

namespace {

// With the variable unset and HOME at /home/user, the fallback /.config gives /home/user/.config.
std::string xdg_home(const char* variable, const char* fallback) {
  const char* v = std::getenv(variable);
  if (v && v[0] == '/') return v;  // relative values are invalid and ignored
  const char* home = std::getenv("HOME");
  if (!home || !*home) return {};
  return std::string(home) + fallback;
}

}  // namespace

std::string os_current_dir() {
  std::error_code ec;
  std::string s = std::filesystem::current_path(ec).string();
  return ec ? std::string() : s;
}

std::string os_config_home() { return xdg_home("XDG_CONFIG_HOME", "/.config"); }
std::string os_data_home() { return xdg_home("XDG_DATA_HOME", "/.local/share"); }
