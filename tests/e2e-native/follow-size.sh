#!/usr/bin/env bash
# e2e-screen: 2560x1440
# The rain follows the window it is given when that window changes size,
# both ways: --root while the root grows, shrinks and grows again (xrandr
# --fb, as after a change of monitors), and --window-id in a window that
# grows past the screen the program started on, shrinks and grows again.
# Each time the whole window rains, the strip it grew by as brightly as the
# rest.
# shellcheck source=tests/e2e-native/support.bash
source "$(dirname "$0")/support.bash"

# The root takes SIZE (WxH). Xvfb refuses the first shrink below its
# output's own mode yet takes the new size all the same: the size the root
# has afterwards is what counts.
root_size() {
    timeout 10 xrandr --fb "$1" >/dev/null 2>&1 || true
    window_geometry root
    [[ ${GEOM[width]}x${GEOM[height]} == "$1" ]] \
        || fail "xrandr --fb $1 left the root at ${GEOM[width]}x${GEOM[height]}"
}

# Four boxes of at most 480x270 in the corners of a WIDTHxHEIGHT area at
# X,Y: the far ones are where a grid of the old size leaves black, and
# smaller boxes than quarters keep the screenshots' counts quick.
corners() {
    local width=$1 height=$2 x=${3:-0} y=${4:-0} w h
    w=$((width / 2 < 480 ? width / 2 : 480)) h=$((height / 2 < 270 ? height / 2 : 270))
    echo "${w}x$h+$x+$y" "${w}x$h+$((x + width - w))+$y" \
        "${w}x$h+$x+$((y + height - h))" "${w}x$h+$((x + width - w))+$((y + height - h))"
}

# Mean brightness, 0 to 1, of GEOMETRY (WxH+X+Y) in a picture.
brightness() { convert "$1" -crop "$2" +repage -colorspace gray -format '%[fx:mean]' info:; }

# In the last screenshot (expect_rain's, at the last size), the strip right
# of the old width (GEOMETRY) is about as bright as the area left of it
# (GEOMETRY): at least half.
expect_bright_strip() {
    local what=$1 strip left
    strip=$(brightness "$LAST_SHOT" "$2")
    left=$(brightness "$LAST_SHOT" "$3")
    note "$what: brightness $strip in $2, $left in $3"
    above "$strip" "$(awk -v l="$left" 'BEGIN { print l / 2 }')" \
        || fail "$what: the strip $2 is dark ($strip against $left left of it)"
}

root_size 1920x1080
start_tarvex --root
sleep 2
# shellcheck disable=SC2046 # four boxes
expect_rain "--root at 1920x1080" $(corners 1920 1080)
for size in 2560x1440 1280x720 2560x1440; do
    root_size "$size"
    sleep 2
    # shellcheck disable=SC2046 # four boxes
    expect_rain "--root, the root now $size" $(corners "${size%x*}" "${size#*x}")
done
expect_bright_strip "--root grown from 1920x1080" 640x1440+1920+0 1920x1440+0+0
kill -TERM "$TARVEX_PID"
expect_exit "--root: SIGTERM" 1

root_size 1920x1080
start_helper --at 0,0 --size 400x300 --resize 2400x1300,640x480,2400x1300
start_tarvex --window-id "$HELPER_WINDOW"
sleep 2
# shellcheck disable=SC2046 # four boxes
expect_rain "--window-id at 400x300" $(corners 400 300)
root_size 2560x1440
for size in 2400x1300 640x480 2400x1300; do
    resize_helper
    sleep 2
    # shellcheck disable=SC2046 # four boxes
    expect_rain "--window-id, the window now $size" $(corners "${size%x*}" "${size#*x}")
done
expect_bright_strip "--window-id grown past the screen of 1920x1080" 480x1300+1920+0 1920x1300+0+0
kill -TERM "$TARVEX_PID"
expect_exit "--window-id: SIGTERM" 1
end_helper
