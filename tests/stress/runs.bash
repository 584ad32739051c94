# Shared by the stress workers in this folder (native-runs.sh, wine-runs.sh):
# how one run is judged and written down for scripts/stress.
# shellcheck shell=bash

# The 23 values of the settings record, in the writer's order.
RECORD_NAMES=(FirstUse Speed Tracers Erasers Density Scrolling Shocks CustomSubtle CustomOften CellSize
    CustomText FontName FontBold FontMirror FontFlash TextA1 TextA2 TextA3 TextA4 TextA5 TextA6 TextA7 Idle)

# Milliseconds as the seconds sleep takes.
ms_to_s() { printf '%d.%03d' $(($1 / 1000)) $(($1 % 1000)); }

# Waits and clocks that start no process: a run's loops go round every few
# hundredths of a second, and each process started costs about as much.
# pause waits SECONDS (a decimal) on a pipe that never brings anything.
exec {PAUSE_FD}<> <(:)
pause() { read -r -t "$1" -u "$PAUSE_FD" || true; }
# NOW_US: microseconds since the epoch.
clock() {
    local t=${EPOCHREALTIME/./}
    NOW_US=$((10#$t))
}

# The processes whose command line names PATTERN (case aside) and whose
# environment holds the line VARIABLE=VALUE; one per line.
processes_of() {
    local pattern=$1 line=$2 file dir
    for file in $(grep -lai -e "$pattern" /proc/[0-9]*/cmdline 2>/dev/null); do
        dir=${file%/cmdline}
        [[ $dir == "/proc/$BASHPID" ]] && continue
        grep -qaxF "$line" <(tr '\0' '\n' 2>/dev/null <"$dir/environ") && echo "${dir#/proc/}"
    done
    return 0
}

# Steady mouse travel over the saver, from where the pointer rests before
# it starts (620, 500): a burst of moves in one xdotool, as a hand makes
# them, whatever starting a process costs.
mouse_travel() {
    local moves=()
    for _ in 1 2 3 4 5; do
        moves+=(mousemove 600 500 sleep 0.02 mousemove 640 500 sleep 0.02)
    done
    timeout 5 xdotool "${moves[@]}" || true
}

# Whether the process has a handler of its own for SIGTERM or SIGINT
# (term, int) now. One that has none yet, or none any more, ends by the
# signal itself, with 128 and its number: still starting, or on its way out.
signal_caught() {
    local line mask bit
    bit=$((1 << ($([[ $2 == term ]] && echo 15 || echo 2) - 1)))
    # A process already gone took the signal as it was.
    [[ -r /proc/$1/status ]] || return 0
    while read -r line; do
        if [[ $line == SigCgt:* ]]; then mask=$((16#${line#SigCgt:$'\t'})); fi
    done <"/proc/$1/status" 2>/dev/null
    (((${mask:-0} & bit) != 0))
}
signal_status() { [[ $1 == term ]] && echo 143 || echo 130; }

# Prints what keeps the named values (one per line, on standard input)
# from being the whole record: a value missing, one too many, one twice.
names_fault() {
    local name missing=() extra=()
    local -A seen=()
    while IFS= read -r name; do
        [[ -n $name ]] || continue
        [[ -n ${seen[$name]:-} ]] && extra+=("$name(twice)")
        seen[$name]=1
    done
    for name in "${RECORD_NAMES[@]}"; do
        [[ -n ${seen[$name]:-} ]] || missing+=("$name")
        unset "seen[$name]"
    done
    extra+=("${!seen[@]}")
    ((${#missing[@]} == 0)) || echo "values missing: ${missing[*]}"
    ((${#extra[@]} == 0)) || echo "values not of the record: ${extra[*]}"
    return 0
}

# Prints what keeps a .reg settings file from holding the whole record
# under the saver's key, and nothing else; nothing when it does.
record_fault() {
    local file=$1 key='[HKEY_CURRENT_USER\Software\Tarvex300]' first
    first=$(head -n 1 "$file" | tr -d '\r\n\357\273\277')
    [[ $first == "Windows Registry Editor Version 5.00" ]] || { echo "no .reg header: $first"; return 0; }
    grep -qxF "$key" <(tr -d '\r' <"$file") || { echo "no key $key"; return 0; }
    tr -d '\r' <"$file" | awk -v key="$key" '
        /^\[/ { inKey = ($0 == key); next }
        inKey && /^"[^"]*"=(dword:[0-9a-fA-F]+|".*")$/ { sub(/^"/, ""); sub(/".*/, ""); print; next }
        inKey && NF { print "(not a value: " $0 ")" }' | names_fault
}

# Lines of a program's output that tell of a crash, and cores left in DIR.
crash_report() {
    local log=$1 dir=$2
    grep -E -m 5 'AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer|ThreadSanitizer|runtime error:|terminate called|Segmentation fault|Aborted|double free|corrupted|Unhandled exception|Unhandled page fault|Unhandled stack overflow|backtrace:' \
        "$log" 2>/dev/null || true
    find "$dir" -maxdepth 1 -name 'core*' -printf 'core file %f\n'
}

# Judges one run and prints its line of results:
#   INDEX ENDING DELAY CODE HANG CRASH BADEXIT LEFTOVER SETTINGS
# CODE is the exit status, or "killed" when it hung. A run with anything
# wrong keeps its folder, with a verdict; the others' folders go.
#   judge_run DIR INDEX ENDING DELAY CODE ACCEPTED LEFT SETTINGS-FAULT CRASH-REPORT
# ACCEPTED: the exit statuses that are no fault, space-separated, or "any".
judge_run() {
    local dir=$1 index=$2 ending=$3 delay=$4 code=$5 accepted=$6 left=$7 fault=$8 crash=$9
    local hang=0 crashed=0 bad=0 leftover=0 settings=0
    [[ $code == killed ]] && hang=1
    [[ -n $crash ]] && crashed=1
    # Ended by a signal of a program fault: SIGILL, SIGTRAP, SIGABRT, SIGBUS,
    # SIGFPE, SIGSEGV.
    [[ $code =~ ^(132|133|134|135|136|139)$ ]] && crashed=1
    if ((!hang && !crashed)) && [[ $accepted != any && " $accepted " != *" $code "* ]]; then
        bad=1
    fi
    [[ -n $left ]] && leftover=1
    [[ -n $fault ]] && settings=1
    if ((hang + crashed + bad + leftover + settings > 0)); then
        {
            echo "ending $ending after $delay ms; exit status $code (accepted: $accepted)"
            ((hang)) && echo "hung: still running after the ending's time; killed"
            [[ -n $crash ]] && printf 'crash report:\n%s\n' "$crash"
            ((leftover)) && echo "processes left behind: $left"
            [[ -n $fault ]] && printf 'settings:\n%s\n' "$fault"
        } >"$dir/verdict.txt"
    else
        rm -rf "$dir"
    fi
    echo "$index $ending $delay $code $hang $crashed $bad $leftover $settings"
}
