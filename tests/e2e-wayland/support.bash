# Shared by the Wayland end-to-end scenarios in this folder: each sources
# it and gets a headless compositor of its own, with no X server. By default
# a sway with two outputs side by side (HEADLESS-1 1920x1080 at 0,0 and
# HEADLESS-2 1280x1024 at 1920,0) and no input devices but those wtype
# makes. With E2E_COMPOSITOR=weston (a scenario's line "# e2e-compositor:
# weston"), weston's headless backend: no layer shell, one output of
# 1280x1024, and a seat that weston_input drives. Run as root, the
# compositor and every client run as nobody (sway refuses root).
# A sway scenario that sets SWAY_CONFIG_MORE before sourcing it has those
# lines added to the compositor's configuration (scales, other places).
#
# Every wait is bounded: a scenario fails rather than hangs. A failure
# writes its reason to $E2E_RESULT and ends the scenario; what it started
# is ended on the way out.
# shellcheck shell=bash disable=SC2034 # the names are the scenarios' to use
set -euo pipefail

: "${E2E_BUILD:?the build folder holding tarvex}"
: "${E2E_RESULT:?a file that receives the reason of a failure}"
: "${E2E_WORK:?a scratch folder of this scenario}"

COMPOSITOR=${E2E_COMPOSITOR:-sway}
TARVEX=$(realpath "$E2E_BUILD/tarvex")
POINTER_MOVE=$(realpath "$E2E_BUILD/tests/e2e-wayland/e2e_wayland_pointer_move")
programs=("$TARVEX" "$POINTER_MOVE")
if [[ $COMPOSITOR == weston ]]; then
    WESTON_INPUT=$(realpath "$E2E_BUILD/tests/e2e-wayland/e2e_weston_input.so")
    programs=("$TARVEX" "$WESTON_INPUT")
fi
for program in "${programs[@]}"; do
    [[ -f $program ]] || { printf 'no program %s\n' "$program" >"$E2E_RESULT"; exit 1; }
done

fail() {
    [[ -s $E2E_RESULT ]] || printf '%s\n' "$*" >"$E2E_RESULT"
    printf 'FAIL: %s\n' "$*" >&2
    exit 1
}
note() { printf -- '-- %s\n' "$*" >&2; }
now_ms() { local t=${EPOCHREALTIME/./}; echo "$((10#$t / 1000))"; }
running() { kill -0 "$1" 2>/dev/null; }

started=()
end_started() {
    local pid
    for pid in "${started[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    sleep 0.3
    for pid in "${started[@]}"; do
        kill -KILL "$pid" 2>/dev/null || true
    done
}
trap end_started EXIT

# The folders the compositor's user writes: the runtime folder (mode 0700,
# as sway wants it), the settings and the screenshots.
mkdir -p "$E2E_WORK"
chmod 755 "$E2E_WORK"
RUNTIME=$E2E_WORK/runtime
CONFIG=$E2E_WORK/config
SHOTS=$E2E_WORK/shots
mkdir -p "$RUNTIME" "$CONFIG" "$SHOTS"
chmod 700 "$RUNTIME"
as_user=()
if ((EUID == 0)); then
    chown nobody: "$RUNTIME" "$CONFIG" "$SHOTS"
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi

# A command as the compositor's user, in its session, with no X display;
# the sanitizers' options the runner gives (a sanitizer build's) go along.
sanitizers=()
for name in ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS; do
    [[ -z ${!name:-} ]] || sanitizers+=("$name=${!name}")
done
session=(env -i PATH=/usr/bin:/bin XDG_RUNTIME_DIR="$RUNTIME" WAYLAND_DISPLAY=wayland-1 HOME="$CONFIG"
    XDG_CONFIG_HOME="$CONFIG" "${sanitizers[@]}" "${as_user[@]}")
in_session() { "${session[@]}" "$@"; }

# The settings file of the session's user, in the native program's form.
SETTINGS_FILE=$CONFIG/tarvex/registry.reg
# shellcheck source=tests/e2e-native/settings.bash
source "$(dirname "${BASH_SOURCE[0]}")/../e2e-native/settings.bash"

# Key repeat is the client's own: a client held up past the repeat delay
# between a key's press and its release would type it again. Off, so that
# wtype's keys arrive once each however loaded the machine is.
start_sway() {
    cat >"$E2E_WORK/sway.conf" <<'CONF'
xwayland disable
input type:keyboard repeat_rate 0
output HEADLESS-1 resolution 1920x1080 position 0 0
output HEADLESS-2 resolution 1280x1024 position 1920 0
CONF
    printf '%s\n' "${SWAY_CONFIG_MORE:-}" >>"$E2E_WORK/sway.conf"
    chmod 644 "$E2E_WORK/sway.conf"
    env -i PATH=/usr/bin:/bin XDG_RUNTIME_DIR="$RUNTIME" WLR_BACKENDS=headless WLR_RENDERER=pixman \
        WLR_HEADLESS_OUTPUTS=2 WLR_LIBINPUT_NO_DEVICES=1 "${as_user[@]}" sway -c "$E2E_WORK/sway.conf" \
        >"$E2E_WORK/compositor.log" 2>&1 &
    COMPOSITOR_PID=$!
}

