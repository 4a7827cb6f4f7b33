#!/usr/bin/env bash
# A Wine session for the end-to-end tests: an Xvfb display and a Wine prefix of our
# own, shared by the tests of one CTest run and removed at its end.
#   wine_session.sh start DIR DEPTH WINE_USER_EXE
#                                     start Xvfb at DEPTH (8, 15, 16 or 24) and a fresh prefix in DIR
#   wine_session.sh run DIR CMD...    run CMD with that display and prefix
#   wine_session.sh stop DIR          stop Wine and Xvfb, remove DIR
set -euo pipefail

command=${1:?usage: wine_session.sh start|run|stop DIR ...}
dir=${2:?usage: wine_session.sh start|run|stop DIR ...}
shift 2

use_session() {
    export DISPLAY=":$(cat "$dir/display")"
    export WINEPREFIX="$dir/prefix"
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml="
}

# Stops the session's Wine and Xvfb, if any, and removes its folder.
stop_session() {
    if [ -d "$dir" ]; then
        if [ -s "$dir/display" ]; then (use_session; wineserver -k 2>/dev/null) || true; fi
        [ -s "$dir/xvfb.pid" ] && kill "$(cat "$dir/xvfb.pid")" 2>/dev/null || true
        rm -rf "$dir"
    fi
}

case "$command" in
start)
    depth=${1:?start needs a depth} user_exe=${2:?start needs wine_user.exe}
    for tool in Xvfb wine wineboot wineserver; do
        command -v "$tool" >/dev/null || { echo "wine_session: $tool is not installed (see .ci/run)"; exit 1; }
    done
    stop_session # one left by a run that did not stop it (ctest --repeat, an interrupted run)
    mkdir -p "$dir"
    # Xvfb picks a free display and writes its number to fd 3.
    setsid Xvfb -displayfd 3 -screen 0 "1024x768x$depth" -nolisten tcp 3>"$dir/display" \
        </dev/null >"$dir/xvfb.log" 2>&1 &
    echo $! >"$dir/xvfb.pid"
    for _ in $(seq 100); do [ -s "$dir/display" ] && break; sleep 0.1; done
    [ -s "$dir/display" ] || { echo "wine_session: Xvfb did not start"; cat "$dir/xvfb.log"; exit 1; }
    use_session
    started=$(date +%s%N)
    mkdir -p "$WINEPREFIX"
    # The server stays up between the tests, so that each program starts at once. Nothing
    # left running may hold the test runner's output open.
    wineserver -p </dev/null >"$dir/wineserver.log" 2>&1
    wineboot -i >"$dir/wineboot.log" 2>&1
    wine reg add 'HKCU\Software\Wine\Direct3D' /v renderer /d no3d /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    # Wine's desktop process ends a while after the last window went, and a program
    # started later starts it again with that program's output, which the test runner
    # then waits on (some 20 s). A hidden window kept for the session keeps it running,
    # its output in a file.
    setsid wine "$user_exe" hold "wine session" 0 </dev/null >"$dir/hold.log" 2>&1 &
    wine "$user_exe" window "wine session" 20000 >/dev/null || { echo "wine_session: no hidden window"; exit 1; }
    echo "wine_session: display $DISPLAY at $depth bits, prefix ready in $(( ($(date +%s%N) - started) / 1000000 )) ms"
    ;;
run)
    use_session
    exec "$@"
    ;;
stop)
    stop_session
    ;;
*)
    echo "wine_session: unknown command $command"; exit 2 ;;
esac
