#!/usr/bin/env bash
# Installs what is missing, builds Release with its demo content and starts the workshop.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DWS_BENCHMARKS=ON
cmake --build build/release
exec build/release/game/workshop "$@"
