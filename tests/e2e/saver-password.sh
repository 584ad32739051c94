#!/usr/bin/env bash
# Full screen (/s) with the system's screen-saver password: while it is off
# the password service is never asked; while it is on, every attempt to end
# the saver asks it, a refusal keeps the rain going, and an acceptance ends
# the saver. The service is our stand-in in the system directory.
# shellcheck source=tests/e2e/support.bash
source "$(dirname "$0")/support.bash"

cp "$PASSWORD_SERVICE" "$SYSTEM_DIR/PASSWORD.CPL"
questions=$SYSTEM_DIR/PASSWORD.log
answer() { printf '%s' "$1" >"$SYSTEM_DIR/PASSWORD.answer"; }
asked() { if [[ -f $questions ]]; then wc -l <"$questions"; else echo 0; fi; }
use_password() {
    import_reg 'HKEY_CURRENT_USER\Control Panel\Desktop' "\"ScreenSaveUsePassword\"=dword:0000000$1"
}

# Waits up to SECONDS for the service to have been asked COUNT times in all,
# calling the optional command between looks.
wait_asked() {
    local count=$1 deadline=$((SECONDS + $2))
    shift 2
    while (($(asked) < count)); do
        ((SECONDS < deadline)) || return 1
        "${@:-true}"
        sleep 0.05
    done
}

answer 0
use_password 0
start_saver /s
expect_window "$CAPTION"
xdo key Escape
expect_exit "Escape with the password off"
(($(asked) == 0)) || fail "the password service was asked while the password is off"

use_password 1
start_saver /s
expect_window "$CAPTION"
xdo key Escape
wait_asked 1 10 || fail "Escape did not ask for the password"
grep -qxF "asked window=$CAPTION" "$questions" \
    || fail "the password service was not handed the saver's window: $(head -n 1 "$questions")"
expect_running "a refused password after Escape"
expect_rain "after a refused password"

# The rain goes on while the password dialog is up (the part of the screen
# above it keeps changing), and after it.
dialog="Tarvex test password"
: >"$SYSTEM_DIR/PASSWORD.hold"
xdo key Escape
expect_window "$dialog"
expect_rain "under the password dialog" 1920x300+0+0
timeout 30 wine "$PROBE" close "$dialog" || fail "the password dialog could not be closed"
rm -f "$SYSTEM_DIR/PASSWORD.hold"
wait_asked 2 10 || fail "Escape did not ask for the password a second time"
expect_running "a refused password after the dialog"

x=600
wiggle() { xdo mousemove $((x = x == 600 ? 640 : 600)) 500; }
wait_asked 3 15 wiggle || fail "moving the mouse did not ask for the password"
expect_running "a refused password after moving the mouse"

answer 1
before=$(asked)
xdo key Escape
expect_exit "Escape with the password accepted"
(($(asked) > before)) || fail "the saver ended without asking for the password"
