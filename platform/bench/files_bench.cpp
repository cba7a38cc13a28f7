// Costs of opening data files: by kind from an archive member against a plain
// file of the install path, and loading a string table.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/file_kinds.h"
#include "platform/key_value_table.h"
#include "platform/runtime.h"

namespace {

namespace fs = std::filesystem;

// The built content as install path, a scratch user folder, one plain world file.
struct Layer {
  HostServices table{};
  std::string user;
  Layer() {
    char pattern[] = "/tmp/ws-files-bench-XXXXXX";
    user = mkdtemp(pattern) ? pattern : "/tmp";
    setenv("XDG_CONFIG_HOME", (user + "/config").c_str(), 1);
    sys_services_fill_defaults(&table);
    sys_startup(&table);
    FileLayerOptions o;
    std::string install = WS_DATA_DIR;
    o.install_path = install.c_str();
    o.user_path = user.c_str();
    FileLayerSetOptions(o);
    InstallFileLayer(&table);
    std::FILE* f = std::fopen((user + "/worlds/plain.wld").c_str(), "w");
    if (f) {
      std::fputs("world\n", f);
      std::fclose(f);
    }
  }
  ~Layer() {
    RemoveFileLayer();
    sys_shutdown();
    std::error_code ec;
    fs::remove_all(user, ec);
  }
};

void OpenReadClose(benchmark::State& state, const char* name) {
  Layer layer;
  char buffer[256];
  for (auto _ : state) {
    HostFile f = layer.table.Open(name, "r");
    if (!f) {
      state.SkipWithError("cannot open");
      break;
    }
    benchmark::DoNotOptimize(layer.table.ReadLine(f, buffer, sizeof buffer));
    layer.table.Close(f);
  }
}

void BM_OpenArchiveMember(benchmark::State& state) { OpenReadClose(state, "global.str"); }
void BM_OpenPlainFile(benchmark::State& state) { OpenReadClose(state, "plain.wld"); }

void BM_LoadStringTable(benchmark::State& state) {
  Layer layer;
  for (auto _ : state) {
    KeyValueTable t;
    t.Load("global.str");
    benchmark::DoNotOptimize(t.Find("title"));
  }
}

BENCHMARK(BM_OpenArchiveMember);
BENCHMARK(BM_OpenPlainFile);
BENCHMARK(BM_LoadStringTable);

}  // namespace
