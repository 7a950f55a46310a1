#!/usr/bin/env bash
# Runs a command on the current X display with an XSETTINGS manager (xsettingsd)
# that names the desktop theme. Without one, JUCE learns the theme (light or dark)
# by running gsettings in a child process, forked from a process whose other threads
# may be inside AddressSanitizer's allocator at that moment; the child then hangs
# before it starts gsettings, and keeps the test's output open. JUCE reads the theme
# from the XSETTINGS manager instead when there is one.
set -euo pipefail

config="$(mktemp)"
log="$(mktemp)"
daemon=""
cleanup() {
    if [ -n "$daemon" ]; then
        kill "$daemon" 2>/dev/null || true
        wait "$daemon" 2>/dev/null || true
    fi
    rm -f "$config" "$log"
}
trap cleanup EXIT

printf 'Net/ThemeName "Adwaita"\n' > "$config"
xsettingsd -c "$config" 2> "$log" &
daemon=$!

# The tests may start once it owns the display's XSETTINGS selection. The limit only
# guards against a daemon that never gets there.
for _ in $(seq 1200); do
    if grep -q "Took ownership of selection" "$log"; then
        break
    fi
    if ! kill -0 "$daemon" 2>/dev/null; then
        break
    fi
    sleep 0.1
done
if ! grep -q "Took ownership of selection" "$log"; then
    echo "xsettingsd did not take the XSETTINGS selection:" >&2
    cat "$log" >&2
    exit 1
fi

"$@"
