#!/usr/bin/env bash
# The configuration dialog (/c) reads the settings record and OK writes it
# back whole: what OK stores shows what the dialog loaded, so out-of-range
# numbers come back clamped, empty texts with their stand-ins, and check
# boxes as a record marked FirstUse prescribes. Cancel leaves the record
# as it was.
# shellcheck source=tests/e2e/support.bash
source "$(dirname "$0")/support.bash"

key='HKEY_CURRENT_USER\Software\Tarvex300'
names=(FirstUse Speed Tracers Erasers Density Scrolling Shocks CustomSubtle CustomOften CellSize CustomText
    FontName FontBold FontMirror FontFlash TextA1 TextA2 TextA3 TextA4 TextA5 TextA6 TextA7 Idle)

# The face the dialog falls back to is stored only when it is installed:
# the font list is a drop-down list, and a name it lacks selects nothing.
fallbackFont=
[[ $(timeout 30 wine "$PROBE" font "Courier New") == installed=1 ]] && fallbackFont="Courier New"

# A record as .reg lines, in the order of $names.
record() {
    local index value lines=()
    local values=("$@")
    for index in "${!names[@]}"; do
        value=${values[index]}
        if [[ $value == \"* ]]; then
            lines+=("\"${names[index]}\"=$value")
        else
            lines+=("\"${names[index]}\"=dword:$(printf '%08x' $((value & 0xFFFFFFFF)))")
        fi
    done
    import_reg "$key" "${lines[@]}"
}

# The stored record is exactly the given values, in the order of $names:
# numbers as REG_DWORD, texts (quoted) as REG_SZ.
expect_record() {
    local what=$1 index value want
    shift
    local values=("$@")
    read_key "$SETTINGS_KEY"
    ((${#REG[@]} == ${#names[@]})) || fail "$what: ${#REG[@]} values stored, not ${#names[@]}"
    for index in "${!names[@]}"; do
        value=${values[index]}
        if [[ $value == \"* ]]; then
            value=${value#\"} value=${value%\"}
            want="REG_SZ $value"
        else
            want="REG_DWORD $(printf '0x%x' "$value")"
        fi
        [[ ${REG[${names[index]}]:-missing} == "$want" ]] \
            || fail "$what: ${names[index]} is '${REG[${names[index]}]:-missing}', not '$want'"
    done
}

run_dialog() {
    start_saver /c
    expect_window "$CAPTION"
    click_control "$CAPTION" "$1"
    expect_exit "$2"
}

# No record yet: the dialog's first-use choices.
delete_key "$SETTINGS_KEY"
run_dialog OK "OK without a record"
expect_record "OK without a record" \
    0 2 2 2 4 2 2 9 3 3 '"TARVEX"' "\"$fallbackFont\"" 1 1 1 1 1 0 0 0 0 0 1

# Numbers beyond their track bars, an empty custom text, a font that is not
# installed, and a truth value that is neither 0 nor 1.
delete_key "$SETTINGS_KEY"
record 0 7 -2 9 12 8 3 -1 12 9 '""' '"No Such Face"' 0 1 0 0 1 5 0 1 0 1 0
run_dialog OK "OK after a record out of range"
expect_record "OK after a record out of range" \
    0 3 0 5 9 5 3 9 9 7 '"TARVEX"' '""' 0 1 0 0 1 1 0 1 0 1 0

# A record marked FirstUse: its numbers and texts count, its check boxes
# do not.
delete_key "$SETTINGS_KEY"
record 1 -4 1 2 3 4 5 10 -1 0 '"Hello"' '""' 0 0 0 0 0 1 1 1 1 1 1
run_dialog OK "OK after a first-use record"
expect_record "OK after a first-use record" \
    0 0 1 2 3 4 5 9 3 0 '"Hello"' "\"$fallbackFont\"" 1 1 1 1 1 0 0 0 0 0 0

# Cancel writes nothing, not even the clamped values.
delete_key "$SETTINGS_KEY"
record 0 7 -2 9 12 8 3 -1 12 9 '""' '"No Such Face"' 0 1 0 0 1 5 0 1 0 1 0
run_dialog Cancel "Cancel after a record out of range"
expect_record "Cancel after a record out of range" \
    0 7 0xfffffffe 9 12 8 3 0xffffffff 12 9 '""' '"No Such Face"' 0 1 0 0 1 5 0 1 0 1 0
