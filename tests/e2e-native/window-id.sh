#!/usr/bin/env bash
# --window-id ID (xscreensaver's way of handing a window over, one or two
# dashes): the rain fills the window, follows it when it grows, and the
# program takes no input there; SIGTERM ends it.
# shellcheck source=tests/e2e-native/support.bash
source "$(dirname "$0")/support.bash"

# option | the id as written
cases=(
    "--window-id|decimal"
    "-window-id|hex"
)
for case in "${cases[@]}"; do
    IFS='|' read -r option form <<<"$case"
    what="$option with a $form id"
    start_helper --at 100,100 --size 320x240 --resize 800x600
    id=$HELPER_WINDOW
    [[ $form == hex ]] && id=$(printf '0x%x' "$HELPER_WINDOW")
    start_tarvex "$option" "$id"
    sleep 2
    running "$TARVEX_PID" || fail "$what: tarvex ended by itself"
    # shellcheck disable=SC2046 # four geometries
    expect_rain "$what" $(quarters 320 240 100 100)
    expect_no_qt "$what" "$TARVEX_PID"

    resize_helper
    sleep 1.5
    # shellcheck disable=SC2046 # four geometries
    expect_rain "$what, grown to 800x600" $(quarters 800 600 100 100)
    grown=$(crop "$LAST_SHOT" 800x600+100+100)
    grey=$(grey_share "$grown")
    above 0.01 "$grey" || fail "$what: $grey of the grown window is still its own grey, not rain"

    xdo mousemove 300 300
    xdo mousemove 500 400 click 1
    xdo key Escape
    expect_running "$what: input"
    kill -TERM "$TARVEX_PID"
    expect_exit "$what: SIGTERM" 1
    end_helper
done
