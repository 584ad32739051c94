#!/usr/bin/env bash
# Full screen (/s) with no tracers, erasers or shock rings, so that only
# scrolling and flicker draw: the columns slide down the whole height of the
# screen, so what was drawn low in a column shows up lower still, in the
# bottom cell row, a moment later.
# shellcheck source=tests/e2e/support.bash
source "$(dirname "$0")/support.bash"

# The whole record, as the dialog's OK stores it: slow frames and 24-pixel
# cells, dense columns that scroll a little every frame.
import_reg 'HKEY_CURRENT_USER\Software\Tarvex300' '"FirstUse"=dword:00000000' '"Speed"=dword:00000000' '"Tracers"=dword:00000000' \
    '"Erasers"=dword:00000000' '"Density"=dword:00000009' '"Scrolling"=dword:00000005' '"Shocks"=dword:00000000' \
    '"CustomSubtle"=dword:00000000' '"CustomOften"=dword:00000000' '"CellSize"=dword:00000003' \
    '"CustomText"="TARVEX"' '"FontName"="Courier New"' '"FontBold"=dword:00000000' '"FontMirror"=dword:00000000' \
    '"FontFlash"=dword:00000000' '"TextA1"=dword:00000001' '"TextA2"=dword:00000001' '"TextA3"=dword:00000000' \
    '"TextA4"=dword:00000000' '"TextA5"=dword:00000000' '"TextA6"=dword:00000000' '"TextA7"=dword:00000000' \
    '"Idle"=dword:00000000'

start_saver /s
expect_window "$CAPTION"
# Long enough for columns to have filled down to the bottom of the screen.
sleep 20
running "$SAVER_PID" || fail "the saver ended by itself"
earlier=$E2E_WORK/earlier.png later=$E2E_WORK/later.png
screenshot "$earlier"

screenshot "$later"
slid=$(python3 "$(dirname "$0")/slid_columns.py" "$earlier" "$later" 24) || fail "the pictures could not be compared"
note "columns that slid down to the bottom row in 1 s: $slid"
((slid >= 3)) || fail "only $slid columns slid down into the bottom cell row"
xdo key Escape
expect_exit Escape
