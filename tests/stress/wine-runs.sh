#!/usr/bin/env bash
# The runs of one mode of Tarvex.scr under Wine for scripts/stress, all in
# the one Wine session it is started in (scripts/wine-session): a fresh
# prefix is slow to make, so the runs share it, and after each one no
# Tarvex.scr may be left in it. Each line of the plan is one run: the saver
# starts, and after the run's delay it is ended the run's way; then it is
# judged (runs.bash) and one line of results is written.
#
# Set by scripts/stress: STRESS_MODE (s, c, p, a), STRESS_PLAN,
# STRESS_RESULTS, STRESS_LOG (a folder of the mode's own), E2E_BUILD.
# shellcheck disable=SC2034 # E2E_* are for support.bash
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
: "${STRESS_MODE:?} ${STRESS_PLAN:?} ${STRESS_RESULTS:?} ${STRESS_LOG:?} ${E2E_BUILD:?}"
source "$here/runs.bash"
E2E_BUILD=$(cd "$E2E_BUILD" && pwd)
E2E_RESULT=$STRESS_LOG/failure
E2E_WORK=$STRESS_LOG/work
source "$root/tests/e2e/support.bash"
for program in "$SAVER" "$PROBE"; do
    [[ -f $program ]] || fail "no program $program"
done

# A write to a probe that has gone fails instead of ending this script.
trap '' PIPE
# Ended from outside, the worker still clears up after itself.
trap 'exit 143' TERM

# Seconds from the ending until a saver still running counts as hung.
LIMIT=15

# Where OK and Cancel of the dialog are on the screen, once seen: the
# dialog is centred, so they are there every time.
declare -A CENTRE=()
click_button() {
    local text=$1 output
    if [[ -z ${CENTRE[$text]:-} ]]; then
        output=$(timeout 10 wine "$PROBE" control "$CAPTION" "$text" 2>/dev/null) || return 0
        CENTRE[$text]=$(sed -n 's/^centre=//p' <<<"$output")
    fi
    # shellcheck disable=SC2086 # "x y"
    timeout 5 xdotool mousemove ${CENTRE[$text]} click 1 || true
}

# One step of an ending that a user repeats until it works; the window it
# needs may not be there yet.
ending_step() {
    case $1 in
        escape)
            timeout 5 xdotool key Escape || true
            pause 0.2
            ;;
        mouse) mouse_travel ;;
        ok) click_button OK && pause 0.2 ;;
        cancel) click_button Cancel && pause 0.2 ;;
        close) timeout 10 wine "$PROBE" close "$CAPTION" 2>/dev/null || pause 0.2 ;;
    esac
}

# Ends the saver the run's way; true once it has ended, false when it is
# still there LIMIT seconds after the ending began.
end_saver() {
    local ending=$1 deadline=$((SECONDS + LIMIT))
    if [[ $ending == destroy ]]; then
        printf 'destroy\n' 1>&"$HOST_IN" || true
    else
        while running "$SAVER_PID" && ((SECONDS < deadline)); do
            ending_step "$ending"
        done
    fi
    while running "$SAVER_PID" && ((SECONDS < deadline)); do
        pause 0.05
    done
    ! running "$SAVER_PID"
}

# The settings key is absent, or holds the whole record; after OK it is
# there. Prints what is wrong, if anything.
settings_fault() {
    local ending=$1 code=$2
    read_key "$SETTINGS_KEY"
    if ((${#REG[@]} == 0)); then
        [[ $ending == ok && $code == 0 ]] && echo "no settings stored after OK"
        return 0
    fi
    [[ $STRESS_MODE == c && $ending == ok ]] || echo "settings were stored"
    printf '%s\n' "${!REG[@]}" | names_fault
    delete_key "$SETTINGS_KEY"
}

one_run() {
    local index=$1 ending=$2 delay=$3 run arguments=() ended=1 code left fault
    run=$STRESS_LOG/run-$index-$ending-${delay}ms
    mkdir -p "$run"
    E2E_WORK=$run
    case $STRESS_MODE in
        p)
            start_host "Stress Host" 100 100 400 300
            arguments=(/p "$HOST_HWND")
            ;;
        *) arguments=("/$STRESS_MODE") ;;
    esac
    [[ $ending == mouse ]] && timeout 5 xdotool mousemove 620 500
    start_saver "${arguments[@]}"
    pause "$(ms_to_s "$delay")"
    end_saver "$ending" || ended=0
    if ((ended)); then
        code=0
        wait "$SAVER_PID" || code=$?
    else
        kill -KILL "$SAVER_PID" 2>/dev/null || true
        wait "$SAVER_PID" 2>/dev/null || true
        code=killed
    fi
    forget "$SAVER_PID"
    left=$(processes_of 'tarvex\.scr' "WINEPREFIX=$WINEPREFIX" | tr '\n' ' ')
    if [[ -n $left ]]; then
        ps -o pid,stat,etime,args -p "${left// /,}" >"$run/left-behind.txt" 2>&1 || true
        # shellcheck disable=SC2086 # a list of process ids
        kill -KILL $left 2>/dev/null || true
    fi
    if [[ $STRESS_MODE == p ]]; then
        # The probe ends once its window is gone; one whose window the
        # ending left is told now.
        printf 'destroy\n' 1>&"$HOST_IN" 2>/dev/null || true
        wait_exit "$HOST_PROCESS" 15 || echo "the probe's host window did not end" >>"$run/probe.txt"
        exec {HOST_OUT}<&- {HOST_IN}>&-
    fi
    fault=$(settings_fault "$ending" "$code")
    [[ -n $fault ]] && printf '%s\n' "$fault" >"$run/settings-fault.txt"
    judge_run "$run" "$index" "$ending" "$delay" "$code" 0 "$left" "$fault" "$(crash_report "$run"/saver.log "$run")" \
        >>"$STRESS_RESULTS"
}

while read -r index ending delay; do
    one_run "$index" "$ending" "$delay"
done <"$STRESS_PLAN"
