# Sourced by the benchmark scripts that measure programs on a display
# (bench/live-saver, bench/present-floor).

# utime + stime of a process, in clock ticks; nothing for a process gone.
cpu_ticks() {
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 0
    # Fields after the command name, which may hold spaces, closed by ")".
    stat=${stat##*) }
    awk '{ print $12 + $13 }' <<<"$stat"
}

# Resident memory of a process in kB, "?" for a process gone.
rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status" 2>/dev/null || echo "?"; }

# stop_gently PID LABEL: SIGTERM, then SIGKILL when the process has not
# ended 5 s later (saying so on stderr); waits for it.
stop_gently() {
    local pid=$1 label=$2
    kill -TERM "$pid" 2>/dev/null || true
    for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        echo "$label: still running 5 s after SIGTERM" >&2
        kill -KILL "$pid"
    fi
    wait "$pid" 2>/dev/null || true
}

# span_rates START END P0 P1 X0 X1: two processes' CPU seconds per wall
# second between two instants (date +%s.%N) and their ticks at each.
span_rates() {
    awk -v a="$1" -v b="$2" -v t="$(getconf CLK_TCK)" -v p0="$3" -v p1="$4" -v x0="$5" -v x1="$6" \
        'BEGIN { wall = b - a; printf "%.3f %.3f\n", (p1 - p0) / t / wall, (x1 - x0) / t / wall }'
}

# measure_spans LABEL NAME PID SERVER SERVER_PID SECONDS COUNTER...: the
# CPU seconds per wall second of process PID (called NAME) and of the
# display server SERVER_PID (called SERVER), first over SECONDS of the frame
# counter command COUNTER (bench/DisplayUpdates.cpp, bench/OutputUpdates.cpp),
# then over as long again without it, since the counter is itself a client
# the server works for; and PID's resident memory at the start and the end.
# Prints them under LABEL and leaves them in SPAN_FRAMES (the counter's
# line), SPAN_WITH and SPAN_WITHOUT ("PROGRAM SERVER", CPU s/s), SPAN_RSS
# ("START END", kB).
measure_spans() {
    local label=$1 name=$2 pid=$3 server=$4 serverPid=$5 seconds=$6
    shift 6
    local rssStart rssEnd p0 x0 p1 x1 start end
    rssStart=$(rss_kb "$pid")
    p0=$(cpu_ticks "$pid") x0=$(cpu_ticks "$serverPid")
    start=$(date +%s.%N)
    SPAN_FRAMES=$("$@" "$seconds")
    end=$(date +%s.%N)
    p1=$(cpu_ticks "$pid") x1=$(cpu_ticks "$serverPid")
    rssEnd=$(rss_kb "$pid")
    SPAN_WITH=$(span_rates "$start" "$end" "$p0" "$p1" "$x0" "$x1")
    echo "$label: $SPAN_FRAMES"
    read -r p1 x1 <<<"$SPAN_WITH"
    awk -v n="$name" -v p="$p1" -v s="$server" -v x="$x1" \
        'BEGIN { printf "  %-10s %.3f CPU s/s\n  %-10s %.3f CPU s/s\n  %-10s %.3f CPU s/s\n", n, p, s, x, "together", p + x }'
    echo "  $name VmRSS: $rssStart kB at the start, $rssEnd kB at the end"

    p0=$(cpu_ticks "$pid") x0=$(cpu_ticks "$serverPid")
    start=$(date +%s.%N)
    sleep "$seconds"
    end=$(date +%s.%N)
    p1=$(cpu_ticks "$pid") x1=$(cpu_ticks "$serverPid")
    SPAN_WITHOUT=$(span_rates "$start" "$end" "$p0" "$p1" "$x0" "$x1")
    rssEnd=$(rss_kb "$pid")
    # shellcheck disable=SC2034 # for the caller
    SPAN_RSS="$rssStart $rssEnd"
    read -r p1 x1 <<<"$SPAN_WITHOUT"
    awk -v n="$name" -v p="$p1" -v s="$server" -v x="$x1" \
        'BEGIN { printf "  without the counter: %s %.3f, %s %.3f, together %.3f CPU s/s\n", n, p, s, x, p + x }'
    echo "  $name VmRSS: $rssEnd kB after that"
}
