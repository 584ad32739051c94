#!/usr/bin/env bash
# In the real xscreensaver daemon: named "tarvex --root" in its programs,
# tarvex is started when the daemon is activated and draws the rain in the
# daemon's window over the whole screen; when the daemon is deactivated
# tarvex is gone within two seconds, leaving no process and no shared
# memory behind. The daemon refuses to run savers as root, so it runs as a
# user made for this run (which needs root to make).
# With TARVEX_E2E_INSTALLED=1 the daemon runs the installed tarvex, named
# as a package's users name it ("tarvex --root", found in the daemon's own
# folder of savers); otherwise a copy of the one built.
# shellcheck source=tests/e2e-native/support.bash
source "$(dirname "$0")/support.bash"

((EUID == 0)) || fail "making the daemon's user needs root"
command -v xscreensaver >/dev/null || fail "no xscreensaver (scripts/setup installs it)"

user=tarvex-e2e-$$
home=$(mktemp -d /tmp/tarvex-e2e-home.XXXXXX)
chmod 755 "$home"
useradd --no-create-home --home-dir "$home" --shell /bin/sh "$user" || fail "useradd $user did not work"
as_user() { runuser -u "$user" -- env HOME="$home" XDG_CONFIG_HOME="$home/.config" DISPLAY="$DISPLAY" "$@"; }
remove_user() {
    pkill -KILL -u "$user" 2>/dev/null || true
    sleep 0.2
    userdel "$user" 2>/dev/null || true
    rm -rf "$home"
}
trap 'end_started; remove_user' EXIT

if [[ ${TARVEX_E2E_INSTALLED:-0} == 1 ]]; then
    hack=/usr/libexec/xscreensaver/tarvex
    command="tarvex --root"
    [[ -x $hack ]] || fail "no installed $hack"
else
    hack=$home/tarvex
    command="$hack --root"
    install -m 755 "$TARVEX" "$hack"
fi
cat >"$home/.xscreensaver" <<SETTINGS
mode: one
selected: 0
timeout: 1:00:00
lock: False
fade: False
unfade: False
splash: False
programs: $command \\n
SETTINGS
chown -R "$user" "$home"

as_user xscreensaver --no-splash --verbose >>"$E2E_WORK/xscreensaver.log" 2>&1 &
started+=("$!")
# The daemon answers once it is up.
for _ in $(seq 50); do
    as_user xscreensaver-command -time >/dev/null 2>&1 && break
    sleep 0.2
done
as_user xscreensaver-command -activate >>"$E2E_WORK/xscreensaver.log" 2>&1 || fail "xscreensaver-command -activate did not work"

# Our program, started by the daemon, as its user.
hack_processes() {
    local pid
    for pid in $(pgrep -u "$user" || true); do
        [[ $(readlink "/proc/$pid/exe" 2>/dev/null) == "$hack" ]] && echo "$pid"
    done
    return 0
}
pid=
for _ in $(seq 50); do
    pid=$(hack_processes)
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
[[ $(hack_processes) == "$pid" ]] || fail "tarvex was started again, or more than once: $(hack_processes)"

as_user xscreensaver-command -deactivate >>"$E2E_WORK/xscreensaver.log" 2>&1 || fail "xscreensaver-command -deactivate did not work"
start=$(now_us)
while [[ -n $(hack_processes) ]]; do
    (($(now_us) - start < 2000000)) || fail "tarvex was still running 2 s after the daemon was deactivated"
    sleep 0.02
done
note "tarvex ended $((($(now_us) - start) / 1000)) ms after -deactivate"
segments=$(ipcs -m -c | awk -v u="$user" '$3 == u || $5 == u' || true)
[[ -z $segments ]] || fail "shared memory left behind: $segments"
if grep -E "crashed|exited with status [1-9]|signal [0-9]+ \((SIGSEGV|SIGABRT|SIGBUS)" "$E2E_WORK/xscreensaver.log" | grep -i tarvex; then
    fail "the daemon saw tarvex fail (see xscreensaver.log)"
fi
as_user xscreensaver-command -exit >>"$E2E_WORK/xscreensaver.log" 2>&1 || true
