#!/usr/bin/env bash
# /s on Wayland: rain on both outputs, over black, until Escape, moving the
# pointer or SIGTERM ends it with status 0; a preview is refused with
# status 2; --x11 forces X, which is not there.
# shellcheck source=tests/e2e-wayland/support.bash
source "$(dirname "$0")/support.bash"

start_tarvex /s
expect_rain_on HEADLESS-1
expect_rain_on HEADLESS-2
# A keyboard appears with wtype's virtual one; the pause lets the saver
# take it before the key comes, as it would have a real one all along.
in_session wtype -s 300 -k Escape || fail "wtype could not type"
expect_exit "Escape" 3000

# Moved on and on (100 steps, 20 ms apart), the pointer uses up the
# saver's mouse-travel budget.
start_tarvex /s
expect_rain_on HEADLESS-1
in_session "$POINTER_MOVE" 100 5 3 || fail "the pointer could not be moved"
expect_exit "moving the pointer" 3000

start_tarvex /s
expect_rain_on HEADLESS-2
kill -TERM "$TARVEX_PID"
expect_exit "SIGTERM" 1000

start_tarvex /p 1234
expect_exit "/p" 3000 2
grep -q 'no preview (/p) on Wayland' "$E2E_WORK/tarvex.log" || fail "/p: no word of why on the error stream"

start_tarvex --x11 /s
expect_exit "--x11 without an X display" 3000 1
