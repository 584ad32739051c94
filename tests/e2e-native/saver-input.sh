#!/usr/bin/env bash
# Full screen (/s) and the user: a nudge of the mouse leaves it running,
# steady movement ends it; a click outside the 30x30 top-left corner leaves
# it running, a click inside ends it. Keys other than Escape leave it
# running, as the Windows saver's do: the form closes on any key only when
# its host has no configuration box, and this one has.
# shellcheck source=tests/e2e-native/support.bash
source "$(dirname "$0")/support.bash"

# The pointer rests where the nudge starts, so the saver's first sight of
# it is no jump.
xdo mousemove 900 500
start_tarvex /s
find_window "$CAPTION"
xdo mousemove 903 500
xdo mousemove 906 501
xdo mousemove 909 501
expect_running "a nudge of the mouse"
deadline=$((SECONDS + 10))
x=600
while running "$TARVEX_PID" && ((SECONDS < deadline)); do
    xdo mousemove $((x = x == 600 ? 640 : 600)) 500
    sleep 0.03
done
expect_exit "moving the mouse"

start_tarvex /s
find_window "$CAPTION"
click_at 40 40
expect_running "a click at (40, 40)"
click_at 20 20
expect_exit "a click at (20, 20)"

start_tarvex /s
find_window "$CAPTION"
xdo key a space Return
expect_running "the keys A, space and Return"
xdo key Escape
expect_exit "Escape after other keys"
