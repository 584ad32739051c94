#!/usr/bin/env bash
# The density desktops set (Xft.dpi): at 192 dpi the rain's 24-unit cells
# are 48 pixels wide, measured across a screenshot of full screen (/s) and
# of xscreensaver's --root; and
# the dialog (/c), which Qt scales itself, is the 390x337 panel at 1.5 and
# 2 times, not more (the form's own sizes stay in 96-dpi units).
# shellcheck source=tests/e2e-native/support.bash
source "$(dirname "$0")/support.bash"

# Fast, dense columns that nothing erases, so the screen fills with glyphs
# in every column soon: 24-unit cells.
write_record 0 3 5 0 9 0 0 0 0 3 '"TARVEX"' '"Courier New"' 1 0 0 1 1 0 0 0 0 0 0

# The program reads the resources as it connects to the display.
set_density() { echo "Xft.dpi: $1" | timeout 10 xrdb -nocpp -merge || fail "xrdb did not take Xft.dpi: $1"; }

# The width the rain's cells repeat at across the screen, once the rain
# covers enough of it to tell.
rain_pitch() {
    local what=$1 shot=$E2E_WORK/rain-$2.png deadline=$((SECONDS + 30)) green
    while :; do
        screenshot "$shot"
        green=$(green_share "$shot")
        above "$green" 0.04 && break
        ((SECONDS < deadline)) || fail "$what: the rain covered only $green of the screen in 30 s"
        sleep 0.5
    done
    PITCH=$(python3 "$E2E_DIR/../e2e/cell_pitch.py" "$shot") || fail "$what: no cell width could be measured"
    note "$what: the columns repeat every $PITCH pixels (green $green)"
}

set_density 192
start_tarvex /s
find_window "$CAPTION"
rain_pitch "/s at 192 dpi" saver
((PITCH == 48)) || fail "/s at 192 dpi: the 24-unit cells are $PITCH pixels wide, not 48"
xdo key Escape
expect_exit Escape

# xscreensaver's full screen, which the host takes as a preview of the
# root window: the rain follows the window, and the cells keep their units.
start_tarvex --root --density 9 --erasers 0 --speed 3
rain_pitch "--root at 192 dpi" root
((PITCH == 48)) || fail "--root at 192 dpi: the 24-unit cells are $PITCH pixels wide, not 48"
kill -TERM "$TARVEX_PID"
expect_exit "--root: SIGTERM" 1

# density | the client area Qt gives the panel
cases=("144|585 506" "192|780 674")
for case in "${cases[@]}"; do
    IFS='|' read -r density client <<<"$case"
    set_density "$density"
    start_tarvex /c
    find_dialog
    [[ "${GEOM[width]} ${GEOM[height]}" == "$client" ]] \
        || fail "at $density dpi the dialog's client area is ${GEOM[width]}x${GEOM[height]}, not ${client/ /x}"
    # Qt paints after mapping: the panel's face is light, the unpainted
    # window black.
    shot=$E2E_WORK/dialog-$density.png
    deadline=$((SECONDS + 10))
    while :; do
        screenshot "$shot"
        dark=$(dark_share "$(crop "$shot" "${client/ /x}+$DIALOG_X+$DIALOG_Y")")
        above 0.5 "$dark" && break
        ((SECONDS < deadline)) || fail "at $density dpi the dialog was not painted in 10 s ($dark of it dark)"
        sleep 0.2
    done
    note "dialog at $density dpi: $E2E_WORK/dialog-$density.png"
    dialog_key Escape
    expect_exit "Escape at $density dpi"
done
