#!/usr/bin/env bash
# Full screen (/s): one maximised, borderless, topmost window over the whole
# screen, with the rain falling all over it; a key other than Escape leaves
# it running, Escape ends it.
# shellcheck source=tests/e2e/support.bash
source "$(dirname "$0")/support.bash"

start_saver /s
expect_window "$CAPTION"
read -r width height <<<"${WIN[screen]}"
[[ ${WIN[rect]} == "0 0 $width $height" ]] || fail "the window is at ${WIN[rect]}, not over the ${width}x$height screen"
[[ ${WIN[zoomed]} == 1 ]] || fail "the window is not maximised"
# No caption, sizing frame or edges of any kind.
if has_any_bits "${WIN[style]}" 0x00C40000 || has_any_bits "${WIN[exstyle]}" 0x00000301; then
    fail "the window has a frame (style ${WIN[style]}, extended style ${WIN[exstyle]})"
fi
has_bits "${WIN[exstyle]}" 0x8 || fail "the window is not topmost (extended style ${WIN[exstyle]})"

# Each quarter of the screen, so the rain is seen to fill the whole window.
halfWidth=$((width / 2)) halfHeight=$((height / 2))
expect_rain "full screen" "${halfWidth}x$halfHeight+0+0" "${halfWidth}x$halfHeight+$halfWidth+0" \
    "${halfWidth}x$halfHeight+0+$halfHeight" "${halfWidth}x$halfHeight+$halfWidth+$halfHeight"

xdo key a
expect_running "the key A"
xdo key Escape
expect_exit Escape
