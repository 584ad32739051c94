# Shared by the end-to-end scenarios in this folder; each scenario sources
# it and runs in a Wine session of its own (scripts/wine-e2e starts it
# through scripts/wine-session, which sets DISPLAY and WINEPREFIX).
#
# Every wait here is bounded: a scenario fails rather than hangs. A failure
# writes its reason to $E2E_RESULT for the runner to print, and ends the
# scenario; the processes it started are ended on the way out.
# shellcheck shell=bash disable=SC2034 # the names are the scenarios' to use
set -euo pipefail

: "${E2E_BUILD:?the build folder holding Tarvex.scr}"
: "${E2E_RESULT:?a file that receives the reason of a failure}"
: "${E2E_WORK:?a scratch folder of this scenario}"

SAVER=$E2E_BUILD/Tarvex.scr
PROBE=$E2E_BUILD/tests/e2e/e2e_probe.exe
PASSWORD_SERVICE=$E2E_BUILD/tests/e2e/PASSWORD.CPL
CAPTION="Tarvex 3.0.1 - Configuration"
SETTINGS_KEY='HKCU\Software\Tarvex300'
SYSTEM_DIR=$WINEPREFIX/drive_c/windows/system32
mkdir -p "$E2E_WORK"

# Background processes still to be ended should the scenario stop early;
# one is forgotten once reaped, so that its number is never killed again.
started=()
end_started() {
    local pid
    for pid in "${started[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
}
trap end_started EXIT
forget() {
    local pid kept=()
    for pid in "${started[@]}"; do
        [[ $pid == "$1" ]] || kept+=("$pid")
    done
    started=("${kept[@]}")
}

# The first reason stands: a failure inside a command substitution ends
# only that subshell, and the scenario fails after it on its own account.
fail() {
    [[ -s $E2E_RESULT ]] || printf '%s\n' "$*" >"$E2E_RESULT"
    printf 'FAIL: %s\n' "$*" >&2
    exit 1
}

note() { printf -- '-- %s\n' "$*" >&2; }

# The registry, in one call per batch: each `wine` start costs a second.
# Lines go under one key, in the .reg text form ("Name"=dword:00000001).
import_reg() {
    local key=$1 file
    shift
    file=$(mktemp "$E2E_WORK/import.XXXXXX.reg")
    {
        printf 'Windows Registry Editor Version 5.00\n\n[%s]\n' "$key"
        printf '%s\n' "$@"
    } >"$file"
    # The first wine start of a scenario makes its prefix, and while that is
    # under way the import can fail ("ShellExecuteEx failed"); once more,
    # a moment later, it goes through.
    timeout 60 wine regedit /S "$(winepath -w "$file")" && return
    note "the import of $key failed; trying it once more"
    sleep 2
    timeout 60 wine regedit /S "$(winepath -w "$file")" || fail "could not import $key"
}

# A crashing program exits with its exception code instead of waiting for
# someone to close Wine's crash dialog.
import_reg 'HKEY_CURRENT_USER\Software\Wine\WineDbg' '"ShowCrashDialog"=dword:00000000'

# Fills the associative array REG with the values under a key, each as
# "TYPE DATA" (REG_DWORD data in hex, 0x...). Empty when the key is missing.
declare -A REG
read_key() {
    REG=()
    local output line name type data
    output=$(timeout 60 wine reg query "$1" 2>/dev/null | tr -d '\r') || return 0
    while IFS= read -r line; do
        # "    Name    REG_SZ    text", the text possibly empty.
        if [[ $line =~ ^\ {4}([^ ].*)\ {4}(REG_[A-Z_]+)\ {4}(.*)$ ]] \
            || [[ $line =~ ^\ {4}([^ ].*)\ {4}(REG_[A-Z_]+)()$ ]]; then
            name=${BASH_REMATCH[1]} type=${BASH_REMATCH[2]} data=${BASH_REMATCH[3]}
            REG[$name]="$type $data"
        fi
    done <<<"$output"
}

delete_key() { timeout 60 wine reg delete "$1" /f >/dev/null 2>&1 || true; }

