#!/usr/bin/env bash
# Installs what is missing, builds, and starts the editor (on FILE when given).
#   ./run.sh [FILE]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/deps.sh"
"$here/scripts/build.sh" >/dev/null
exec "$here/${QUILLO_BUILD_DIR:-build}/editor/quillo-editor" "$@"
