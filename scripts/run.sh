#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAVUDOR_BUILD_TESTS=OFF -DKAVUDOR_BUILD_BENCH=OFF
# Started from its own folder, so its log and state files sit beside it.
cd "$root/build/app"
exec ./kavudor "$@"