# The pixman renderer draws (the default draws nothing to take a picture
# of); --debug opens the screenshooter to every client.
INPUT_PIPE=$E2E_WORK/input
start_weston() {
    mkfifo -m 600 "$INPUT_PIPE"
    ((EUID == 0)) && chown nobody: "$INPUT_PIPE"
    env -i PATH=/usr/bin:/bin XDG_RUNTIME_DIR="$RUNTIME" TARVEX_WESTON_INPUT="$INPUT_PIPE" "${as_user[@]}" \
        weston --backend=headless-backend.so --use-pixman --width=1280 --height=1024 --socket=wayland-1 --no-config \
        --debug --modules="$WESTON_INPUT" >"$E2E_WORK/compositor.log" 2>&1 &
    COMPOSITOR_PID=$!
}

"start_$COMPOSITOR"
started+=("$COMPOSITOR_PID")
for _ in $(seq 100); do
    [[ -S $RUNTIME/wayland-1 ]] && break
    running "$COMPOSITOR_PID" || fail "$COMPOSITOR ended at start (see compositor.log)"
    sleep 0.05
done
[[ -S $RUNTIME/wayland-1 ]] || fail "$COMPOSITOR made no socket within 5 seconds"

# Lines for weston's seat (tests/e2e-wayland/WestonInput.cpp): "key CODE",
# "move DX DY". Bounded: a pipe nobody reads any more would block.
weston_input() { printf '%s\n' "$@" | timeout 5 tee "$INPUT_PIPE" >/dev/null || fail "weston took no input"; }

# swaymsg to this scenario's compositor.
sway_msg() { in_session swaymsg -s "$(echo "$RUNTIME"/sway-ipc.*.sock)" "$@"; }

# An output's field as the compositor reports it now (swaymsg -t
# get_outputs), e.g. output_field HEADLESS-2 active: "true", "false", or
# nothing when there is no such output.
output_field() {
    sway_msg -t get_outputs -r | python3 -c '
import json, sys
for output in json.load(sys.stdin):
    if output["name"] == sys.argv[1]:
        print(json.dumps(output.get(sys.argv[2])))' "$1" "$2"
}

# Starts tarvex in the session with the given arguments; TARVEX_PID is it.
start_tarvex() {
    note "tarvex $*"
    # Started straight, not through a function, so that $! is tarvex.
    "${session[@]}" "$TARVEX" "$@" >>"$E2E_WORK/tarvex.log" 2>&1 &
    TARVEX_PID=$!
    started+=("$TARVEX_PID")
}

# Waits up to LIMIT milliseconds for tarvex to end; its exit status, or
# fails.
expect_exit() {
    local what=$1 limit=$2 want=${3:-0} start status
    start=$(now_ms)
    while running "$TARVEX_PID" && (($(now_ms) - start < limit)); do
        sleep 0.02
    done
    if running "$TARVEX_PID"; then
        # What it still shows, for whoever reads the kept folder.
        [[ $COMPOSITOR == sway ]] && in_session grim "$SHOTS/still-running.png" 2>/dev/null
        fail "$what: tarvex still runs after $limit ms"
    fi
    status=0
    wait "$TARVEX_PID" || status=$?
    note "$what: ended with $status after $(($(now_ms) - start)) ms"
    ((status == want)) || fail "$what: tarvex ended with $status, not $want (see tarvex.log)"
}

# A picture of the output: grim on sway; on weston, whose one output it
# takes, its own screenshooter, which names the file by the time.
screenshot() {
    if [[ $COMPOSITOR == sway ]]; then
        in_session grim -o "$1" "$SHOTS/$2" || fail "grim could not take $1"
        return
    fi
    rm -f "$SHOTS"/wayland-screenshot-*.png
    (cd "$SHOTS" && in_session weston-screenshooter) || fail "weston-screenshooter could not take $1"
    mv "$SHOTS"/wayland-screenshot-*.png "$SHOTS/$2"
}

# Shares of a picture's pixels that are rain (clearly green) and that are
# black background: "GREEN DARK".
shares() { convert "$1" -sample 25% -depth 8 rgb:- | python3 "$(dirname "${BASH_SOURCE[0]}")/shares.py"; }
above() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }

# Waits (up to 10 seconds) until the output shows rain on black: more
# than 1% of it green, more than half of it black.
expect_rain_on() {
    local output=$1 shot=rain-$1.png green=0 dark=0 deadline
    deadline=$(($(now_ms) + 10000))
    while (($(now_ms) < deadline)); do
        screenshot "$output" "$shot"
        read -r green dark < <(shares "$SHOTS/$shot")
        if above "$green" 0.01 && above "$dark" 0.5; then
            note "$output: green $green, black $dark"
            return 0
        fi
        running "$TARVEX_PID" || fail "$output: tarvex ended before it showed rain"
        sleep 0.2
    done
    fail "$output: no rain on black within 10 seconds (green $green, black $dark)"
}
