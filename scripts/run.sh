#!/usr/bin/env bash
# Opens the window; without a display, says so and how to run it under a virtual one.
set -euo pipefail
build=${1:-build}
if [[ -x "$build/app/zerkavo" ]]; then
    if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
        echo "No display found (DISPLAY and WAYLAND_DISPLAY are unset)."
        echo "Run the window under a virtual display instead:"
        echo "    xvfb-run -a -s '-screen 0 1280x1024x24' $build/app/zerkavo"
        exit 1
    fi
    exec "$build/app/zerkavo"
fi
# Without the window, show the command line on one worked example.
exec "$build/cli/zerkavo-calc" --method general --shape square --Df 1 --c 10 --B 2 --phi 30 \
    --gamma 18 --beta 0
