# Shared by the native end-to-end scenarios in this folder; each scenario
# sources it and runs on an Xvfb display of its own, with a settings folder
# of its own (scripts/native-e2e sets DISPLAY and XDG_CONFIG_HOME).
#
# Every wait here is bounded: a scenario fails rather than hangs. A failure
# writes its reason to $E2E_RESULT for the runner to print, and ends the
# scenario; the processes it started are ended on the way out.
# shellcheck shell=bash disable=SC2034 # the names are the scenarios' to use
set -euo pipefail

: "${E2E_BUILD:?the build folder holding tarvex}"
: "${E2E_RESULT:?a file that receives the reason of a failure}"
: "${E2E_WORK:?a scratch folder of this scenario}"
: "${DISPLAY:?the display the scenario runs on}"
: "${XDG_CONFIG_HOME:?the settings folder of this scenario}"

TARVEX=$(realpath "$E2E_BUILD/tarvex")
# The installed package's program instead of the one built (its dialog
# module is then the installed one too).
if [[ ${TARVEX_E2E_INSTALLED:-0} == 1 ]]; then
    TARVEX=/usr/libexec/xscreensaver/tarvex
fi
HELPER=$E2E_BUILD/tests/e2e-native/e2e_helper_window
CURSOR_PROBE=$E2E_BUILD/tests/e2e-native/e2e_cursor_probe
GRAB_PROBE=$E2E_BUILD/tests/e2e-native/e2e_grab_probe
E2E_DIR=$(dirname "${BASH_SOURCE[0]}")
CAPTION="Tarvex 3.0.1 - Configuration"
RAIN_MISSING="" # why the last look found no rain
SETTINGS_FILE=$XDG_CONFIG_HOME/tarvex/registry.reg
# The settings record: reading, writing and checking it (shared with the
# Wayland scenarios).
# shellcheck source=tests/e2e-native/settings.bash
source "$E2E_DIR/settings.bash"
mkdir -p "$E2E_WORK"
[[ -x $TARVEX ]] || { printf 'no program %s\n' "$TARVEX" >"$E2E_RESULT"; exit 1; }
for helper in "$HELPER" "$CURSOR_PROBE" "$GRAB_PROBE"; do
    [[ -x $helper ]] || { printf 'no helper %s\n' "$helper" >"$E2E_RESULT"; exit 1; }
done

