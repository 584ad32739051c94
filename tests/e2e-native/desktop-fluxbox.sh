#!/usr/bin/env bash
# Full screen on two monitors with fluxbox and a panel (tests/e2e-native/desktop.bash).
# e2e-screen: 3200x1080
WM=fluxbox
# shellcheck source=tests/e2e-native/desktop.bash
source "$(dirname "$0")/desktop.bash"
