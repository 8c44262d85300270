#!/usr/bin/env bash
# Fails when a layer includes one that builds on it: the ZIP reader sees
# nothing of the core, the core sees no windows, and nothing but the
# executable sees the start-up code; only the controller code sees SDL.
set -euo pipefail
cd "$(dirname "$0")/.."
status=0
report() {
    if [ -n "$2" ]; then
        echo "$1:" >&2
        echo "$2" >&2
        status=1
    fi
}
report "the core or the ZIP reader includes a window" \
    "$(grep -rnE '#include "(gui|app)/' src/core src/zip || true)"
report "the ZIP reader includes the core" "$(grep -rnE '#include "core/' src/zip || true)"
report "the windows include start-up code" "$(grep -rnE '#include "app/' src/gui || true)"
report "SDL outside the controller code" \
    "$(grep -rnE '#include <SDL' src --exclude-dir=controller || true)"
# Nor through a header: SDL's declarations come from sdl_library.h alone, and
# only the controller's sources include that.
report "SDL reaches others through a controller header" \
    "$(grep -rnE '#include (<SDL|"gui/controller/sdl_library.h")' src --include='*.h' |
        grep -v '^src/gui/controller/sdl_library.h:' || true)"
exit $status