# Background processes still to be ended should the scenario stop early;
# one is forgotten once reaped, so that its number is never killed again.
started=()
end_started() {
    local pid
    for pid in "${started[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    sleep 0.5
    for pid in "${started[@]}"; do
        kill -KILL "$pid" 2>/dev/null || true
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

# Microseconds since the epoch, for waits shorter than a second.
now_us() { local t=${EPOCHREALTIME/./}; echo "$((10#$t))"; }

# Starts tarvex in the background with the given arguments; TARVEX_PID is
# its process. Its output goes to the scenario's log, sanitizer reports
# included.
start_tarvex() {
    note "tarvex $*"
    "$TARVEX" "$@" >>"$E2E_WORK/tarvex.log" 2>&1 &
    TARVEX_PID=$!
    started+=("$TARVEX_PID")
}

running() { kill -0 "$1" 2>/dev/null; }

# The Qt and ICU libraries and the dialog module that process PID has
# mapped, one a line.
qt_mapped() {
    awk '$6 ~ /\/(libQt6|libicu|tarvex-qt)[^\/]*$/ { sub(/.*\//, "", $6); print $6 }' "/proc/$1/maps" | sort -u
}

# A rain mode never shows a widget, so it maps none of Qt: WHAT names it.
expect_no_qt() {
    local what=$1 pid=$2 mapped
    [[ -r /proc/$pid/maps ]] || fail "$what: no /proc/$pid/maps to look at"
    mapped=$(qt_mapped "$pid")
    [[ -z $mapped ]] || fail "$what maps Qt: $(tr '\n' ' ' <<<"$mapped")"
}

# Waits up to SECONDS (a decimal) for the process to end; EXIT_CODE is its
# status and WAITED_MS how long it took. A process that does not end in
# time is killed and the wait fails.
wait_exit() {
    local pid=$1 seconds=$2 start deadline
    start=$(now_us)
    deadline=$((start + $(awk -v s="$seconds" 'BEGIN { printf "%d", s * 1000000 }')))
    while running "$pid"; do
        if (($(now_us) >= deadline)); then
            kill -KILL "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
            forget "$pid"
            return 1
        fi
        sleep 0.02
    done
    WAITED_MS=$((($(now_us) - start) / 1000))
    EXIT_CODE=0
    wait "$pid" || EXIT_CODE=$?
    forget "$pid"
}

# The processes running this scenario's tarvex binary on this display; a
# scenario next door runs on another display.
tarvex_processes() {
    local dir pid
    for dir in /proc/[0-9]*; do
        pid=${dir#/proc/}
        [[ $(readlink "$dir/exe" 2>/dev/null) == "$TARVEX" ]] || continue
        tr '\0' '\n' 2>/dev/null <"$dir/environ" | grep -qxF "DISPLAY=$DISPLAY" && echo "$pid"
    done
    return 0
}

# tarvex ends within SECONDS with status 0 and leaves no process of its
# own behind; WHAT says what ended it.
expect_exit() {
    local what=$1 seconds=${2:-10} left
    wait_exit "$TARVEX_PID" "$seconds" || fail "$what: tarvex was still running after $seconds s"
    ((EXIT_CODE == 0)) || fail "$what: tarvex ended with status $EXIT_CODE"
    left=$(tarvex_processes)
    [[ -z $left ]] || fail "$what: tarvex processes left behind: $left"
    note "$what: ended in $WAITED_MS ms"
}

# After WHAT, tarvex is still there a while later.
expect_running() {
    local what=$1
    sleep "${2:-1.5}"
    running "$TARVEX_PID" || fail "$what ended tarvex"
}

# Input through the X server, as a user's would come. Bounded, like every
# other wait; no --sync, which waits for good when the pointer is already
# where it is sent.
xdo() { timeout 10 xdotool "$@" || fail "xdotool $* did not work"; }

click_at() { xdo mousemove "$1" "$2" click 1; }

# How many pixels of the pointer's picture show now; 0 when it is hidden.
cursor_pixels() {
    local output
    output=$(timeout 10 "$CURSOR_PROBE") || fail "the cursor probe did not answer"
    echo "${output#opaque=}"
}

# Whether some client holds the keyboard and the pointer, as
# "keyboard=held|free pointer=held|free".
input_grabs() { timeout 10 "$GRAB_PROBE" || fail "the grab probe did not answer"; }

# WINDOW: the one visible window named exactly NAME, waiting up to SECONDS
# for it; more than one is a failure.
find_window() {
    local name=$1 seconds=${2:-20} deadline ids pattern
    # shellcheck disable=SC2001,SC2016 # a regular expression of the name
    pattern="^$(sed 's/[][\.*^$()+?{}|]/\\&/g' <<<"$name")\$"
    deadline=$((SECONDS + seconds))
    while :; do
        ids=$(timeout 10 xdotool search --onlyvisible --name "$pattern" 2>/dev/null || true)
        [[ -n $ids ]] && break
        ((SECONDS < deadline)) || fail "no visible window named '$name' after $seconds s"
        running "${TARVEX_PID:-0}" || fail "tarvex ended before showing a window named '$name'"
        sleep 0.2
    done
    (($(wc -l <<<"$ids") == 1)) || fail "more than one visible window named '$name': $(tr '\n' ' ' <<<"$ids")"
    WINDOW=$ids
}

# xwininfo's way of naming a window: an id, or "root".
window_option() { if [[ $1 == root ]]; then echo -root; else echo "-id $1"; fi; }

# Fills GEOM with what the server says of a window (an id, or "root"): x, y
# (on the screen), width, height, map (IsViewable, ...), override (yes or
# no).
declare -A GEOM
window_geometry() {
    local info key value
    GEOM=()
    # shellcheck disable=SC2046 # an option and its value
    info=$(timeout 10 xwininfo $(window_option "$1") 2>/dev/null) || fail "no window $1"
    while IFS=: read -r key value; do
        read -r value <<<"$value"
        case $key in
            *"Absolute upper-left X") GEOM[x]=$value ;;
            *"Absolute upper-left Y") GEOM[y]=$value ;;
            *"Width") GEOM[width]=$value ;;
            *"Height") GEOM[height]=$value ;;
            *"Map State") GEOM[map]=$value ;;
            *"Override Redirect State") GEOM[override]=$value ;;
        esac
    done <<<"$info"
}

