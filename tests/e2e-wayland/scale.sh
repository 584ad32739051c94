#!/usr/bin/env bash
# /s on Wayland at an output scale: HEADLESS-1 at scale 2 (960x540 logical,
# HEADLESS-2 beside it at scale 1). The rain's first-use 24-unit cells are
# 48 device pixels wide on HEADLESS-1, drawn there pixel for pixel, and 24
# on HEADLESS-2, which shows the same picture scaled down: one grid, cells
# of one logical size on both; and 36 on HEADLESS-1 taken to 1.5.
SWAY_CONFIG_MORE='output HEADLESS-1 scale 2
output HEADLESS-2 position 960 0'
# shellcheck source=tests/e2e-wayland/support.bash
source "$(dirname "$0")/support.bash"

[[ $(output_field HEADLESS-1 scale) == 2.0 ]] || fail "HEADLESS-1 is at scale $(output_field HEADLESS-1 scale), not 2"

# The width the rain's cells repeat at across the output, once the rain
# covers enough of it to tell (the pitch measure of the other density
# scenarios).
rain_pitch() {
    local output=$1 shot=pitch-$1.png deadline green=0 dark
    deadline=$(($(now_ms) + 10000))
    while :; do
        screenshot "$output" "$shot"
        read -r green dark < <(shares "$SHOTS/$shot")
        above "$green" 0.2 && break
        (($(now_ms) < deadline)) || fail "$output: the rain covered only $green of it in 10 s"
        sleep 0.3
    done
    PITCH=$(python3 "$(dirname "${BASH_SOURCE[0]}")/../e2e/cell_pitch.py" "$SHOTS/$shot") \
        || fail "$output: no cell width could be measured"
    note "$output: the columns repeat every $PITCH pixels (green $green, black $dark)"
}

# Fast, dense columns that nothing erases or scrolls, at the first-use
# cell size.
start_tarvex /s --density 9 --erasers 0 --speed 3 --tracers 5 --scrolling 0
rain_pitch HEADLESS-1
((PITCH == 48)) || fail "HEADLESS-1 at scale 2: the 24-unit cells are $PITCH device pixels wide, not 48"
rain_pitch HEADLESS-2
((PITCH == 24)) || fail "HEADLESS-2 at scale 1: the 24-unit cells are $PITCH pixels wide, not 24"

# HEADLESS-1 taken to 1.5 while the saver runs: its logical size changes
# (1280x720), the form follows, and the compositor shows the picture's
# 48-pixel cells at 36 device pixels, 24 units at 1.5.
sway_msg output HEADLESS-1 scale 1.5 >/dev/null || fail "swaymsg could not scale HEADLESS-1"
[[ $(output_field HEADLESS-1 scale) == 1.5 ]] || fail "HEADLESS-1 is at scale $(output_field HEADLESS-1 scale), not 1.5"
sleep 0.5
rain_pitch HEADLESS-1
((PITCH == 36)) || fail "HEADLESS-1 at scale 1.5: the 24-unit cells are $PITCH device pixels wide, not 36"
kill -TERM "$TARVEX_PID"
expect_exit "SIGTERM" 1000
