#!/usr/bin/env bash
# The configuration dialog started by /c with a window's handle belongs to
# that window's settings window, whatever its caption: the settings window
# owns the dialog and is disabled while it is up, and is enabled and in
# front again once the dialog has closed.
# shellcheck source=tests/e2e/support.bash
source "$(dirname "$0")/support.bash"

# In the top-left corner, clear of the centred dialog and its buttons.
start_host "Screen Saver Settings" 0 0 240 160
host_command child
child=
for line in "${HOST_REPLY[@]}"; do
    [[ $line == child=* ]] && child=${line#child=}
done
[[ -n $child && $child != 0 ]] || fail "the probe made no child window"

# Waits up to SECONDS for KEY in the settings window's report to be VALUE.
wait_host_fact() {
    local key=$1 value=$2 deadline=$((SECONDS + $3))
    host_fact "$key"
    until [[ $HOST_FACT == "$value" ]]; do
        ((SECONDS < deadline)) || return 1
        sleep 0.2
        host_fact "$key"
    done
}

# The child's handle after the colon, and as the next argument.
for switches in "/c:$child" "/c $child"; do
    what="'$switches'"
    # shellcheck disable=SC2086 # the switch and its handle, as two arguments
    start_saver $switches
    expect_window "$CAPTION"
    [[ ${WIN[owner]} == "$HOST_HWND" ]] || fail "$what: the dialog's owner is ${WIN[owner]}, not the settings window"
    wait_host_fact enabled 0 10 || fail "$what: the settings window stayed enabled under the dialog"
    click_control "$CAPTION" Cancel
    expect_exit "$what, Cancel"
    wait_host_fact enabled 1 10 || fail "$what: the settings window is still disabled after the dialog closed"
    wait_host_fact foreground 1 10 || fail "$what: the settings window is not in front after the dialog closed"
done
destroy_host
