# Sourced by the scripts that run the saver under Wine.

# start_xvfb DIR [WxH]: starts an Xvfb display of 1920x1080 (or WxH), keeping
# its files in DIR; sets DISPLAY, and TARVEX_XVFB_PID to the server's process id (the
# caller ends it). Xvfb picks a free display, or the one TARVEX_XVFB_DISPLAY
# names (a number), and writes its number once it is ready. It does not
# reset when its last client leaves, which would turn the next one away.
start_xvfb() {
    local dir=$1 size=${2:-1920x1080} chosen=()
    [[ -n ${TARVEX_XVFB_DISPLAY:-} ]] && chosen=(":$TARVEX_XVFB_DISPLAY")
    Xvfb "${chosen[@]}" -displayfd 9 -screen 0 "${size}x24" -nolisten tcp -noreset 9>"$dir/display" 2>"$dir/xvfb.log" &
    TARVEX_XVFB_PID=$!
    for _ in $(seq 100); do
        [[ -s $dir/display ]] && break
        sleep 0.1
    done
    if [[ ! -s $dir/display ]]; then
        echo "Xvfb did not start:" >&2
        cat "$dir/xvfb.log" >&2
        return 1
    fi
    export DISPLAY=:$(<"$dir/display") TARVEX_XVFB_PID
}

# start_xorg_dummy DIR: starts Xorg with the dummy video driver instead,
# for the scenarios of several monitors: one screen whose framebuffer can
# grow to 6000x2200 and sixteen RandR outputs (DUMMY0 to DUMMY15) that xrandr
# switches on, off and places while programs run, and that Wine takes for
# real monitors. One monitor of 1920x1080 at first (DUMMY0, the primary);
# the modes 1920x1080, 1280x1024 and 640x480 are there for the others
# (xrandr --addmode DUMMY1 1280x1024). Needs root (Xorg opens the console);
# sets DISPLAY and TARVEX_XVFB_PID, as start_xvfb does, and the server picks
# a free display number from :70 up.
start_xorg_dummy() {
    local dir=$1 number
    cat >"$dir/xorg.conf" <<'CONF'
Section "Device"
    Identifier "dummy"
    Driver "dummy"
    VideoRam 256000
EndSection
Section "Monitor"
    Identifier "monitor"
    HorizSync 5.0-1000.0
    VertRefresh 5.0-200.0
    Modeline "1920x1080" 148.50 1920 2008 2052 2200 1080 1084 1089 1125 +hsync +vsync
    Modeline "1280x1024" 108.00 1280 1328 1440 1688 1024 1025 1028 1066 +hsync +vsync
EndSection
Section "Screen"
    Identifier "screen"
    Device "dummy"
    Monitor "monitor"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Modes "1920x1080"
        Virtual 6000 2200
    EndSubSection
EndSection
Section "ServerFlags"
    Option "AutoAddDevices" "false"
    Option "DontVTSwitch" "true"
EndSection
CONF
    mkdir -p "$dir/xorg.conf.d"
    for number in $(seq 70 99); do
        [[ -e /tmp/.X$number-lock || -e /tmp/.X11-unix/X$number ]] && continue
        : >"$dir/display"
        Xorg ":$number" -config "$dir/xorg.conf" -configdir "$dir/xorg.conf.d" -logfile "$dir/xorg.log" \
            -nolisten tcp -noreset -novtswitch -sharevts -displayfd 9 9>"$dir/display" 2>"$dir/xorg.err" &
        TARVEX_XVFB_PID=$!
        for _ in $(seq 100); do
            [[ -s $dir/display ]] && break
            kill -0 "$TARVEX_XVFB_PID" 2>/dev/null || break
            sleep 0.1
        done
        if [[ -s $dir/display ]]; then
            export DISPLAY=:$(<"$dir/display") TARVEX_XVFB_PID
            # The primary monitor at 1920x1080, the size the Xvfb sessions have.
            xrandr --output DUMMY0 --mode 1920x1080 --pos 0x0 --primary >/dev/null
            return 0
        fi
        kill "$TARVEX_XVFB_PID" 2>/dev/null || true
        wait "$TARVEX_XVFB_PID" 2>/dev/null || true
    done
    echo "Xorg (dummy) did not start:" >&2
    tail -n 20 "$dir/xorg.err" >&2
    return 1
}

# link_wine_fonts: puts Wine's own fonts (fonts-wine: Tahoma, MS Sans
# Serif, Marlett for the frame buttons, ...) into the Windows font folder of
# the prefix WINEPREFIX names, where Wine finds them as Windows would.
# Debian's Wine looks for them only under its data folder followed by
# "../fonts", a path it cannot open, and would draw those faces in others.
link_wine_fonts() {
    local fonts=$WINEPREFIX/drive_c/windows/Fonts
    mkdir -p "$fonts"
    ln -sf /usr/share/wine/fonts/* "$fonts/"
}

# apply_wine_settings DIR MANAGED: gives the prefix WINEPREFIX names Wine's
# own fonts, maps the faces Windows ships and the saver names that Wine has
# none of to their metric twins here (and drops the replacements of Wine's
# own faces that prefixes made earlier still hold), and sets whether a
# window manager places the windows (Y) or Wine does, frames included (N:
# for a display without one, where Wine would otherwise leave a maximised
# window at its old size). Waits for the prefix's server to end, so that
# what runs next starts with the settings in force.
apply_wine_settings() {
    local settings=$1/settings.reg
    link_wine_fonts
    cat >"$settings" <<REG
Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]
"Courier New"="Liberation Mono"
"Arial"="Liberation Sans"
"Tahoma"=-
"MS Sans Serif"=-

[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]
"Managed"="$2"
REG
    # Right after the prefix is made an import can fail, as the scenarios'
    # own were seen to; once more, a moment later, it goes through.
    if ! wine regedit /S "$(winepath -w "$settings")"; then
        echo "the import of the Wine settings failed; trying it once more" >&2
        sleep 2
        wine regedit /S "$(winepath -w "$settings")"
    fi
    wineserver -w
}