# The ids of a window's children, top of the stack first; one per line.
window_children() {
    # shellcheck disable=SC2046 # an option and its value
    timeout 10 xwininfo -children $(window_option "$1") 2>/dev/null \
        | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p' || fail "no window $1"
}

# A window's WM_CLASS as the two quoted texts, "instance", "class".
window_class() {
    timeout 10 xprop -id "$1" WM_CLASS 2>/dev/null | sed -n 's/^WM_CLASS([A-Z_]*) = //p'
}

# A picture of the whole screen, as the display shows it.
screenshot() {
    timeout 30 xwd -root -silent >"$1.xwd" || fail "no screenshot"
    timeout 30 convert "xwd:$1.xwd" "png:$1" || fail "could not convert the screenshot"
    rm -f "$1.xwd"
}

# Share of pixels in a picture that are rain: clearly green, green well
# above red and blue. Sampled on a half-size grid, which keeps the count
# quick and still sees every glyph column.
green_share() {
    convert "$1" -sample 50% -fx '(g > 0.25 && g > 1.5 * r && g > 1.5 * b) ? 1 : 0' -format '%[fx:mean]' info:
}

# Share of pixels that are black or nearly so.
dark_share() {
    convert "$1" -sample 50% -fx '(r + g + b < 0.1) ? 1 : 0' -format '%[fx:mean]' info:
}

