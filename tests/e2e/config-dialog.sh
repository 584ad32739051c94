#!/usr/bin/env bash
# The configuration dialog, by /c, /c:<parent> and no switch at all: a
# fixed dialog frame centred on the screen around the 390x337 panel; Cancel
# and Escape close it and store nothing.
# shellcheck source=tests/e2e/support.bash
source "$(dirname "$0")/support.bash"

# switches | how the dialog is closed
cases=(
    "/c|Cancel"
    "/c:1234|Escape"
    "|Cancel"
)
for case in "${cases[@]}"; do
    IFS='|' read -r switches closing <<<"$case"
    what="'${switches:-no switch}' closed by $closing"
    # shellcheck disable=SC2086 # no switch is no argument
    start_saver $switches
    expect_window "$CAPTION"
    [[ ${WIN[client]} == "390 337" ]] || fail "$what: the client area is ${WIN[client]}, not 390 337"
    read -r left top right bottom <<<"${WIN[rect]}"
    read -r width height <<<"${WIN[screen]}"
    ((left + right - width <= 1 && width - left - right <= 1 && top + bottom - height <= 1 \
        && height - top - bottom <= 1)) || fail "$what: the dialog at ${WIN[rect]} is not centred"
    has_bits "${WIN[style]}" 0x00C00000 || fail "$what: the dialog has no caption (style ${WIN[style]})"
    if has_any_bits "${WIN[style]}" 0x00050000 || [[ ${WIN[zoomed]} == 1 ]]; then
        fail "$what: the dialog can be resized or maximised (style ${WIN[style]})"
    fi
    if has_any_bits "${WIN[exstyle]}" 0x8; then
        fail "$what: the dialog stays on top (extended style ${WIN[exstyle]})"
    fi

    if [[ $closing == Cancel ]]; then
        click_control "$CAPTION" Cancel
    else
        xdo key Escape
    fi
    expect_exit "$what"
    read_key "$SETTINGS_KEY"
    ((${#REG[@]} == 0)) || fail "$what: the settings were stored: ${!REG[*]}"
done
