#!/usr/bin/env bash
# The configuration dialog started by /c comes from the display settings:
# a window captioned "Display Properties" is disabled while the dialog is up
# and enabled again when the program ends, whatever handle follows the /c.
# Started with no switch, the dialog leaves that window alone.
# shellcheck source=tests/e2e/support.bash
source "$(dirname "$0")/support.bash"

# In the top-left corner, clear of the centred dialog and its buttons.
start_host "Display Properties" 0 0 240 160

# Waits up to SECONDS for the host window's enabled state to be STATE.
wait_enabled() {
    local state=$1 deadline=$((SECONDS + $2))
    host_fact enabled
    until [[ $HOST_FACT == "$state" ]]; do
        ((SECONDS < deadline)) || return 1
        sleep 0.2
        host_fact enabled
    done
}

# switches | enabled while the dialog is up
cases=(
    "/c|0"
    "/c:1234|0"
    "|1"
)
for case in "${cases[@]}"; do
    IFS='|' read -r switches whileUp <<<"$case"
    what="'${switches:-no switch}'"
    host_fact enabled
    [[ $HOST_FACT == 1 ]] || fail "$what: Display Properties is disabled before the dialog starts"
    # shellcheck disable=SC2086 # no switch is no argument
    start_saver $switches
    expect_window "$CAPTION"
    if ((whileUp)); then
        sleep 1
        host_fact enabled
        [[ $HOST_FACT == 1 ]] || fail "$what: Display Properties was disabled"
    else
        wait_enabled 0 10 || fail "$what: Display Properties stayed enabled under the dialog"
    fi
    click_control "$CAPTION" Cancel
    expect_exit "$what, Cancel"
    wait_enabled 1 10 || fail "$what: Display Properties is still disabled after the program ended"
done
destroy_host
