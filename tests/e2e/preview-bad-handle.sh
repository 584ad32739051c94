#!/usr/bin/env bash
# Preview (/p) without a window to draw in ends by itself, cleanly.
# shellcheck source=tests/e2e/support.bash
source "$(dirname "$0")/support.bash"

for handle in "" 12345 abc; do
    # shellcheck disable=SC2086 # no handle is no argument
    start_saver /p $handle
    expect_exit "/p ${handle:-without a handle}"
done
