#!/usr/bin/env bash
# SIGTERM in every mode, and SIGINT once, end tarvex within a second with
# status 0, leaving no process behind.
# shellcheck source=tests/e2e-native/support.bash
source "$(dirname "$0")/support.bash"

# signal | arguments (HELPER stands for the helper window's id) | what shows it is up
cases=(
    "TERM|/s|window"
    "TERM|/c|window"
    "TERM|/p HELPER|preview"
    "TERM|--root|running"
    "TERM|--window-id HELPER|running"
    "INT|/s|window"
)
for case in "${cases[@]}"; do
    IFS='|' read -r signal arguments shown <<<"$case"
    what="SIG$signal to tarvex $arguments"
    if [[ $arguments == *HELPER* ]]; then
        start_helper --at 100,100 --size 400x300
        arguments=${arguments//HELPER/$HELPER_WINDOW}
    fi
    # shellcheck disable=SC2086 # switches and their values
    start_tarvex $arguments
    case $shown in
        window) find_window "$CAPTION" ;;
        preview) expect_preview_child "$what" 152x112 ;;
        running) sleep 2 ;;
    esac
    # Past start-up: the signal meets the program at work.
    sleep 1
    running "$TARVEX_PID" || fail "$what: tarvex ended before the signal"
    kill "-$signal" "$TARVEX_PID"
    expect_exit "$what" 1
    if [[ $case == *HELPER* ]]; then
        running "$HELPER_PID" || fail "$what: the helper's window went with tarvex"
        end_helper
    fi
done
