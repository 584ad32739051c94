# Full screen (/s) on a desktop of two monitors side by side (1920x1080 and
# 1280x1024, RandR monitors on one 3200x1080 screen) with the window manager
# the scenario names (or none) and a panel. Shared by the desktop-*.sh
# scenarios, each of which sources it after setting WM.
#
# The saver covers both monitors and the panel, takes no place among the
# manager's windows (so no taskbar lists it), holds the keyboard and the
# pointer, keeps them when the
# manager activates another window or is asked to switch windows, stays
# above a window mapped after it, and ends on Escape. The keys typed at it
# reach no other window.
# shellcheck shell=bash source=tests/e2e-native/support.bash
source "$(dirname "$0")/support.bash"
: "${WM:?the window manager to run: openbox, fluxbox or none}"

xrandr --setmonitor LEFT 1920/508x1080/286+0+0 none >/dev/null || fail "xrandr could not make the left monitor"
xrandr --setmonitor RIGHT 1280/338x1024/270+1920+0 none >/dev/null || fail "xrandr could not make the right monitor"
window_geometry root
[[ "${GEOM[width]}x${GEOM[height]}" == 3200x1080 ]] || fail "the screen is ${GEOM[width]}x${GEOM[height]}, not 3200x1080"

# The desktop's programs keep their own files out of the user's home.
export HOME=$E2E_WORK/home
mkdir -p "$HOME"

# Waits until a manager names its check window on the root.
wait_for_manager() {
    local deadline=$((SECONDS + 15))
    until timeout 5 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
        ((SECONDS < deadline)) || fail "$WM did not start within 15 s"
        sleep 0.2
    done
}

if [[ $WM != none ]]; then
    "$WM" >>"$E2E_WORK/wm.log" 2>&1 &
    started+=("$!")
    wait_for_manager
    tint2 >>"$E2E_WORK/panel.log" 2>&1 &
    started+=("$!")
    sleep 1
fi

# A terminal's stand-in on the right monitor, that logs every key it gets,
# and a window on the left one to be covered.
xev -name hidden-terminal -geometry 500x300+2200+300 -event keyboard >"$E2E_WORK/keys.log" 2>&1 &
started+=("$!")
start_helper --at 300,200 --size 400x300
deadline=$((SECONDS + 10))
until terminal=$(timeout 5 xdotool search --onlyvisible --name '^hidden-terminal$' 2>/dev/null | head -n 1) \
    && [[ -n $terminal ]]; do
    ((SECONDS < deadline)) || fail "the terminal's stand-in did not show"
    sleep 0.2
done

# Another client holds the keyboard and the pointer as the saver starts, as
# an open menu would; the saver has them soon after it lets go.
"$GRAB_PROBE" --hold 2 >"$E2E_WORK/hold.log" 2>&1 &
holder=$!
started+=("$holder")
deadline=$((SECONDS + 5))
until grep -q holding "$E2E_WORK/hold.log"; do
    ((SECONDS < deadline)) || fail "the grab probe did not take the keyboard and the pointer: $(cat "$E2E_WORK/hold.log")"
    sleep 0.1
done

# The saver's own window: the one top-level window of the display with the
# caption (a manager frames the others).
start_tarvex /s
find_window "$CAPTION"
saver=$WINDOW
window_geometry "$saver"
[[ "${GEOM[x]} ${GEOM[y]} ${GEOM[width]} ${GEOM[height]}" == "0 0 3200 1080" ]] \
    || fail "the saver is ${GEOM[width]}x${GEOM[height]} at (${GEOM[x]}, ${GEOM[y]}), not both monitors' 3200x1080"

# The top of the root's stack, as a number.
top_window() { printf '%d' "$(window_children root | head -n 1)"; }
expect_on_top() {
    local deadline=$((SECONDS + 3))
    until (($(top_window) == saver)); do
        ((SECONDS < deadline)) || fail "$1: the saver is not on top, $(top_window) is above it"
        sleep 0.1
    done
}
expect_on_top "at the start"
wait_exit "$holder" 10 || fail "the grab probe did not let go"
deadline=$((SECONDS + 3))
until [[ $(input_grabs) == "keyboard=held pointer=held" ]]; do
    ((SECONDS < deadline)) || fail "the saver does not hold the keyboard and the pointer ($(input_grabs))"
    sleep 0.1
done

if [[ $WM != none ]]; then
    listed=$(timeout 5 xprop -root _NET_CLIENT_LIST 2>/dev/null || true)
    note "the manager's windows: $listed"
    grep -qi "$(printf '0x%x' "$saver")\b" <<<"$listed" && fail "the manager lists the saver among its windows (taskbars show it)"
fi

# shellcheck disable=SC2046 # geometries
expect_rain "both monitors" $(quarters 1920 1080 0 0) $(quarters 1280 1024 1920 0)
grey=$(grey_share "$(crop "$LAST_SHOT" 400x300+300+200)")
above "$grey" 0.01 && fail "the window that was there first still shows ($grey of its pixels are its grey)"

# Another window given the keyboard, as a click on a taskbar or a program
# asking for it would; then the manager's own window switching.
if [[ $WM != none ]]; then
    timeout 5 xdotool windowactivate "$terminal" 2>/dev/null || true
fi
timeout 5 xdotool windowfocus "$terminal" 2>/dev/null || true
sleep 0.5
expect_on_top "after another window was activated"
xdo type "secret"
xdo key alt+Tab
sleep 0.5
expect_on_top "after Alt+Tab"
[[ $(input_grabs) == "keyboard=held pointer=held" ]] || fail "after Alt+Tab the saver lost the keyboard or the pointer ($(input_grabs))"
xdo type "words"

# A window mapped after the saver started stays below it.
start_helper --at 2000,400 --size 400x300
sleep 1
expect_on_top "after a window was mapped"
screenshot "$E2E_WORK/later.png"
grey=$(grey_share "$(crop "$E2E_WORK/later.png" 400x300+2000+400)")
note "the window mapped later: grey $grey"
above "$grey" 0.01 && fail "the window mapped after the saver shows above it ($grey of its pixels are its grey)"

running "$TARVEX_PID" || fail "tarvex ended before Escape"
xdo key Escape
expect_exit "Escape after the keyboard was given elsewhere"
sleep 0.5
if grep -q KeyPress "$E2E_WORK/keys.log"; then
    fail "keys typed at the saver reached the hidden window: $(grep -c KeyPress "$E2E_WORK/keys.log") key presses"
fi

# The preview inside another program's window is no window of the
# manager's either.
if [[ $WM != none ]]; then
    start_tarvex /p "$HELPER_WINDOW"
    sleep 2
    running "$TARVEX_PID" || fail "the preview ended by itself"
    listed=$(timeout 5 xprop -root _NET_CLIENT_LIST 2>/dev/null || true)
    windows=$(timeout 5 xdotool search --name "^$CAPTION\$" 2>/dev/null || true)
    [[ -n $windows ]] || fail "no window of the preview's caption"
    for window in $windows; do
        grep -qi "$(printf '0x%x' "$window")\b" <<<"$listed" \
            && fail "the manager lists the preview's window among its windows (taskbars show it)"
    done
    kill -TERM "$TARVEX_PID"
    expect_exit "the preview: SIGTERM" 2
fi
