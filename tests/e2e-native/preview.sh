#!/usr/bin/env bash
# Preview (/p ID, the id decimal or 0x hex): the rain in a 152x112 child at
# the top-left of the given window, the rest of the window left alone; when
# the window goes, tarvex ends by itself. With no id, a bad one or an id
# that is no window, it ends by itself at once, leaving no window.
# shellcheck source=tests/e2e-native/support.bash
source "$(dirname "$0")/support.bash"

for form in decimal hex; do
    what="/p with a $form id"
    start_helper --at 200,150 --size 400x300
    id=$HELPER_WINDOW
    [[ $form == hex ]] && id=$(printf '0x%x' "$HELPER_WINDOW")
    start_tarvex /p "$id"
    expect_preview_child "$what" 152x112
    window_geometry "$PREVIEW"
    [[ ${GEOM[map]} == IsViewable ]] || fail "$what: the preview is not shown (${GEOM[map]})"
    expect_rain "$what" 152x112+200+150
    expect_no_qt "$what" "$TARVEX_PID"
    rest=$(crop "$LAST_SHOT" 248x300+352+150)
    below=$(crop "$LAST_SHOT" 152x188+200+262)
    for part in "$rest" "$below"; do
        grey=$(grey_share "$part")
        above "$grey" 0.99 || fail "$what: the window beside the preview is not its own grey ($grey)"
    done
    expect_running "$what: showing the preview" 1
    end_helper
    expect_exit "$what: the window went away" 10
done

# An id that is no window: one of the helper's own range that it never
# used, which the server gives no other program while the helper lives.
start_helper --size 100x100
unused=$((HELPER_WINDOW + 0x1000))
before=$(window_children root | sort)
for id in "" abc "$unused"; do
    what="/p ${id:-without an id}"
    # shellcheck disable=SC2086 # no id is no argument
    start_tarvex /p $id
    expect_exit "$what" 10
    after=$(window_children root | sort)
    [[ $after == "$before" ]] || fail "$what: windows were left: $(comm -13 <(echo "$before") <(echo "$after"))"
done
end_helper
