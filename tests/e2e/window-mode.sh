#!/usr/bin/env bash
# /a: the program's window as it is designed, an ordinary framed window
# that is neither maximised nor on top, running the rain; it ends when it
# is asked to close.
# shellcheck source=tests/e2e/support.bash
source "$(dirname "$0")/support.bash"

start_saver /a
expect_window "$CAPTION"
[[ ${WIN[rect]} == "305 133 771 537" ]] || fail "the window is at ${WIN[rect]}, not 466x404 at (305, 133)"
has_bits "${WIN[style]}" 0x00C40000 || fail "the window has no caption and sizing frame (style ${WIN[style]})"
[[ ${WIN[zoomed]} == 0 ]] || fail "the window is maximised"
if has_any_bits "${WIN[exstyle]}" 0x8; then
    fail "the window stays on top (extended style ${WIN[exstyle]})"
fi

read -r clientWidth clientHeight <<<"${WIN[client]}"
read -r clientLeft clientTop <<<"${WIN[client_origin]}"
expect_rain "the window's client area" "${clientWidth}x$clientHeight+$clientLeft+$clientTop"

timeout 30 wine "$PROBE" close "$CAPTION" || fail "could not ask the window to close"
expect_exit "closing the window"
