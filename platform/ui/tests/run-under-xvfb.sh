#!/bin/sh
# Runs a test program under an X server of its own: Xvfb on a display it
# picks itself, no window manager, gone when the program ends. Exits 77
# (a skipped test for CTest) when Xvfb is not installed.
set -u

if ! command -v Xvfb >/dev/null 2>&1; then
    echo "SKIPPED: Xvfb is not installed, so the window tests cannot run under a real X server"
    exit 77
fi

work=$(mktemp -d) || exit 1
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$work/display" 2>"$work/log" &
server=$!
cleanup() {
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

# Xvfb writes its display number once it accepts clients.
tries=0
while [ ! -s "$work/display" ]; do
    if ! kill -0 "$server" 2>/dev/null || [ "$tries" -ge 200 ]; then
        echo "Xvfb did not start:" >&2
        cat "$work/log" >&2
        exit 1
    fi
    tries=$((tries + 1))
    sleep 0.05
done

DISPLAY=":$(head -n 1 "$work/display")"
export DISPLAY
export QT_QPA_PLATFORM=xcb
# Nothing of the desktop session: Qt's X platform would reach for its bus
# (and libdbus leaks a buffer when there is none).
export DBUS_SESSION_BUS_ADDRESS=disabled:
"$@"
