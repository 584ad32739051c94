#!/usr/bin/env bash
# Preview (/p <window>): the saver puts a disabled 152x112 child into the
# given window, at its top-left corner, with that window's own styles, and
# ends when the window is destroyed.
# shellcheck source=tests/e2e/support.bash
source "$(dirname "$0")/support.bash"

start_host "Preview Host" 100 100 400 300
host_fact pid
hostPid=$HOST_FACT
host_fact style
hostStyle=$HOST_FACT
host_fact exstyle
hostExStyle=$HOST_FACT
start_saver /p "$HOST_HWND"

# Wine does not draw a child of another process; its facts tell all. The
# child takes the host's styles, visible bit included, before the saver
# sizes it, so it may be seen at other sizes on its way to its place.
read_child() {
    host_command children
    ((${#HOST_REPLY[@]} <= 1)) || fail "more than one child in the preview window: ${HOST_REPLY[*]}"
    CHILD=${HOST_REPLY[0]:-none}
}
deadline=$((SECONDS + 20))
read_child
until [[ $CHILD == *" rect=0,0,152,112 "* ]]; do
    ((SECONDS < deadline)) || fail "no child of 152x112 at (0, 0) in the preview window: $CHILD"
    running "$SAVER_PID" || fail "the saver ended instead of showing its preview"
    sleep 0.2
    read_child
done
child=$CHILD
[[ $child != *"pid=$hostPid "* ]] || fail "the child is the host's own window: $child"
[[ $child == *" visible=1 "* ]] || fail "the child is hidden: $child"
[[ $child == *" enabled=0 "* ]] || fail "the child is enabled: $child"
childStyle=$(sed -n 's/.* style=\(0x[0-9a-f]*\).*/\1/p' <<<"$child")
childExStyle=$(sed -n 's/.* exstyle=\(0x[0-9a-f]*\).*/\1/p' <<<"$child")
# WS_CHILD and WS_DISABLED on top of the host's own style.
((childStyle == (hostStyle | 0x48000000))) || fail "the child's style is $childStyle, the host's $hostStyle"
((childExStyle == hostExStyle)) || fail "the child's extended style is $childExStyle, the host's $hostExStyle"

expect_running "showing the preview" 1
read_child
[[ $CHILD == "$child" ]] || fail "the child changed once in place: $CHILD"
destroy_host
expect_exit "destroying the preview window"
