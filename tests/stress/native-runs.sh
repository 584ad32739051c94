#!/usr/bin/env bash
# The runs of one mode of the native tarvex for scripts/stress, on an Xvfb
# display of this script's own (started again after an ending that took it
# away). Each line of the plan is one run: tarvex starts, and after the
# run's delay it is ended the run's way; then it is judged (runs.bash) and
# one line of results is written.
#
# Set by scripts/stress: STRESS_MODE (s, c, p, root, window-id), STRESS_PLAN,
# STRESS_RESULTS, STRESS_LOG (a folder of the mode's own), E2E_BUILD.
# shellcheck disable=SC2034 # E2E_* and XDG_* are for support.bash and tarvex
set -euo pipefail
# Job control: a program started in the background keeps SIGINT as it is
# by default, where without it the shell would have it ignored.
set -m
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
: "${STRESS_MODE:?} ${STRESS_PLAN:?} ${STRESS_RESULTS:?} ${STRESS_LOG:?} ${E2E_BUILD:?}"
source "$root/scripts/wine-common.bash"
source "$here/runs.bash"

mkdir -p "$STRESS_LOG/display" "$STRESS_LOG/runtime"
chmod 700 "$STRESS_LOG/runtime"
export XDG_CONFIG_HOME=$STRESS_LOG/config XDG_RUNTIME_DIR=$STRESS_LOG/runtime
E2E_BUILD=$(cd "$E2E_BUILD" && pwd)
E2E_RESULT=$STRESS_LOG/failure
E2E_WORK=$STRESS_LOG/work
start_xvfb "$STRESS_LOG/display"
source "$root/tests/e2e-native/support.bash"
CLOSER=$E2E_BUILD/tests/e2e-native/e2e_close_window
[[ -x $CLOSER ]] || fail "no helper $CLOSER"
trap 'end_started; kill "$TARVEX_XVFB_PID" 2>/dev/null || true' EXIT
# Ended from outside, the worker still clears up after itself.
trap 'exit 143' TERM
# A program that crashes leaves its core where it ran, to be seen.
ulimit -c unlimited
read_panel_layout

# Seconds from the ending until a tarvex still running counts as hung.
LIMIT=5

# The configuration dialog's window: DIALOG and DIALOG_X, DIALOG_Y; false
# while there is none (yet).
dialog_shown() {
    local info
    DIALOG=$(timeout 5 xdotool search --onlyvisible --name "^${CAPTION//./\\.}\$" 2>/dev/null | head -n 1) || true
    [[ -n $DIALOG ]] || return 1
    info=$(timeout 5 xwininfo -id "$DIALOG" 2>/dev/null) || return 1
    DIALOG_X=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    DIALOG_Y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    [[ -n $DIALOG_X && -n $DIALOG_Y ]]
}

# A click in the middle of a control of the dialog, by its name.
click_in_dialog() {
    local name kind left top width height
    read -r name kind left top width height <<<"${PANEL[$1]:?no control $1 in the panel}"
    timeout 5 xdotool mousemove $((DIALOG_X + left + width / 2)) $((DIALOG_Y + top + height / 2)) click 1 || true
}

# One step of an ending that a user repeats until it works: a key, a click,
# the mouse on its way; the window it needs may not be there yet.
ending_step() {
    case $1 in
        escape)
            if [[ $STRESS_MODE == c ]]; then
                dialog_shown || return 0
                # Without a window manager the keyboard goes where the pointer is.
                timeout 5 xdotool mousemove $((DIALOG_X + 195)) $((DIALOG_Y + 2)) || true
            fi
            timeout 5 xdotool key Escape || true
            pause 0.1
            ;;
        mouse) mouse_travel ;;
        ok | cancel)
            dialog_shown || return 0
            if [[ $1 == ok ]]; then click_in_dialog Button1; else click_in_dialog butCancel; fi
            pause 0.1
            ;;
        close)
            if dialog_shown; then timeout 5 "$CLOSER" "$DIALOG" 2>/dev/null || true; fi
            pause 0.1
            ;;
    esac
}

# Ends tarvex the run's way; true once it has ended, false when it is still
# there LIMIT seconds after the ending began.
end_tarvex() {
    local ending=$1 deadline
    clock
    deadline=$((NOW_US + LIMIT * 1000000))
    case $ending in
        term | int)
            signal_caught "$TARVEX_PID" "$ending" || ACCEPTED+=" $(signal_status "$ending")"
            kill "-${ending^^}" "$TARVEX_PID" 2>/dev/null || true
            ;;
        destroy) kill -TERM "$HELPER_PID" 2>/dev/null || true ;;
        display) kill -TERM "$TARVEX_XVFB_PID" 2>/dev/null || true ;;
        *)
            while running "$TARVEX_PID" && clock && ((NOW_US < deadline)); do
                ending_step "$ending"
            done
            ;;
    esac
    while running "$TARVEX_PID" && clock && ((NOW_US < deadline)); do
        pause 0.02
    done
    ! running "$TARVEX_PID"
}

