# SPDX-FileCopyrightText: 2026 Zifferfall-Team
# SPDX-License-Identifier: GPL-3.0-or-later

# Shared by bench/messen and bench/messen-wine (sourced): the Xvfb they measure on, the
# alternating start-up runs against the floor, and the figures' median, spread and ratio.
# Needs runs and leerlauf set.

# An Xvfb of its own without window manager, with a black root (erstesbild tells a painted
# window by its colours), and a session bus of its own as every desktop has
# (without one, each Qt program would start dbus-launch to look for it); sets tmp (a temporary
# folder, removed at the end), DISPLAY and DBUS_SESSION_BUS_ADDRESS. A caller that has more to
# end defines vor_dem_ende.
vor_dem_ende() { :; }
xvfb_starten() {
    tmp=$(mktemp -d)
    Xvfb -displayfd 5 -screen 0 1280x1024x24 -br -nolisten tcp 5>"$tmp/display" 2>/dev/null &
    xvfb=$!
    bus=
    trap 'vor_dem_ende; kill $xvfb $bus 2>/dev/null || true; rm -rf "$tmp"' EXIT
    {
        read -r DBUS_SESSION_BUS_ADDRESS
        read -r bus
    } < <(dbus-daemon --session --fork --nopidfile --print-address=1 --print-pid=1 2>/dev/null)
    [ -n "$DBUS_SESSION_BUS_ADDRESS" ] || { echo "dbus-daemon did not start" >&2; exit 1; }
    export DBUS_SESSION_BUS_ADDRESS
    for _ in $(seq 200); do [ -s "$tmp/display" ] && break; sleep 0.05; done
    [ -s "$tmp/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
    export DISPLAY=":$(head -n 1 "$tmp/display")"
}

# median and spread of one key over the lines of a file: "median (lowest–highest)"
zahl() { grep -o "$2=[-0-9.]*" "$1" | cut -d= -f2 || true; }  # none: the figure shows "–"
median() { zahl "$1" "$2" | sort -g | awk '{a[NR]=$1} END {if (!NR) {printf "–"; exit} m=(NR%2)?a[(NR+1)/2]:(a[NR/2]+a[NR/2+1])/2; printf "%s", m}'; }
spanne() { zahl "$1" "$2" | sort -g | awk 'NR==1{lo=$1} {hi=$1} END {if (NR) printf "%s–%s", lo, hi; else printf "–"}'; }
verhaeltnis() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "–" || b == "–" || b == 0) print "–"; else printf "%.2f×", a / b }'; }
zeile() { printf '| %-44s | %14s | %22s | %22s | %7s |\n' "$@"; }

# Start-up, memory and idle CPU of the floor and of the game, into $tmp/boden and $tmp/spiel:
# one warm-up each, then RUNS runs of each, alternating, so that a machine that gets busier or
# quieter meanwhile weighs on both alike. startzeiten WATCHER FLOOR GAME; a launcher named in
# $starter (Wine's) goes before both programs.
startzeiten() {
    local beobachter=$1 boden=$2 spiel=$3
    for p in "$boden" "$spiel"; do
        "$beobachter" --leerlauf 1 ${starter:+"$starter"} "$p" > /dev/null
    done
    for _ in $(seq "$runs"); do
        "$beobachter" --leerlauf "$leerlauf" ${starter:+"$starter"} "$boden" >> "$tmp/boden"
        "$beobachter" --leerlauf "$leerlauf" ${starter:+"$starter"} "$spiel" >> "$tmp/spiel"
    done
}

# The table's head and its rows of those figures, with the targets given (first paint, memory).
startzeilen() {
    zeile "figure" "target" "Zifferfall" "baseline" "ratio"
    zeile "---" "---" "---" "---" "---"
    local f key name ziel a b
    for f in "bild_ms:first paint after exec, ms:$1" "rss_kib:resident 2 s after, KiB:$2" \
             "hwm_kib:peak resident 2 s after, KiB:$2" "leerlauf_cpu_ms:CPU in ${leerlauf} s idle, ms:$3"; do
        IFS=: read -r key name ziel <<< "$f"
        a=$(median "$tmp/spiel" "$key"); b=$(median "$tmp/boden" "$key")
        zeile "$name" "$ziel" "$a ($(spanne "$tmp/spiel" "$key"))" "$b ($(spanne "$tmp/boden" "$key")) floor" \
            "$(verhaeltnis "$a" "$b")"
    done
}
