#!/usr/bin/env bash
# In the real xscreensaver daemon: named "tarvex --root" in its programs,
# tarvex is started when the daemon is activated and draws the rain in the
# daemon's window over the whole screen; when the daemon is deactivated
# tarvex is gone within two seconds, leaving no process and no shared
# memory behind. The daemon runs as a user made for this run
# (xscreensaver.bash, which also says how TARVEX_E2E_INSTALLED=1 picks the
# installed tarvex).
# shellcheck source=tests/e2e-native/support.bash
source "$(dirname "$0")/support.bash"

# shellcheck source=tests/e2e-native/xscreensaver.bash
source "$(dirname "$0")/xscreensaver.bash"

start_daemon
as_user xscreensaver-command -activate >>"$E2E_WORK/xscreensaver.log" 2>&1 || fail "xscreensaver-command -activate did not work"

pid=
for _ in $(seq 50); do
    pid=$(user_processes "$HACK")
    [[ -n $pid ]] && break
    sleep 0.1
done
[[ -n $pid ]] || fail "the daemon did not start tarvex (see xscreensaver.log)"
window=$(tr '\0' '\n' <"/proc/$pid/environ" | sed -n 's/^XSCREENSAVER_WINDOW=//p')
[[ -n $window ]] || fail "tarvex runs without \$XSCREENSAVER_WINDOW"
note "tarvex $pid draws in the daemon's window $window"
window_geometry root
read -r screenWidth screenHeight <<<"${GEOM[width]} ${GEOM[height]}"
window_geometry "$window"
[[ ${GEOM[width]}x${GEOM[height]} == "${screenWidth}x$screenHeight" ]] \
    || fail "the daemon's window is ${GEOM[width]}x${GEOM[height]}, not the screen"
sleep 2
# shellcheck disable=SC2046 # four geometries
expect_rain "in the daemon's window" $(quarters "$screenWidth" "$screenHeight")
expect_no_qt "tarvex in the daemon's window" "$pid"
[[ $(user_processes "$HACK") == "$pid" ]] || fail "tarvex was started again, or more than once: $(user_processes "$HACK")"

deactivate() {
    as_user xscreensaver-command -deactivate >>"$E2E_WORK/xscreensaver.log" 2>&1 || fail "xscreensaver-command -deactivate did not work"
}
deactivate
# The daemon unblanks before it stops its saver: a screen still blanked
# is a deactivation the daemon did not act on, which it is asked again.
if ! wait_gone "$HACK" 2 && as_user xscreensaver-command -time 2>&1 | grep -q "screen blanked"; then
    note "the daemon still blanked 2 s after its deactivation: asked again"
    deactivate
fi
expect_gone "$HACK" 2 "the daemon was deactivated"
segments=$(ipcs -m -c | awk -v u="$SAVER_USER" '$3 == u || $5 == u' || true)
[[ -z $segments ]] || fail "shared memory left behind: $segments"
expect_no_failure_logged "$E2E_WORK/xscreensaver.log"
as_user xscreensaver-command -exit >>"$E2E_WORK/xscreensaver.log" 2>&1 || true
