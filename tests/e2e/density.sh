#!/usr/bin/env bash
# Density: the saver declares itself aware of it (its manifest), so Windows
# leaves it sharp; at 144 and 192 dpi (LogPixels) the rain's 24-unit cells
# are 36 and 48 pixels wide, measured across a screenshot of full screen
# (/s), and the dialog's captions fit their controls at 192 dpi (the Windows
# tests check them at 144, their prefix's density).
# shellcheck source=tests/e2e/support.bash
source "$(dirname "$0")/support.bash"

aware=$(python3 "$(dirname "$0")/dpi_manifest.py" "$SAVER") || fail "the manifest: $aware"
note "the manifest: ${aware//$'\n'/, }"

# Fast, dense columns that nothing erases, so glyphs stand in every column
# soon: 24-unit cells.
import_reg 'HKEY_CURRENT_USER\Software\Tarvex300' '"FirstUse"=dword:00000000' '"Speed"=dword:00000003' \
    '"Tracers"=dword:00000005' '"Erasers"=dword:00000000' '"Density"=dword:00000009' '"Scrolling"=dword:00000000' \
    '"Shocks"=dword:00000000' '"CustomSubtle"=dword:00000000' '"CustomOften"=dword:00000000' \
    '"CellSize"=dword:00000003' '"CustomText"="TARVEX"' '"FontName"="Courier New"' '"FontBold"=dword:00000001' \
    '"FontMirror"=dword:00000000' '"FontFlash"=dword:00000000' '"TextA1"=dword:00000001' '"TextA2"=dword:00000001' \
    '"TextA3"=dword:00000000' '"TextA4"=dword:00000000' '"TextA5"=dword:00000000' '"TextA6"=dword:00000000' \
    '"TextA7"=dword:00000000' '"Idle"=dword:00000000'

# Wine's processes take LogPixels when the server starts.
set_density() {
    import_reg 'HKEY_CURRENT_USER\Control Panel\Desktop' "$(printf '"LogPixels"=dword:%08x' "$1")"
    timeout 30 wineserver -k 2>/dev/null || true
    timeout 30 wineserver -w 2>/dev/null || true
}

# density | cell width in pixels
cases=("192|48" "144|36")
for case in "${cases[@]}"; do
    IFS='|' read -r density cell <<<"$case"
    set_density "$density"
    if ((density == 192)); then
        timeout 120 wine "$E2E_BUILD/tests/win32_app_tests.exe" --gtest_filter='DialogCaptions.*' \
            >"$E2E_WORK/captions-$density.log" 2>&1 || fail "at $density dpi: $(grep -m 3 -e 'needs' -e 'overlap' \
            -e 'Expected' "$E2E_WORK/captions-$density.log" | tr '\n' ' ')"
        note "$(grep -e ' dpi: ' -e 'least room' "$E2E_WORK/captions-$density.log" | tr -d '\r' | tr '\n' ' ')"
    fi
    start_saver /s
    expect_window "$CAPTION"
    shot=$E2E_WORK/rain-$density.png
    # Up to three looks: a screenshot taken while the rain is sparse or
    # half drawn can show another period (6 pixels, seen under load).
    deadline=$((SECONDS + 30))
    looks=0
    while :; do
        screenshot "$shot"
        green=$(green_share "$shot")
        if above "$green" 0.04; then
            pitch=$(python3 "$(dirname "$0")/cell_pitch.py" "$shot") || pitch=none
            looks=$((looks + 1))
            note "$density dpi, look $looks: the columns repeat every $pitch pixels (green $green)"
            [[ $pitch == "$cell" ]] && break
            ((looks < 3)) || fail "at $density dpi the 24-unit cells are $pitch pixels wide, not $cell"
        fi
        ((SECONDS < deadline)) || fail "at $density dpi the rain covered only $green of the screen in 30 s"
        sleep 0.5
    done
    xdo key Escape
    expect_exit "Escape at $density dpi"
done
