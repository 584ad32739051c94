#!/usr/bin/env bash
# OK when the settings cannot be saved: the settings folder is read-only (a
# read-only bind mount of itself, as modes do not stop root). The dialog
# closes, an error box says so, and once it is dismissed tarvex ends; the
# file keeps its record byte for byte and no temporary file is left.
# TARVEX_E2E_KEEP=1 keeps a screenshot of the box (error-box.png).
# shellcheck source=tests/e2e-native/support.bash
source "$(dirname "$0")/support.bash"

((EUID == 0)) || {
    note "skipped: a read-only bind mount needs root"
    exit 0
}
read_panel_layout

write_record 0 3 1 2 4 2 2 9 3 3 '"OLD RECORD"' '"Courier New"' 1 1 1 1 1 0 0 0 0 0 1
cp "$SETTINGS_FILE" "$E2E_WORK/before.reg"
folder=$(dirname "$SETTINGS_FILE")
mount --bind "$folder" "$folder" || fail "no bind mount of $folder"
trap 'umount "$folder" 2>/dev/null || true; end_started' EXIT
mount -o remount,bind,ro "$folder" || fail "the bind mount of $folder did not become read-only"
touch "$folder/probe" 2>/dev/null && fail "the settings folder is still writable"

start_tarvex /c
find_dialog
click_control Button1
find_window Error 20
box=$WINDOW
window_geometry "$box"
screenshot "$E2E_WORK/error-box.png"
note "error box ${GEOM[width]}x${GEOM[height]} at ${GEOM[x]},${GEOM[y]}"
# The dialog closed before the box came up.
ids=$(timeout 10 xdotool search --onlyvisible --name "^$CAPTION\$" 2>/dev/null || true)
[[ -z $ids ]] || fail "the dialog is still shown behind the error box"
running "$TARVEX_PID" || fail "tarvex ended without waiting for the error box"

xdo mousemove $((GEOM[x] + GEOM[width] / 2)) $((GEOM[y] + 2))
xdo key Return
expect_exit "the error box dismissed"

cmp -s "$SETTINGS_FILE" "$E2E_WORK/before.reg" || fail "the settings file changed"
held=$(find "$folder" -mindepth 1 -printf '%f ')
[[ $held == "registry.reg " ]] || fail "the settings folder holds $held"
