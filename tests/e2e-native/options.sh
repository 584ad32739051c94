#!/usr/bin/env bash
# The command line, xscreensaver's way: a fault in it ends tarvex with one
# line and status 2 before anything is opened (no display needed to tell);
# --help and --version answer; and every command line tarvex.xml lets
# xscreensaver-settings produce starts the saver, which draws and writes no
# settings.
# shellcheck source=tests/e2e-native/support.bash
source "$(dirname "$0")/support.bash"

XML=$E2E_DIR/../../packaging/linux/tarvex.xml
NO_DISPLAY_MESSAGE="tarvex: cannot open the X display; is DISPLAY set?"

# Runs tarvex without a display: OUTPUT is what it wrote, STATUS its status.
run_bare() {
    STATUS=0
    OUTPUT=$(env -u DISPLAY timeout 10 "$TARVEX" "$@" 2>&1) || STATUS=$?
}

# Arguments (|-separated), then the one line expected.
refusals=(
    "--speed|4" "tarvex: --speed takes a whole number from 0 to 3, not '4'"
    "--density=-1" "tarvex: --density takes a whole number from 0 to 9, not '-1'"
    "-cell-size|big" "tarvex: --cell-size takes a whole number from 0 to 7, not 'big'"
    "--root|--tracers" "tarvex: --tracers needs a value: a whole number from 0 to 5"
    "--font" "tarvex: --font needs a value: a font name"
    "--mirror=yes" "tarvex: --mirror takes no value (--mirror or --no-mirror)"
    "--sped|3" "tarvex: unknown option '--sped' (tarvex --help lists the options)"
    "/s|--no-speed" "tarvex: unknown option '--no-speed' (tarvex --help lists the options)"
    "--window-id" "tarvex: --window-id needs a value: a window id, decimal or 0x hexadecimal"
    "--window-id|win" "tarvex: --window-id takes a window id, decimal or 0x hexadecimal, not 'win'"
    "--root|/s" "tarvex: '/s' cannot go with --root"
)
for ((i = 0; i < ${#refusals[@]}; i += 2)); do
    IFS='|' read -r -a given <<<"${refusals[i]}"
    run_bare "${given[@]}"
    ((STATUS == 2)) || fail "tarvex ${given[*]}: status $STATUS, not 2 ($OUTPUT)"
    [[ $OUTPUT == "${refusals[i + 1]}" ]] || fail "tarvex ${given[*]} said '$OUTPUT', not '${refusals[i + 1]}'"
done
note "$((${#refusals[@]} / 2)) refusals: status 2, one line each"

run_bare --version
[[ $STATUS == 0 && $OUTPUT == "tarvex 3.0.1" ]] || fail "--version: status $STATUS, '$OUTPUT'"
run_bare --help
((STATUS == 0)) || fail "--help: status $STATUS"
# Every option --help lists, "--[no-]name" as both forms.
helped=$(grep -oE -- '--(\[no-\])?[a-z0-9-]+' <<<"$OUTPUT" | sed -E 's/^--\[no-\](.*)$/--\1\n--no-\1/' | sort -u)

# The options the XML names all exist.
for option in $(python3 "$E2E_DIR/xscreensaver_xml.py" "$XML" options); do
    grep -qxF -- "$option" <<<"$helped" || fail "tarvex.xml names $option, which tarvex --help does not list"
done

# Each setting the dialog can change, alone, is accepted: without a display
# tarvex gets as far as opening it.
changes=0
while IFS= read -r line; do
    eval "set -- $line"
    run_bare --root "$@"
    ((STATUS == 1)) && [[ $OUTPUT == "$NO_DISPLAY_MESSAGE" ]] \
        || fail "tarvex --root $line: status $STATUS, '$OUTPUT'"
    changes=$((changes + 1))
done < <(python3 "$E2E_DIR/xscreensaver_xml.py" "$XML" changes)
note "$changes single changes accepted"

# Every control at one end, then at the other: the preview's command line
# (the settings program adds --window-id to the hack's own), through a
# shell as the daemon runs it. The window holds several of the largest
# cells in each quarter, so that a quarter is not empty by chance.
start_helper --at 100,100 --size 1280x960
while IFS= read -r line; do
    note "tarvex --window-id $HELPER_WINDOW $line"
    sh -c "exec \"\$0\" --window-id $HELPER_WINDOW $line" "$TARVEX" >>"$E2E_WORK/tarvex.log" 2>&1 &
    TARVEX_PID=$!
    started+=("$TARVEX_PID")
    sleep 2
    running "$TARVEX_PID" || fail "tarvex ended by itself with: $line"
    if [[ $line == *"--density 0"* ]]; then
        # An empty screen, as asked: the window is the saver's, black.
        screenshot "$E2E_WORK/empty.png"
        dark=$(dark_share "$(crop "$E2E_WORK/empty.png" 1280x960+100+100)")
        above "$dark" 0.999 || fail "density 0: the window is not black ($dark dark)"
    else
        # shellcheck disable=SC2046 # four geometries
        expect_rain "the extreme settings '$line'" $(quarters 1280 960 100 100)
    fi
    kill -TERM "$TARVEX_PID"
    expect_exit "SIGTERM with the extreme settings"
done < <(python3 "$E2E_DIR/xscreensaver_xml.py" "$XML" extremes)
end_helper
[[ ! -e $SETTINGS_FILE ]] || fail "settings given on the command line were written to $SETTINGS_FILE"
