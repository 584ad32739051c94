#!/usr/bin/env bash
# /c on Wayland: the settings dialog, Qt's widgets on Qt's Wayland
# platform, comes up as a window of the compositor's; SIGTERM ends it with 0.
# shellcheck source=tests/e2e-wayland/support.bash
source "$(dirname "$0")/support.bash"

start_tarvex /c
caption="Tarvex 3.0.1 - Configuration"
shown=0
for _ in $(seq 50); do
    if in_session swaymsg -s "$(echo "$RUNTIME"/sway-ipc.*.sock)" -t get_tree 2>/dev/null | grep -qF "\"name\": \"$caption\""; then
        shown=1
        break
    fi
    running "$TARVEX_PID" || fail "/c: tarvex ended before its dialog showed"
    sleep 0.2
done
((shown)) || fail "/c: no window '$caption' within 10 seconds"
note "/c: the dialog is up"
kill -TERM "$TARVEX_PID"
expect_exit "SIGTERM to the dialog" 1000
