#!/usr/bin/env bash
# OK when the settings cannot be saved: the settings folder is read-only (a
# read-only bind mount of itself, as modes do not stop root), once holding a
# record and once empty. The dialog closes, an error box says so, and once
# it is dismissed tarvex ends; the folder keeps what it held byte for byte
# and no temporary file is left.
# TARVEX_E2E_KEEP=1 keeps screenshots of the boxes (error-box-*.png).
# shellcheck source=tests/e2e-native/support.bash
source "$(dirname "$0")/support.bash"

((EUID == 0)) || {
    note "skipped: a read-only bind mount needs root"
    exit 0
}
read_panel_layout

folder=$(dirname "$SETTINGS_FILE")
mkdir -p "$folder"
trap 'umount "$folder" 2>/dev/null || true; end_started' EXIT

# WHAT names the case and the screenshot; the folder is made read-only as
# it stands, and writable again afterwards.
ok_on_read_only_folder() {
    local what=$1 ids held before
    before=$(find "$folder" -mindepth 1 -printf '%f ')
    mount --bind "$folder" "$folder" || fail "$what: no bind mount of $folder"
    mount -o remount,bind,ro "$folder" || fail "$what: the bind mount did not become read-only"
    touch "$folder/probe" 2>/dev/null && fail "$what: the settings folder is still writable"

    start_tarvex /c
    find_dialog
    click_control Button1
    find_window Error 20
    window_geometry "$WINDOW"
    screenshot "$E2E_WORK/error-box-$what.png"
    note "$what: error box ${GEOM[width]}x${GEOM[height]} at ${GEOM[x]},${GEOM[y]}"
    ids=$(timeout 10 xdotool search --onlyvisible --name "^$CAPTION\$" 2>/dev/null || true)
    [[ -z $ids ]] || fail "$what: the dialog is still shown behind the error box"
    running "$TARVEX_PID" || fail "$what: tarvex ended without waiting for the error box"
    xdo mousemove $((GEOM[x] + GEOM[width] / 2)) $((GEOM[y] + 2))
    xdo key Return
    expect_exit "$what: the error box dismissed"

    umount "$folder" || fail "$what: the bind mount would not go"
    held=$(find "$folder" -mindepth 1 -printf '%f ')
    [[ $held == "$before" ]] || fail "$what: the settings folder held '$before', now '$held'"
}

write_record 0 3 1 2 4 2 2 9 3 3 '"OLD RECORD"' '"Courier New"' 1 1 1 1 1 0 0 0 0 0 1
cp "$SETTINGS_FILE" "$E2E_WORK/before.reg"
ok_on_read_only_folder record
cmp -s "$SETTINGS_FILE" "$E2E_WORK/before.reg" || fail "record: the settings file changed"

rm -f "$SETTINGS_FILE"
ok_on_read_only_folder empty
