#!/usr/bin/env bash
# e2e-compositor: weston
# /s on a compositor without layer shell (weston's headless backend): a
# full-screen window titled and named as on X shows rain on black, until
# Escape or moving the pointer ends it with status 0.
# shellcheck source=tests/e2e-wayland/support.bash
source "$(dirname "$0")/support.bash"

caption="Tarvex 3.0.1 - Configuration"
start_tarvex /s
expect_rain_on headless
# The shell's scene: the window, its title and application, and the output
# it fills.
in_session timeout 5 weston-debug scene-graph >"$E2E_WORK/scene.txt" 2>&1 || fail "weston-debug could not list the scene"
grep -qF "top-level window '$caption' of tarvex" "$E2E_WORK/scene.txt" \
    || fail "no window '$caption' of tarvex in weston's scene (see scene.txt)"
grep -A1 -F "top-level window '$caption'" "$E2E_WORK/scene.txt" | grep -qF 'position: (0, 0) -> (1280, 1024)' \
    || fail "the window does not fill the output (see scene.txt)"
weston_input "key 1"
expect_exit "Escape" 3000

# 100 steps of (5, 3) at once use up the saver's mouse-travel budget.
start_tarvex /s
expect_rain_on headless
mapfile -t moves < <(yes "move 5 3" | head -100)
weston_input "${moves[@]}"
expect_exit "moving the pointer" 3000
