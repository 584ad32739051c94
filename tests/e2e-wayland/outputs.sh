#!/usr/bin/env bash
# /s on Wayland follows its outputs. HEADLESS-2 disabled while the saver
# runs takes its surface away and the saver goes on on HEADLESS-1; enabled
# again, it gets a surface of its own and shows rain once more. An output
# made while the saver runs (HEADLESS-3, right of the first two, beyond
# the picture the saver started with) gets a surface too and shows rain,
# which it can only when the form grew to the new layout. Escape then
# ends the saver with 0, and it said nothing on the error stream.
#
# sway 1.7 on wlroots 0.15's headless backend refuses to disable an
# output ("Unsupported output state fields" in its log) and reports it
# active still: there the disabling half is skipped, with a note.
SWAY_CONFIG_MORE='output HEADLESS-3 resolution 800x600 position 3200 0'
# shellcheck source=tests/e2e-wayland/support.bash
source "$(dirname "$0")/support.bash"

# Waits (up to a second: sway applies an output command before it
# answers) until the compositor reports the output's field as wanted;
# false when it does not.
output_becomes() {
    local output=$1 field=$2 want=$3 deadline
    deadline=$(($(now_ms) + 1000))
    while (($(now_ms) < deadline)); do
        [[ $(output_field "$output" "$field") == "$want" ]] && return 0
        sleep 0.1
    done
    return 1
}

start_tarvex /s
expect_rain_on HEADLESS-1
expect_rain_on HEADLESS-2

sway_msg output HEADLESS-2 disable >/dev/null || fail "swaymsg could not disable HEADLESS-2"
if output_becomes HEADLESS-2 active false; then
    sleep 0.3
    running "$TARVEX_PID" || fail "tarvex ended when HEADLESS-2 was disabled (see tarvex.log)"
    expect_rain_on HEADLESS-1
    sway_msg output HEADLESS-2 enable >/dev/null || fail "swaymsg could not enable HEADLESS-2"
    output_becomes HEADLESS-2 active true || fail "HEADLESS-2 is not active again a second after enable"
    expect_rain_on HEADLESS-2
    expect_rain_on HEADLESS-1
else
    note "this compositor did not disable HEADLESS-2 (active: $(output_field HEADLESS-2 active)): skipped"
fi

sway_msg create_output >/dev/null || fail "swaymsg could not make an output"
output_becomes HEADLESS-3 rect '{"x": 3200, "y": 0, "width": 800, "height": 600}' \
    || fail "HEADLESS-3 is not at 3200,0 800x600: $(output_field HEADLESS-3 rect)"
expect_rain_on HEADLESS-3
expect_rain_on HEADLESS-2
expect_rain_on HEADLESS-1
running "$TARVEX_PID" || fail "tarvex ended after the outputs changed"

in_session wtype -s 300 -k Escape || fail "wtype could not type"
expect_exit "Escape after the outputs changed" 3000
[[ -s $E2E_WORK/tarvex.log ]] && fail "tarvex said: $(head -1 "$E2E_WORK/tarvex.log")"
true
