#!/usr/bin/env bash
# The configuration dialog (/c) reads the settings file and OK writes the
# record back whole: what OK stores shows what the dialog loaded, so
# out-of-range numbers come back clamped, empty texts with their stand-ins,
# and check boxes as a record marked FirstUse prescribes. Cancel and Escape
# leave the file as it was.
# shellcheck source=tests/e2e-native/support.bash
source "$(dirname "$0")/support.bash"

read_panel_layout

# The face the dialog falls back to is in the font list wherever fontconfig
# draws it with an installed metric twin (Liberation Mono, which the set-up
# installs); a name the list lacks selects nothing.
fallbackFont='Courier New'

# HOW: Enter, OK (a click on it), Cancel (a click on it) or Escape.
run_dialog() {
    local how=$1 what=$2
    start_tarvex /c
    find_dialog
    case $how in
        Enter) dialog_key Return ;;
        Escape) dialog_key Escape ;;
        OK) click_control Button1 ;;
        Cancel) click_control butCancel ;;
    esac
    expect_exit "$what"
}

firstUse=(0 2 2 2 4 2 2 9 3 3 '"TARVEX"' "\"$fallbackFont\"" 1 1 1 1 1 0 0 0 0 0 1)
for how in Enter OK; do
    rm -f "$SETTINGS_FILE"
    run_dialog "$how" "$how without a settings file"
    expect_record "$how without a settings file" "${firstUse[@]}"
done

# Numbers beyond their track bars, an empty custom text, a font that is not
# installed, and a truth value that is neither 0 nor 1.
outOfRange=(0 7 -2 9 12 8 3 -1 12 9 '""' '"No Such Face"' 0 1 0 0 1 5 0 1 0 1 0)
write_record "${outOfRange[@]}"
run_dialog OK "OK after a record out of range"
expect_record "OK after a record out of range" \
    0 3 0 5 9 5 3 9 9 7 '"TARVEX"' '""' 0 1 0 0 1 1 0 1 0 1 0

# A record marked FirstUse: its numbers and texts count, its check boxes
# do not.
write_record 1 -4 1 2 3 4 5 10 -1 0 '"Hello"' '""' 0 0 0 0 0 1 1 1 1 1 1
run_dialog OK "OK after a first-use record"
expect_record "OK after a first-use record" \
    0 0 1 2 3 4 5 9 3 0 '"Hello"' "\"$fallbackFont\"" 1 1 1 1 1 0 0 0 0 0 0

# A stored face that fontconfig draws with its twin comes back as it was.
write_record 0 2 2 2 4 2 2 9 3 3 '"TARVEX"' '"Times New Roman"' 1 1 1 1 1 0 0 0 0 0 1
run_dialog OK "OK after a record naming Times New Roman"
expect_record "OK after a record naming Times New Roman" \
    0 2 2 2 4 2 2 9 3 3 '"TARVEX"' '"Times New Roman"' 1 1 1 1 1 0 0 0 0 0 1

# Cancel and Escape write nothing, not even the clamped values: the file
# keeps its bytes and its time.
for how in Cancel Escape; do
    write_record "${outOfRange[@]}"
    cp -p "$SETTINGS_FILE" "$E2E_WORK/before.reg"
    before=$(stat -c %Y.%y "$SETTINGS_FILE")
    sleep 1
    run_dialog "$how" "$how after a record out of range"
    cmp -s "$SETTINGS_FILE" "$E2E_WORK/before.reg" || fail "$how changed the settings file: $(cat "$SETTINGS_FILE")"
    [[ $(stat -c %Y.%y "$SETTINGS_FILE") == "$before" ]] || fail "$how wrote the settings file again"
done
