#!/usr/bin/env bash
# Sets up what is missing, builds, and starts Tallivor on the documents named.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scripts/setup.sh"
tallivor_install_missing
tallivor_configure
tallivor_build --target tallivor
exec "$TALLIVOR_BUILD/src/tallivor" "$@"
