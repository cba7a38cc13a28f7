// Linked into every test program: gives the process a scratch folder of its own
// (TEST_TMPDIR and TMPDIR), so tests that write fixed file names never collide
// with a test running at the same time, in this build or another.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

struct ScratchDir {
  std::filesystem::path path;
  ScratchDir() {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    path = base / ("ws-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(path, ec);
    if (ec) return;
    std::string dir = path.string() + "/";
    setenv("TEST_TMPDIR", dir.c_str(), 1);
    setenv("TMPDIR", dir.c_str(), 1);
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

const ScratchDir scratch;

}  // namespace
