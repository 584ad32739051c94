#!/usr/bin/env bash
# In the real xscreensaver-settings, with tarvex the one saver of the user's
# ~/.xscreensaver ("tarvex --root"): the settings program previews it as
# "tarvex --root --window-id ID", and the preview area shows the rain over
# its whole size. It shows tarvex's first-use settings, not the stored ones:
# the user's settings file holds an empty screen (density 0), which tarvex's
# own preview (/p) shows; nor does it write them. When the settings program
# ends, tarvex is gone within two seconds.
# shellcheck source=tests/e2e-native/support.bash
source "$(dirname "$0")/support.bash"

# shellcheck source=tests/e2e-native/xscreensaver.bash
source "$(dirname "$0")/xscreensaver.bash"
settings_program=$(command -v xscreensaver-settings) || fail "no xscreensaver-settings (scripts/setup installs it)"

# An empty screen (density 0, no drops, no rings) and the largest cells,
# stored as the dialog would store them.
SETTINGS_FILE=$USER_SETTINGS_FILE
write_record 0 1 0 0 0 0 0 9 3 7 '"TARVEX"' '"Courier New"' 1 1 1 1 1 0 0 0 0 0 1
chown -R "$SAVER_USER" "$SAVER_HOME/.config"
cp "$SETTINGS_FILE" "$E2E_WORK/stored.reg"

# With the daemon running the settings program opens no warning that it is
# not, which would lie over the preview.
start_daemon
as_user "$settings_program" >>"$E2E_WORK/xscreensaver-settings.log" 2>&1 &
started+=("$!")

pid=
for _ in $(seq 100); do
    pid=$(user_processes "$HACK")
    [[ -n $pid ]] && break
    sleep 0.1
done
[[ -n $pid ]] || fail "xscreensaver-settings did not start tarvex (see xscreensaver-settings.log)"
mapfile -d '' -t arguments <"/proc/$pid/cmdline"
note "xscreensaver-settings runs: ${arguments[*]}"
[[ ${#arguments[@]} == 4 && ${arguments[1]} == --root && ${arguments[2]} == --window-id ]] \
    || fail "the preview runs '${arguments[*]}', not tarvex --root --window-id ID"
area=${arguments[3]}

# tarvex's window fills the preview area.
window_geometry "$area"
read -r areaX areaY areaWidth areaHeight <<<"${GEOM[x]} ${GEOM[y]} ${GEOM[width]} ${GEOM[height]}"
note "the preview area $area: ${areaWidth}x$areaHeight at $areaX,$areaY"
for _ in $(seq 100); do
    children=$(timeout 10 xwininfo -children -id "$area" | grep '^ *0x' || true)
    grep -qE " ${areaWidth}x$areaHeight\+0\+0 " <<<"$children" && break
    sleep 0.2
done
grep -qE " ${areaWidth}x$areaHeight\+0\+0 " <<<"$children" \
    || fail "no child of ${areaWidth}x$areaHeight in the preview area after 20 s: ${children:-none}"
sleep 2
# shellcheck disable=SC2046 # four geometries
expect_rain "in xscreensaver-settings' preview" $(quarters "$areaWidth" "$areaHeight" "$areaX" "$areaY")
cp "$LAST_SHOT" "$E2E_WORK/xscreensaver-settings.png"

settings_pid=$(user_processes "$settings_program")
[[ -n $settings_pid ]] || fail "xscreensaver-settings is gone"
kill -TERM "$settings_pid"
expect_gone "$HACK" 2 "xscreensaver-settings ended"
expect_no_failure_logged "$E2E_WORK/xscreensaver-settings.log"
# The preview's errors go where the settings program's own do.
if grep -E "ERROR: [A-Za-z]+Sanitizer|runtime error:" "$E2E_WORK/xscreensaver-settings.log"; then
    fail "the preview's tarvex reported a fault (see xscreensaver-settings.log)"
fi
cmp -s "$SETTINGS_FILE" "$E2E_WORK/stored.reg" || fail "the preview changed the stored settings"
as_user xscreensaver-command -exit >>"$E2E_WORK/xscreensaver.log" 2>&1 || true

# The same stored settings in tarvex's own preview: an empty screen, read.
# TARVEX_PID is runuser's, which ends with tarvex's status.
start_helper --at 100,100 --size 400x300
as_user "$HACK" /p "$HELPER_WINDOW" >>"$E2E_WORK/tarvex.log" 2>&1 &
TARVEX_PID=$!
started+=("$TARVEX_PID")
expect_preview_child "/p with the stored settings" 152x112
sleep 2
screenshot "$E2E_WORK/own-preview.png"
dark=$(dark_share "$(crop "$E2E_WORK/own-preview.png" 152x112+100+100)")
note "/p with the stored settings: dark $dark"
above "$dark" 0.999 || fail "/p did not run the stored density 0 ($dark dark): the scenario's record is not read"
kill -TERM "$(user_processes "$HACK")"
expect_exit "SIGTERM to tarvex's own preview" 5
end_helper
