#!/usr/bin/env bash
# e2e-screen: 3200x1080
# Full screen (/s) while monitors come and go: the screen starts as one
# monitor of 1920x1080; a second one of 1280x1024 added at its right
# (xrandr --fb, as a change of outputs resizes the root) and the window
# grows over both, with the rain falling on each; that monitor taken away
# again and the window shrinks back to the one.
# shellcheck source=tests/e2e-native/support.bash
source "$(dirname "$0")/support.bash"

# xrandr with a bound; the root's new size is checked.
root_size() {
    timeout 10 xrandr --fb "$1" >/dev/null 2>&1 || true
    window_geometry root
    [[ ${GEOM[width]}x${GEOM[height]} == "$1" ]] || fail "xrandr --fb $1 left the root at ${GEOM[width]}x${GEOM[height]}"
}
monitors() { timeout 10 xrandr "$@" >/dev/null 2>&1 || fail "xrandr $* did not work"; }

# GEOM holds the saver window's geometry once it is WIDTHxHEIGHT at 0,0,
# within 10 s.
expect_cover() {
    local deadline=$((SECONDS + 10))
    while :; do
        window_geometry "$saver"
        [[ "${GEOM[x]} ${GEOM[y]} ${GEOM[width]}x${GEOM[height]}" == "0 0 $1" ]] && return 0
        running "$TARVEX_PID" || fail "tarvex ended while its window was ${GEOM[width]}x${GEOM[height]}"
        ((SECONDS < deadline)) \
            || fail "the window is ${GEOM[width]}x${GEOM[height]} at (${GEOM[x]}, ${GEOM[y]}), not the whole $1 screen"
        sleep 0.2
    done
}

root_size 1920x1080
monitors --setmonitor LEFT 1920/508x1080/286+0+0 none
# Where no change of size moves it: a move of the mouse would end the saver.
xdo mousemove 100 100

start_tarvex /s
find_window "$CAPTION"
saver=$WINDOW
expect_cover 1920x1080
expect_rain "one monitor" 960x540+0+0 960x540+960+540

# A monitor plugged in at the right.
root_size 3200x1080
monitors --setmonitor RIGHT 1280/338x1024/270+1920+0 none
expect_cover 3200x1080
expect_rain "a monitor added" 960x540+0+0 960x540+960+540 640x512+1920+0 640x512+2560+512

# And taken away again.
monitors --delmonitor RIGHT
root_size 1920x1080
expect_cover 1920x1080
expect_rain "the monitor taken away" 960x540+0+0 960x540+960+540
running "$TARVEX_PID" || fail "tarvex ended with the change of monitors"

xdo key Escape
expect_exit Escape
