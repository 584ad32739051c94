#!/usr/bin/env bash
# /a (change the password): with no password service, as on Linux, the
# host leaves the window as its layout has it (466x404 at 305,133) with the
# rain running, and Escape ends it, as on Windows without one.
# shellcheck source=tests/e2e-native/support.bash
source "$(dirname "$0")/support.bash"

start_tarvex /a
find_window "$CAPTION"
window_geometry "$WINDOW"
[[ "${GEOM[x]} ${GEOM[y]} ${GEOM[width]} ${GEOM[height]}" == "305 133 466 404" ]] \
    || fail "the window is ${GEOM[width]}x${GEOM[height]} at (${GEOM[x]}, ${GEOM[y]}), not as laid out"
expect_rain "the window" 466x404+305+133
xdo mousemove 500 300
xdo key Escape
expect_exit "Escape"