# Share of pixels that are the helper window's own grey.
grey_share() {
    convert "$1" -sample 50% -fx '(abs(r - 0.5) < 0.02 && abs(g - 0.5) < 0.02 && abs(b - 0.5) < 0.02) ? 1 : 0' \
        -format '%[fx:mean]' info:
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

# Cuts GEOMETRY (WxH+X+Y) out of a picture into a new file; prints its name.
crop() {
    local part
    part=$(mktemp "$E2E_WORK/part.XXXXXX.png")
    convert "$1" -crop "$2" +repage "$part" || fail "could not cut $2 out of $1"
    echo "$part"
}

# The rain is falling in each GEOMETRY (WxH+X+Y) of the screen: green
# glyphs on a mostly black ground, and the picture moves between two
# screenshots a second apart. The second shot is kept as LAST_SHOT. Rain
# that is still filling a small area on a busy machine gets three tries.
expect_rain() {
    local what=$1 try
    shift
    for try in 1 2 3; do
        rain_missing "$what" "$@" || return 0
        note "$what: try $try: $RAIN_MISSING"
    done
    fail "$RAIN_MISSING"
}

# Succeeds, with RAIN_MISSING saying why, when the rain is not falling in
# one of the GEOMETRYs; fails when it falls in all of them.
rain_missing() {
    local what=$1 first second geometry part later green dark changed
    shift
    first=$(mktemp "$E2E_WORK/shot.XXXXXX.png")
    second=$(mktemp "$E2E_WORK/shot.XXXXXX.png")
    screenshot "$first"
    sleep 1
    screenshot "$second"
    LAST_SHOT=$second
    for geometry in "$@"; do
        part=$(crop "$first" "$geometry")
        later=$(crop "$second" "$geometry")
        green=$(green_share "$later")
        dark=$(dark_share "$later")
        changed=$(changed_share "$part" "$later")
        note "$what, $geometry: green $green, dark $dark, changed $changed"
        if ! above "$green" 0.01; then
            RAIN_MISSING="$what: no rain in $geometry, only $green of the pixels are green"
        elif ! above "$dark" 0.5; then
            RAIN_MISSING="$what: the ground in $geometry is not black, only $dark of the pixels are dark"
        elif ! above "$changed" 0.01; then
            RAIN_MISSING="$what: the picture in $geometry stands still, $changed of it changed in 1 s"
        else
            continue
        fi
        return 0
    done
    return 1
}

# The four quarters of a WIDTHxHEIGHT area at X,Y, as geometries.
quarters() {
    local width=$1 height=$2 x=${3:-0} y=${4:-0} w h
    w=$((width / 2)) h=$((height / 2))
    echo "${w}x$h+$x+$y" "${w}x$h+$((x + w))+$y" "${w}x$h+$x+$((y + h))" "${w}x$h+$((x + w))+$((y + h))"
}

# A window of another program: the helper, with its options. HELPER_PID is
# its process, HELPER_WINDOW its window's id (decimal).
start_helper() {
    local line=
    coproc HELPER_PROC { exec "$HELPER" "$@" 2>>"$E2E_WORK/helper.log"; }
    HELPER_PID=$HELPER_PROC_PID
    started+=("$HELPER_PID")
    # Copies of the pipe: bash drops the coprocess's own once it has ended.
    exec {HELPER_OUT}<&"${HELPER_PROC[0]}"
    read -r -t 10 -u "$HELPER_OUT" line || true
    [[ $line =~ ^[0-9]+$ ]] || fail "the helper made no window (it said '$line')"
    HELPER_WINDOW=$line
}

# The helper takes its --resize size, and says so once the server has it.
resize_helper() {
    local line=
    kill -USR1 "$HELPER_PID"
    read -r -t 10 -u "$HELPER_OUT" line || true
    [[ $line == resized ]] || fail "the helper's window was not resized (it said '$line')"
}

end_helper() {
    kill "$HELPER_PID" 2>/dev/null || true
    wait_exit "$HELPER_PID" 5 || fail "the helper did not end"
}

# The configuration dialog: DIALOG_X, DIALOG_Y are its client area's place
# on the screen, which is where the panel of app/Unit1.dfm begins.
find_dialog() {
    find_window "$CAPTION" 30
    DIALOG=$WINDOW
    window_geometry "$DIALOG"
    DIALOG_X=${GEOM[x]} DIALOG_Y=${GEOM[y]}
}

# PANEL: each control of the panel as "NAME CLASS LEFT TOP WIDTH HEIGHT",
# relative to the dialog's client area.
declare -A PANEL
read_panel_layout() {
    local name rest
    PANEL=()
    while read -r name rest; do
        PANEL[$name]="$name $rest"
    done < <(python3 "$E2E_DIR/panel_layout.py" "$E2E_DIR/../../app/Unit1.dfm" Panel2 || fail "no panel layout")
    ((${#PANEL[@]} > 0)) || fail "the panel layout is empty"
}

# A key to the dialog. Without a window manager the keyboard goes where
# the pointer is unless a window took it, so the pointer rests on the
# dialog's top edge first, as a user's hand would be on its window.
dialog_key() {
    xdo mousemove $((DIALOG_X + 195)) $((DIALOG_Y + 2))
    xdo key "$1"
}

# A click in the middle of a control of the dialog, by its name.
click_control() {
    local name kind left top width height
    read -r name kind left top width height <<<"${PANEL[$1]:?no control $1 in the panel}"
    click_at $((DIALOG_X + left + width / 2)) $((DIALOG_Y + top + height / 2))
}

# Waits up to SECONDS for the helper's window to hold exactly one child of
# WxH at (0, 0); PREVIEW is that child's id.
expect_preview_child() {
    local what=$1 size=$2 seconds=${3:-20} deadline children line
    deadline=$((SECONDS + seconds))
    while :; do
        children=$(timeout 10 xwininfo -children -id "$HELPER_WINDOW" 2>/dev/null | grep '^ *0x' || true)
        line=$(grep -E " ${size}\+0\+0 " <<<"$children" || true)
        if [[ -n $line ]]; then
            (($(wc -l <<<"$children") == 1)) || fail "$what: more than one child in the window: $children"
            PREVIEW=$(awk '{ print $1 }' <<<"$line")
            return 0
        fi
        ((SECONDS < deadline)) || fail "$what: no child of $size at (0, 0) in the window after $seconds s: ${children:-none}"
        running "$TARVEX_PID" || fail "$what: tarvex ended instead of showing its preview"
        sleep 0.2
    done
}
