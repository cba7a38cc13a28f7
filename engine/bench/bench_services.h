// The default services with the file layer over the built demo data, as the
// engine's benchmarks start them.
#pragma once

#include "platform/file_kinds.h"
#include "platform/host_services.h"

inline void bench_install_services(HostServices* table) {
  sys_services_fill_defaults(table);
  FileLayerOptions layer;
  layer.install_path = WS_DATA_DIR;
  layer.program = "engine_bench";
  FileLayerSetOptions(layer);
  InstallFileLayer(table);
}
