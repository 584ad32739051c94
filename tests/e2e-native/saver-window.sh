#!/usr/bin/env bash
# Full screen (/s): one window over the whole screen and over the windows
# already there, named and classed as tarvex, the pointer hidden over it,
# with the rain falling and moving in every quarter of it; Escape ends it.
# shellcheck source=tests/e2e-native/support.bash
source "$(dirname "$0")/support.bash"

# A window that was there first, to be covered.
start_helper --at 300,200 --size 400x300
window_geometry root
read -r screenWidth screenHeight <<<"${GEOM[width]} ${GEOM[height]}"

# The probe first shows that it sees a pointer that shows.
shown=$(cursor_pixels)
((shown > 0)) || fail "the pointer over the bare screen has no visible pixels; the probe cannot tell"

start_tarvex /s
find_window "$CAPTION"
saver=$WINDOW
window_geometry "$saver"
[[ "${GEOM[x]} ${GEOM[y]} ${GEOM[width]} ${GEOM[height]}" == "0 0 $screenWidth $screenHeight" ]] \
    || fail "the window is ${GEOM[width]}x${GEOM[height]} at (${GEOM[x]}, ${GEOM[y]}), not the whole ${screenWidth}x$screenHeight screen"
# No window manager runs here: only an override-redirect window is sure to
# stay where it is put, on top.
[[ ${GEOM[override]} == yes ]] || fail "the window is not override-redirect"
[[ $(window_class "$saver") == '"tarvex", "Tarvex"' ]] || fail "the window's class is $(window_class "$saver")"
top=$(window_children root | head -n 1)
((top == saver)) || fail "the window is not on top: $top is above it"

deadline=$((SECONDS + 5))
until (($(cursor_pixels) == 0)); do
    ((SECONDS < deadline)) || fail "the pointer still shows over the saver ($(cursor_pixels) pixels)"
    sleep 0.2
done

# shellcheck disable=SC2046 # four geometries
expect_rain "full screen" $(quarters "$screenWidth" "$screenHeight")
expect_no_qt "full screen" "$TARVEX_PID"
covered=$(crop "$LAST_SHOT" 400x300+300+200)
grey=$(grey_share "$covered")
note "the window that was there first: grey $grey"
above 0.01 "$grey" || fail "the window that was there first still shows ($grey of its pixels are its grey)"

xdo key Escape
expect_exit Escape
end_helper
