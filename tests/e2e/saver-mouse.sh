#!/usr/bin/env bash
# Full screen (/s): a little mouse travel leaves the saver running, steady
# movement ends it.
# shellcheck source=tests/e2e/support.bash
source "$(dirname "$0")/support.bash"

start_saver /s
expect_window "$CAPTION"
xdo mousemove 900 500
xdo mousemove 905 500
xdo mousemove 910 500
expect_running "a nudge of the mouse"

# One motion event per step, spaced out so that Wine does not merge them.
deadline=$((SECONDS + 15))
x=600
while running "$SAVER_PID" && ((SECONDS < deadline)); do
    xdo mousemove $((x = x == 600 ? 640 : 600)) 500
    sleep 0.03
done
expect_exit "moving the mouse"
