# Shared by the scenarios that run xscreensaver's own programs, sourced
# after support.bash. xscreensaver refuses to run savers as root, so they
# run as a user made for the scenario (which needs root to make), with a
# home of its own; the user and the home go when the scenario ends.
# With TARVEX_E2E_INSTALLED=1 the installed tarvex is the saver, named as a
# package's users name it ("tarvex --root", found in xscreensaver's own
# folder of savers); otherwise a copy of the one built, in the user's home.
# shellcheck shell=bash disable=SC2034 # the names are the scenarios' to use

((EUID == 0)) || fail "making xscreensaver's user needs root"
command -v xscreensaver >/dev/null || fail "no xscreensaver (scripts/setup installs it)"

SAVER_USER=tarvex-e2e-$$
SAVER_HOME=$(mktemp -d /tmp/tarvex-e2e-home.XXXXXX)
chmod 755 "$SAVER_HOME"
useradd --no-create-home --home-dir "$SAVER_HOME" --shell /bin/sh "$SAVER_USER" || fail "useradd $SAVER_USER did not work"
as_user() {
    runuser -u "$SAVER_USER" -- env HOME="$SAVER_HOME" XDG_CONFIG_HOME="$SAVER_HOME/.config" DISPLAY="$DISPLAY" "$@"
}
remove_user() {
    pkill -KILL -u "$SAVER_USER" 2>/dev/null || true
    sleep 0.2
    userdel "$SAVER_USER" 2>/dev/null || true
    rm -rf "$SAVER_HOME"
}
trap 'end_started; remove_user' EXIT

if [[ ${TARVEX_E2E_INSTALLED:-0} == 1 ]]; then
    HACK=/usr/libexec/xscreensaver/tarvex
    HACK_COMMAND="tarvex --root"
    [[ -x $HACK ]] || fail "no installed $HACK"
else
    HACK=$SAVER_HOME/tarvex
    HACK_COMMAND="$HACK --root"
    install -m 755 "$TARVEX" "$HACK"
fi
# The user's own settings file of tarvex.
USER_SETTINGS_FILE=$SAVER_HOME/.config/tarvex/registry.reg

# xscreensaver's settings: tarvex the one saver, started at once on
# activation.
cat >"$SAVER_HOME/.xscreensaver" <<SETTINGS
mode: one
selected: 0
timeout: 1:00:00
lock: False
fade: False
unfade: False
splash: False
programs: $HACK_COMMAND \\n
SETTINGS
chown -R "$SAVER_USER" "$SAVER_HOME"

# The daemon, as the user, once it answers.
start_daemon() {
    as_user xscreensaver --no-splash --verbose >>"$E2E_WORK/xscreensaver.log" 2>&1 &
    started+=("$!")
    for _ in $(seq 50); do
        as_user xscreensaver-command -time >/dev/null 2>&1 && return 0
        sleep 0.2
    done
    fail "the xscreensaver daemon did not answer (see xscreensaver.log)"
}

# The user's processes running the program at PATH, one per line.
user_processes() {
    local pid
    for pid in $(pgrep -u "$SAVER_USER" || true); do
        [[ $(readlink "/proc/$pid/exe" 2>/dev/null) == "$1" ]] && echo "$pid"
    done
    return 0
}

# Waits up to SECONDS for the user's processes of PATH to be gone; says
# how long that took, or fails when it does not.
wait_gone() {
    local path=$1 seconds=$2 start
    start=$(now_us)
    while [[ -n $(user_processes "$path") ]]; do
        (($(now_us) - start < seconds * 1000000)) || return 1
        sleep 0.02
    done
    GONE_MS=$((($(now_us) - start) / 1000))
}

# What the daemon said last, and what the user's processes of PATH are
# doing, thread by thread: shown when one outlives its time (the end of a
# scenario's log is what a failure shows).
describe_processes() {
    local pid task
    tail -n 4 "$E2E_WORK/xscreensaver.log"
    echo "the daemon: $(as_user xscreensaver-command -time 2>&1)"
    for pid in $(user_processes "$1"); do
        for task in /proc/"$pid"/task/*; do
            echo "pid $pid thread ${task##*/}: state $(awk '{print $3}' "$task/stat" 2>/dev/null), waits in $(cat "$task/wchan" 2>/dev/null)"
        done
        if command -v gdb >/dev/null; then
            timeout 20 gdb -p "$pid" -batch -ex "thread apply all bt 6" 2>/dev/null | grep -E '^#' || true
        fi
    done
}

expect_gone() {
    local path=$1 seconds=$2 what=$3
    if ! wait_gone "$path" "$seconds"; then
        describe_processes "$path"
        fail "tarvex was still running $seconds s after $what"
    fi
    note "tarvex ended $GONE_MS ms after $what"
}

# The daemon saw no saver of ours crash or fail.
expect_no_failure_logged() {
    if grep -E "crashed|exited with status [1-9]|signal [0-9]+ \((SIGSEGV|SIGABRT|SIGBUS)" "$1" | grep -i tarvex; then
        fail "xscreensaver saw tarvex fail (see $(basename "$1"))"
    fi
}
