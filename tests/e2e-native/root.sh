#!/usr/bin/env bash
# --root (xscreensaver's): the rain goes into the window XSCREENSAVER_WINDOW
# names when it is set, and nowhere else; without it, onto the root window.
# Neither takes input, nor maps any of Qt; SIGTERM ends both.
# shellcheck source=tests/e2e-native/support.bash
source "$(dirname "$0")/support.bash"

window_geometry root
read -r screenWidth screenHeight <<<"${GEOM[width]} ${GEOM[height]}"

# First into a window, while the root still shows nothing of the rain.
start_helper --at 600,300 --size 480x360
XSCREENSAVER_WINDOW=$(printf '0x%x' "$HELPER_WINDOW") start_tarvex -root
sleep 2
running "$TARVEX_PID" || fail "--root with XSCREENSAVER_WINDOW: tarvex ended by itself"
# shellcheck disable=SC2046 # four geometries
expect_rain "--root with XSCREENSAVER_WINDOW" $(quarters 480 360 600 300)
# The left of the screen, beside the window, stays as it was.
before=$(crop "$LAST_SHOT" "560x${screenHeight}+0+0")
sleep 1
screenshot "$E2E_WORK/root-beside.png"
after=$(crop "$E2E_WORK/root-beside.png" "560x${screenHeight}+0+0")
changed=$(changed_share "$before" "$after")
green=$(green_share "$after")
note "beside the window: green $green, changed $changed"
above 0.001 "$changed" || fail "--root with XSCREENSAVER_WINDOW draws beside the window ($changed changed)"
above 0.001 "$green" || fail "--root with XSCREENSAVER_WINDOW: there is rain beside the window ($green green)"
kill -TERM "$TARVEX_PID"
expect_exit "--root with XSCREENSAVER_WINDOW: SIGTERM" 1
end_helper

start_tarvex --root
sleep 2
# shellcheck disable=SC2046 # four geometries
expect_rain "--root" $(quarters "$screenWidth" "$screenHeight")
expect_no_qt "--root" "$TARVEX_PID"
xdo mousemove 300 300
xdo mousemove 900 600 click 1
xdo key Escape
expect_running "--root: input"
kill -TERM "$TARVEX_PID"
expect_exit "--root: SIGTERM" 1