# Starts the saver in the background with the given switches; SAVER_PID is
# its process (wine becomes the Windows process).
start_saver() {
    wine "$SAVER" "$@" >>"$E2E_WORK/saver.log" 2>&1 &
    SAVER_PID=$!
    started+=("$SAVER_PID")
}

running() { kill -0 "$1" 2>/dev/null; }

# Waits up to SECONDS for the process to end; EXIT_CODE is its status.
# A process that does not end in time is killed and the wait fails.
wait_exit() {
    local pid=$1 seconds=$2 deadline
    deadline=$((SECONDS + seconds))
    while running "$pid"; do
        if ((SECONDS >= deadline)); then
            kill "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
            forget "$pid"
            return 1
        fi
        sleep 0.1
    done
    EXIT_CODE=0
    wait "$pid" || EXIT_CODE=$?
    forget "$pid"
}

# The saver ends within SECONDS and with status 0; WHAT says what ended it.
expect_exit() {
    local what=$1 seconds=${2:-15}
    wait_exit "$SAVER_PID" "$seconds" || fail "$what: the saver was still running after ${seconds} s"
    ((EXIT_CODE == 0)) || fail "$what: the saver ended with status $EXIT_CODE"
}

# After WHAT, the saver is still there a while later.
expect_running() {
    local what=$1
    sleep "${2:-1.5}"
    running "$SAVER_PID" || fail "$what ended the saver"
}

# Fills the associative array WIN with the probe's facts about the visible
# top-level window captioned CAPTION, waiting up to SECONDS for it.
declare -A WIN
window_facts() {
    local caption=$1 seconds=${2:-20} output key value
    WIN=()
    output=$(timeout $((seconds + 20)) wine "$PROBE" window "$caption" "$seconds") || return 1
    while IFS='=' read -r key value; do
        WIN[$key]=$value
    done <<<"$output"
}

expect_window() {
    window_facts "$@" && return 0
    local saver="the saver has ended"
    [[ -n ${SAVER_PID:-} ]] && running "$SAVER_PID" && saver="the saver is running"
    fail "no visible window captioned '$1'; $saver ($(tail -n 3 "$E2E_WORK/saver.log" 2>/dev/null | tr '\n' ' '))"
}

has_bits() { (( ($1 & $2) == $2 )); }
has_any_bits() { (( ($1 & $2) != 0 )); }

# Screen coordinates of the middle of a control of a window, by its text.
control_centre() {
    local output
    output=$(timeout 30 wine "$PROBE" control "$1" "$2") || fail "no control '$2' on '$1'"
    sed -n 's/^centre=//p' <<<"$output"
}

# Input through the X server, as a user's would come. Bounded, like every
# other wait. The server takes the events in order, so a click sent after
# a move lands where the pointer went; no --sync, which waits for good when
# the pointer is already there.
xdo() { timeout 10 xdotool "$@" || fail "xdotool $* did not work"; }

click_at() { xdo mousemove "$1" "$2" click 1; }

click_control() {
    local centre
    centre=$(control_centre "$1" "$2")
    # shellcheck disable=SC2086 # "x y"
    click_at $centre
}

# A whole-screen picture.
screenshot() { timeout 30 import -window root "$1" || fail "no screenshot"; }

# Share of pixels in a picture that are rain: clearly green, green well
# above red and blue. Sampled on a quarter-size grid, which keeps the count
# quick and still sees every glyph column.
green_share() {
    convert "$1" -sample 25% -fx '(g > 0.25 && g > 1.5 * r && g > 1.5 * b) ? 1 : 0' -format '%[fx:mean]' info:
}

# Share of pixels that are black or nearly so.
dark_share() {
    convert "$1" -sample 25% -fx '(r + g + b < 0.1) ? 1 : 0' -format '%[fx:mean]' info:
}

# Share of pixels that differ between two pictures of the same size.
changed_share() {
    local a=$1 b=$2 count total
    count=$(compare -metric AE -fuzz 5% "$a" "$b" null: 2>&1 || true)
    total=$(identify -format '%[fx:w*h]' "$a")
    awk -v c="${count%% *}" -v t="$total" 'BEGIN { printf "%.6f", c / t }'
}

