#!/usr/bin/env bash
# The configuration dialog, by /c and by no switch at all: a 390x337 client
# area centred on the screen, showing every control of the panel where
# app/Unit1.dfm puts it; Cancel and Escape close it and make no settings
# file. Its Qt is the dialog module's; without the module /c says so.
# shellcheck source=tests/e2e-native/support.bash
source "$(dirname "$0")/support.bash"

read_panel_layout
window_geometry root
read -r screenWidth screenHeight <<<"${GEOM[width]} ${GEOM[height]}"

# switches | how the dialog is closed
cases=(
    "/c|Escape"
    "|Cancel"
)
for case in "${cases[@]}"; do
    IFS='|' read -r switches closing <<<"$case"
    what="'${switches:-no switch}' closed by $closing"
    # shellcheck disable=SC2086 # no switch is no argument
    start_tarvex $switches
    find_dialog
    qt_mapped "$TARVEX_PID" | grep -qx tarvex-qt.so || fail "$what: the dialog is not the dialog module's"
    window_geometry "$DIALOG"
    [[ "${GEOM[width]}x${GEOM[height]}" == 390x337 ]] \
        || fail "$what: the client area is ${GEOM[width]}x${GEOM[height]}, not 390x337"
    left=$DIALOG_X top=$DIALOG_Y
    right=$((screenWidth - left - 390)) bottom=$((screenHeight - top - 337))
    ((left - right <= 1 && right - left <= 1 && top - bottom <= 1 && bottom - top <= 1)) \
        || fail "$what: the dialog at ($left, $top) is not centred on the ${screenWidth}x$screenHeight screen"

    # Give it a moment to paint, then look at it as a whole and control by
    # control: each one's place shows more than a flat colour.
    sleep 1
    shot=$E2E_WORK/dialog-${switches//\//}$closing.png
    screenshot "$shot.screen.png"
    convert "$shot.screen.png" -crop "390x337+$left+$top" +repage "$shot"
    dark=$(dark_share "$shot")
    note "$what: dark $dark"
    above 0.5 "$dark" || fail "$what: the dialog is black ($dark of its pixels are dark)"
    flat=()
    for name in "${!PANEL[@]}"; do
        read -r _ _ x y width height <<<"${PANEL[$name]}"
        colours=$(convert "$shot" -crop "${width}x$height+$x+$y" +repage -format '%k' info:)
        ((colours > 1)) || flat+=("$name")
    done
    ((${#flat[@]} == 0)) || fail "$what: nothing shows where these controls should be: ${flat[*]}"

    # The font list opens drawn. Read straight from the screen: xwd paints a
    # pop-up black when it lies wholly over another window and both have
    # colour maps of their own, as every Qt window has.
    if [[ $closing == Escape ]]; then
        click_control ComboBoxFonts
        sleep 1
        read -r _ _ x y width height <<<"${PANEL[ComboBoxFonts]}"
        list=$E2E_WORK/font-list.png
        timeout 30 import -window root -crop "${width}x100+$((left + x))+$((top + y + height))" +repage "$list" \
            || fail "no screenshot of the font list"
        dark=$(dark_share "$list")
        note "$what: the open font list is dark $dark"
        above 0.5 "$dark" || fail "$what: the open font list is black ($dark of it is dark)"
        dialog_key Escape
        expect_running "$what: Escape on the open font list"
    fi

    if [[ $closing == Cancel ]]; then
        click_control butCancel
    else
        dialog_key Escape
    fi
    expect_exit "$what"
    [[ ! -e $SETTINGS_FILE ]] || fail "$what: a settings file was made: $(cat "$SETTINGS_FILE")"
done

# Qt comes with the dialog module, found relative to the program: a copy of
# the program alone in a folder cannot show the dialog, and says why.
mkdir -p "$E2E_WORK/alone"
cp "$TARVEX" "$E2E_WORK/alone/tarvex"
status=0
output=$(timeout 20 "$E2E_WORK/alone/tarvex" /c 2>&1) || status=$?
[[ $status == 1 && $output == *"the dialog module tarvex-qt.so is missing"* ]] \
    || fail "/c without the dialog module: status $status, '$output'"
note "/c without the dialog module: $output"
