#!/usr/bin/env bash
# /a (change the password) ends at once with status 0 and shows nothing:
# there is no password service on Linux.
# shellcheck source=tests/e2e-native/support.bash
source "$(dirname "$0")/support.bash"

before=$(window_children root | sort)
start_tarvex /a
expect_exit "/a" 10
after=$(window_children root | sort)
[[ $after == "$before" ]] || fail "/a left windows: $(comm -13 <(echo "$before") <(echo "$after"))"
