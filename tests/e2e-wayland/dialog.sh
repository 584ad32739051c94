#!/usr/bin/env bash
# /c on Wayland: the settings dialog, Qt's widgets on Qt's Wayland
# platform, comes up as a window of the compositor's and takes the keyboard
# (wtype's virtual one): OK writes what was changed into the settings
# record, Escape (Cancel) leaves the file as it was; SIGTERM ends it with 0.
# shellcheck source=tests/e2e-wayland/support.bash
source "$(dirname "$0")/support.bash"

caption="Tarvex 3.0.1 - Configuration"
start_dialog() {
    local shown=0
    start_tarvex /c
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
}

# The focus starts on OK. Tab reaches Mirror, which Space turns over; two
# more reach the Size track bar, which Right moves a step; three back
# (Shift+Tab) is OK again, and the last key closes the dialog. One wtype
# types them all: each one makes a keyboard of its own, gone when it ends,
# and the pause lets the dialog take it before the first key comes.
change_mirror_and_size() {
    in_session wtype -s 300 -k Tab -k space -k Tab -k Tab -k Right -M shift -k Tab -k Tab -k Tab -m shift -k "$1" \
        || fail "wtype could not type"
}

firstUse=(0 2 2 2 4 2 2 9 3 3 '"TARVEX"' '"Courier New"' 1 1 1 1 1 0 0 0 0 0 1)
# The first-use record with Mirror (13th) off and the cell size (10th) one up.
changed=("${firstUse[@]}")
changed[9]=4 changed[13]=0

rm -f "$SETTINGS_FILE"
start_dialog
change_mirror_and_size Return
expect_exit "OK after changing Mirror and Size" 3000
expect_record "OK after changing Mirror and Size" "${changed[@]}"

# Cancel writes nothing: the file keeps its bytes and its time.
cp -p "$SETTINGS_FILE" "$E2E_WORK/before.reg"
before=$(stat -c %Y.%y "$SETTINGS_FILE")
start_dialog
change_mirror_and_size Escape
expect_exit "Escape after changing Mirror and Size" 3000
cmp -s "$SETTINGS_FILE" "$E2E_WORK/before.reg" || fail "Escape changed the settings file: $(cat "$SETTINGS_FILE")"
[[ $(stat -c %Y.%y "$SETTINGS_FILE") == "$before" ]] || fail "Escape wrote the settings file again"

# The dialog shows the stored record: the same keys turn Mirror on again
# and the size one more step up.
start_dialog
change_mirror_and_size Return
expect_exit "OK on the stored record" 3000
changed[9]=5 changed[13]=1
expect_record "OK on the stored record" "${changed[@]}"

# Closing ends the program every time: Qt's Wayland teardown once hung about
# one close in twenty, so a handful in a row.
for round in 1 2 3 4 5 6 7 8; do
    start_dialog
    in_session wtype -s 300 -k Escape || fail "wtype could not type"
    expect_exit "Escape, dialog $round of 8" 3000
done

start_dialog
kill -TERM "$TARVEX_PID"
expect_exit "SIGTERM to the dialog" 1000
