#!/usr/bin/env bash
# /s started on idle, as a user's session starts it: swayidle runs the saver
# after two seconds without input (the compositor has no input devices),
# the saver shows rain on both outputs, Escape typed ends it with 0, and
# swayidle runs on alone: nothing the saver started is left. The key counts
# as input: two seconds after it, swayidle starts the saver again.
# shellcheck source=tests/e2e-wayland/support.bash
source "$(dirname "$0")/support.bash"

# The session's processes, but the compositor itself: every one with this session's
# runtime folder.
session_processes() {
    local file pid
    while read -r file; do
        pid=${file#/proc/} pid=${pid%/environ}
        [[ $pid == "$COMPOSITOR_PID" ]] || echo "$pid"
    done < <(grep -lsxzF "XDG_RUNTIME_DIR=$RUNTIME" /proc/[0-9]*/environ)
}
named() {
    local pid
    for pid in "$@"; do
        printf '%s(%s) ' "$pid" "$(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)"
    done
}

# The command as a user writes it, with the saver's output and exit status
# kept for the scenario to read.
status_file=$E2E_WORK/saver-status
touch "$status_file" "$E2E_WORK/tarvex.log"
((EUID != 0)) || chown nobody: "$status_file" "$E2E_WORK/tarvex.log"
note "swayidle -w timeout 2 '$TARVEX /s'"
"${session[@]}" swayidle -w timeout 2 "'$TARVEX' /s >>'$E2E_WORK/tarvex.log' 2>&1; echo \$? >'$status_file'" \
    >"$E2E_WORK/swayidle.log" 2>&1 &
IDLE_PID=$!
started+=("$IDLE_PID")

# Waits for the saver, the one process of the session running the build's
# tarvex, to start two seconds or more after the moment given; TARVEX_PID.
expect_saver_after() {
    local since=$1 pid took
    TARVEX_PID=
    while (($(now_ms) - since < 10000)); do
        for pid in $(session_processes); do
            [[ $(readlink "/proc/$pid/exe" 2>/dev/null) == "$TARVEX" ]] && TARVEX_PID=$pid
        done
        [[ -n $TARVEX_PID ]] && break
        running "$IDLE_PID" || fail "swayidle ended (see swayidle.log)"
        sleep 0.05
    done
    [[ -n $TARVEX_PID ]] || fail "swayidle started no saver within 10 seconds"
    started+=("$TARVEX_PID")
    took=$(($(now_ms) - since))
    note "the saver started after $took ms"
    ((took >= 1900)) || fail "the saver started after $took ms, before two seconds without input"
}

# Waits up to five seconds for the saver's status (a sanitizer build's
# takes its time to end), then up to one for swayidle to be the session's
# one process left.
expect_saver_ended() {
    local what=$1 status pid left=()
    for _ in $(seq 250); do
        [[ -s $status_file ]] && break
        sleep 0.02
    done
    status=$(<"$status_file")
    note "$what: the saver ended with ${status:-nothing}"
    [[ $status == 0 ]] || fail "$what: the saver ended with '${status:-nothing}', not 0 (see tarvex.log)"
    : >"$status_file"
    for _ in $(seq 50); do
        left=()
        for pid in $(session_processes); do
            [[ $pid == "$IDLE_PID" ]] || left+=("$pid")
        done
        ((${#left[@]} == 0)) && break
        sleep 0.02
    done
    ((${#left[@]} == 0)) || fail "$what: left running beside swayidle: $(named "${left[@]}")"
    running "$IDLE_PID" || fail "$what: swayidle ended with the saver (see swayidle.log)"
}

expect_saver_after "$(now_ms)"
expect_rain_on HEADLESS-1
expect_rain_on HEADLESS-2

# A keyboard appears with wtype's virtual one; the pause lets the saver
# take it before the key comes, as it would have a real one all along.
in_session wtype -s 300 -k Escape || fail "wtype could not type"
typed=$(now_ms)
while running "$TARVEX_PID" && (($(now_ms) - typed < 3000)); do
    sleep 0.02
done
running "$TARVEX_PID" && fail "Escape: the saver still runs after 3000 ms"
note "Escape: the saver is gone after $(($(now_ms) - typed)) ms"
expect_saver_ended "Escape"

expect_saver_after "$typed"
expect_rain_on HEADLESS-1
kill -TERM "$TARVEX_PID"
expect_saver_ended "SIGTERM to the saver started again"
