#!/usr/bin/env bash
# Full screen (/s): a click just outside the 30x30 top-left corner leaves
# the saver running, a click inside it ends it.
# shellcheck source=tests/e2e/support.bash
source "$(dirname "$0")/support.bash"

start_saver /s
expect_window "$CAPTION"
click_at 40 40
expect_running "a click at (40, 40)"
click_at 20 20
expect_exit "a click at (20, 20)"