# True when A > B for decimal fractions.
above() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }

# The rain is falling in each GEOMETRY (WxH+X+Y) of the screen, or on all
# of it when none is given: green glyphs on a mostly black ground, and the
# picture moves between two screenshots a second apart.
expect_rain() {
    local what=$1 first second geometry part green dark changed
    shift
    first=$(mktemp "$E2E_WORK/shot.XXXXXX.png")
    second=$(mktemp "$E2E_WORK/shot.XXXXXX.png")
    screenshot "$first"
    sleep 1
    screenshot "$second"
    (($# > 0)) || set -- "$(identify -format '%wx%h+0+0' "$first")"
    for geometry in "$@"; do
        part=$(mktemp "$E2E_WORK/part.XXXXXX.png")
        convert "$first" -crop "$geometry" +repage "$part"
        convert "$second" -crop "$geometry" +repage "$part.second.png"
        green=$(green_share "$part.second.png")
        dark=$(dark_share "$part.second.png")
        changed=$(changed_share "$part" "$part.second.png")
        note "$what, $geometry: green $green, dark $dark, changed $changed"
        above "$green" 0.01 || fail "$what: no rain in $geometry, only $green of the pixels are green"
        above "$dark" 0.5 || fail "$what: the ground in $geometry is not black, only $dark of the pixels are dark"
        above "$changed" 0.01 || fail "$what: the picture in $geometry stands still, $changed of it changed in 1 s"
    done
}

# A window of our own, owned by the probe until destroy_host: HOST_HWND is
# its handle. host_command sends a command and fills HOST_REPLY with the
# answer's lines.
start_host() {
    local caption=$1 x=$2 y=$3 width=$4 height=$5 line
    coproc HOST { exec wine "$PROBE" host "$caption" "$x" "$y" "$width" "$height" 2>>"$E2E_WORK/host.log"; }
    HOST_PROCESS=$HOST_PID
    started+=("$HOST_PROCESS")
    # Copies of the pipes: bash drops the coprocess's own once it has ended,
    # and its last words are still to be read then.
    exec {HOST_OUT}<&"${HOST[0]}" {HOST_IN}>&"${HOST[1]}"
    HOST_HWND=
    while read -r -t 30 -u "$HOST_OUT" line; do
        [[ $line == hwnd=* ]] && HOST_HWND=${line#hwnd=}
        [[ $line == end ]] && break
    done
    [[ -n $HOST_HWND ]] || fail "the probe made no window '$caption'"
}

host_command() {
    local line
    HOST_REPLY=()
    # A probe that has gone would end the scenario at the write, silently.
    running "$HOST_PROCESS" || fail "the probe ended before '$1' ($(probe_last_words))"
    printf '%s\n' "$1" >&"$HOST_IN" 2>/dev/null || fail "the probe took no '$1' ($(probe_last_words))"
    while read -r -t 30 -u "$HOST_OUT" line; do
        [[ $line == end ]] && return 0
        HOST_REPLY+=("$line")
    done
    fail "the probe did not answer '$1' ($(probe_last_words))"
}

# The end of the probe's error output, on one line.
probe_last_words() { tail -n 3 "$E2E_WORK/host.log" 2>/dev/null | tr '\n' ' '; }

# HOST_FACT: the value of KEY in the host's report of its own window.
host_fact() {
    local line
    host_command self
    for line in "${HOST_REPLY[@]}"; do
        if [[ $line == "$1="* ]]; then
            HOST_FACT=${line#*=}
            return 0
        fi
    done
    fail "the probe's report has no $1"
}

destroy_host() {
    local line=
    printf 'destroy\n' >&"$HOST_IN"
    read -r -t 30 -u "$HOST_OUT" line || true
    [[ $line == destroyed ]] || fail "the probe's window was not destroyed"
    wait_exit "$HOST_PROCESS" 15 || fail "the probe did not end"
}
