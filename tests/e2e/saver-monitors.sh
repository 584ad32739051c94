#!/usr/bin/env bash
# e2e-server: xorg-dummy
# Full screen (/s) over several monitors, on Xorg's dummy driver, whose
# outputs Wine takes for real monitors: with a monitor left of the primary
# one (the desktop starts at -1280) the window covers the whole desktop and
# the rain falls on both; a third monitor added while the saver runs, and
# then the left one taken away, and each time the window covers the new
# desktop and the rain falls on every monitor of it.
# TARVEX_E2E_SHOTS, when set, is a folder that receives the screenshot of
# the two monitors (two-monitors.png).
# shellcheck source=tests/e2e/support.bash
source "$(dirname "$0")/support.bash"

# xrandr with a bound; the layout it makes is checked afterwards. Then the
# monitors are listed once: a Wine started after a change saw only the
# primary monitor unless some client had asked for the monitors since.
layout() {
    timeout 20 xrandr "$@" >/dev/null 2>&1 || fail "xrandr $* did not work"
    timeout 20 xrandr --listmonitors >/dev/null 2>&1 || fail "xrandr could not list the monitors"
}

layout --addmode DUMMY1 1280x1024
layout --addmode DUMMY2 640x480
# The left monitor is a little lower than the primary one, 1280x1024 at the
# root's left; the primary one 1920x1080 beside it.
layout --output DUMMY0 --mode 1920x1080 --pos 1280x0 --primary --output DUMMY1 --mode 1280x1024 --pos 0x0
# The prefix's server was started under the old layout; a fresh one reads
# the monitors anew, once Wine's desktop has come up.
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true
expect_desktop() {
    local want=$1 deadline=$((SECONDS + 20)) output
    while :; do
        output=$(timeout 30 wine "$PROBE" desktop | tr -d '\r') || fail "the probe could not tell the desktop"
        grep -qx "desktop=$want" <<<"$output" && break
        ((SECONDS < deadline)) || fail "Wine's desktop is $(sed -n 's/^desktop=//p' <<<"$output"), not $want"
        sleep 0.5
    done
    note "Wine's desktop: $(tr '\n' ' ' <<<"$output")"
}
expect_desktop "-1280 0 1920 1080"
# The pointer where every layout below has a monitor (the root's 1500,200),
# so that the server never has to move it: a move of the mouse would end
# the saver.
xdo mousemove 1500 200

# WIN holds the window's facts once its rectangle is RECT, within SECONDS.
expect_rect() {
    local rect=$1 seconds=$2 deadline
    deadline=$((SECONDS + seconds))
    while :; do
        window_facts "$CAPTION" 10 || fail "no saver window ($(tail -n 3 "$E2E_WORK/saver.log" | tr '\n' ' '))"
        [[ ${WIN[rect]} == "$rect" ]] && return 0
        running "$SAVER_PID" || fail "the saver ended while the window was at ${WIN[rect]}"
        ((SECONDS < deadline)) || fail "the window is at ${WIN[rect]}, not over the desktop $rect (${WIN[monitors]} monitors, desktop ${WIN[desktop]})"
        sleep 0.5
    done
}

start_saver /s
expect_window "$CAPTION"
[[ ${WIN[monitors]} == 2 ]] || fail "Wine sees ${WIN[monitors]} monitors, not 2"
[[ ${WIN[desktop]} == "-1280 0 1920 1080" ]] || fail "Wine's desktop is ${WIN[desktop]}, not -1280 0 1920 1080"
expect_rect "-1280 0 1920 1080" 10
[[ ${WIN[zoomed]} == 1 ]] || fail "the window is not maximised"
# The root's picture: the left monitor at its left, the primary beside it.
expect_rain "two monitors" 1280x1024+0+0 1920x1080+1280+0
if [[ -n ${TARVEX_E2E_SHOTS:-} ]]; then
    mkdir -p "$TARVEX_E2E_SHOTS"
    screenshot "$TARVEX_E2E_SHOTS/two-monitors.png"
fi

# A monitor added right of the primary one.
layout --output DUMMY2 --mode 640x480 --pos 3200x0
expect_rect "-1280 0 2560 1080" 15
[[ ${WIN[monitors]} == 3 ]] || fail "Wine sees ${WIN[monitors]} monitors after one was added, not 3"
expect_rain "three monitors" 1280x1024+0+0 1920x1080+1280+0 640x480+3200+0

# The left monitor taken away: the primary one is at the root's left now,
# and the desktop starts at 0 again.
layout --output DUMMY1 --off --output DUMMY0 --pos 0x0 --output DUMMY2 --pos 1920x0
expect_rect "0 0 2560 1080" 15
[[ ${WIN[monitors]} == 2 ]] || fail "Wine sees ${WIN[monitors]} monitors after one was taken away, not 2"
expect_rain "the left monitor gone" 1920x1080+0+0 640x480+1920+0

xdo key Escape
expect_exit Escape