# The settings file is absent, or holds the whole record; after OK it is
# there. Prints what is wrong, if anything.
settings_fault() {
    local ending=$1 code=$2 folder=$XDG_CONFIG_HOME/tarvex held
    if [[ ! -e $SETTINGS_FILE ]]; then
        [[ $ending == ok && $code == 0 ]] && echo "no settings file after OK"
        [[ -d $folder ]] && held=$(find "$folder" -mindepth 1 -printf '%f ') && [[ -n $held ]] \
            && echo "the settings folder holds $held"
        return 0
    fi
    [[ $STRESS_MODE == c && $ending == ok ]] || echo "a settings file was made"
    held=$(find "$folder" -mindepth 1 -printf '%f ')
    [[ $held == "registry.reg " ]] || echo "the settings folder holds $held"
    record_fault "$SETTINGS_FILE"
    return 0
}

one_run() {
    local index=$1 ending=$2 delay=$3 run arguments=() display=$DISPLAY ended=1 code left fault
    run=$STRESS_LOG/run-$index-$ending-${delay}ms
    mkdir -p "$run"
    E2E_WORK=$run
    rm -rf "$XDG_CONFIG_HOME/tarvex"
    case $STRESS_MODE in
        s) arguments=(/s) ;;
        c) arguments=(/c) ;;
        root) arguments=(--root) ;;
        p | window-id)
            start_helper --at 100,100 --size 400x300
            if [[ $STRESS_MODE == p ]]; then arguments=(/p "$HELPER_WINDOW"); else arguments=(--window-id "$HELPER_WINDOW"); fi
            ;;
    esac
    # The pointer rests before the saver starts, so that only the travel
    # ends it.
    [[ $ending == mouse ]] && timeout 5 xdotool mousemove 620 500
    # Its display gone, tarvex may end with any status.
    ACCEPTED=0
    [[ $ending == display ]] && ACCEPTED=any
    cd "$run"
    start_tarvex "${arguments[@]}" 2>/dev/null
    # The delay counts from tarvex itself, not from the shell that starts it.
    for _ in $(seq 200); do
        [[ /proc/$TARVEX_PID/exe -ef $TARVEX ]] && break
        pause 0.01
    done
    pause "$(ms_to_s "$delay")"
    end_tarvex "$ending" || ended=0
    if ((ended)); then
        code=0
        wait "$TARVEX_PID" || code=$?
    else
        # What each thread was doing when it would not end.
        timeout 60 gdb -p "$TARVEX_PID" -batch -ex 'thread apply all bt' >"$run/backtrace.txt" 2>&1 || true
        kill -KILL "$TARVEX_PID" 2>/dev/null || true
        wait "$TARVEX_PID" 2>/dev/null || true
        code=killed
    fi
    forget "$TARVEX_PID"
    cd "$STRESS_LOG"
    left=$(processes_of "$TARVEX" "DISPLAY=$display" | tr '\n' ' ')
    if [[ -n $left ]]; then
        ps -o pid,stat,etime,args -p "${left// /,}" >"$run/left-behind.txt" 2>&1 || true
        # shellcheck disable=SC2086 # a list of process ids
        kill -KILL $left 2>/dev/null || true
    fi
    fault=$(settings_fault "$ending" "$code")
    [[ -n $fault ]] && { printf '%s\n' "$fault" >"$run/settings-fault.txt"; cp "$SETTINGS_FILE" "$run/" 2>/dev/null || true; }
    if [[ $STRESS_MODE == p || $STRESS_MODE == window-id ]]; then
        kill -TERM "$HELPER_PID" 2>/dev/null || true
        wait "$HELPER_PID" 2>/dev/null || true
        forget "$HELPER_PID"
        exec {HELPER_OUT}<&-
    fi
    if [[ $ending == display ]]; then
        wait "$TARVEX_XVFB_PID" 2>/dev/null || true
        start_xvfb "$STRESS_LOG/display"
    fi
    judge_run "$run" "$index" "$ending" "$delay" "$code" "$ACCEPTED" "$left" "$fault" \
        "$(crash_report "$run"/tarvex.log "$run")" \
        >>"$STRESS_RESULTS"
}

while read -r index ending delay; do
    one_run "$index" "$ending" "$delay"
done <"$STRESS_PLAN"
