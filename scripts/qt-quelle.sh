# SPDX-FileCopyrightText: 2026 Zifferfall-Team
# SPDX-License-Identifier: GPL-3.0-or-later

# Shared by the scripts that build Qt for another platform from Debian's own qtbase source
# (sourced, after gemeinsam.sh; they set meldung).
#
# qt_quelle ARBEIT VERSION   downloads the source package of that version through a private apt
#                            configuration and unpacks it, Debian's patches applied, into
#                            ARBEIT/quelle
# qt_bauen ARBEIT            builds the configured tree ARBEIT/bau, with progress every five per
#                            cent, and installs it
# qt_lizenzen ARBEIT ZIEL    copies Qt's licences and the package's copyright file to ZIEL/lizenzen

qt_quelle() {
    local arbeit="$1" version="$2"
    mkdir -p "$arbeit/apt/lists/partial"
    # deb-src entries for this system's release; the system's own apt files stay untouched.
    # (os-release in a subshell: its variables stay out of the caller.)
    local spiegel=http://deb.debian.org/debian
    (
        . /etc/os-release
        if [ "${ID:-}" = ubuntu ]; then
            for s in "$VERSION_CODENAME" "$VERSION_CODENAME-updates" "$VERSION_CODENAME-security"; do
                echo "deb-src http://archive.ubuntu.com/ubuntu $s main universe"
            done
        else
            echo "deb-src $spiegel $VERSION_CODENAME main"
            echo "deb-src $spiegel $VERSION_CODENAME-updates main"
            echo "deb-src http://deb.debian.org/debian-security $VERSION_CODENAME-security main"
        fi
    ) > "$arbeit/apt/sources.list"
    local apt_optionen=(-o "Dir::Etc::sourcelist=$arbeit/apt/sources.list"
        -o Dir::Etc::sourceparts=/dev/null -o "Dir::State::Lists=$arbeit/apt/lists"
        -o APT::Sandbox::User=root)
    apt-get "${apt_optionen[@]}" update -qq
    (cd "$arbeit" && apt-get "${apt_optionen[@]}" source --download-only "qt6-base=$version" >/dev/null)
    # Unpacked with Debian's patches applied (security fixes among them), as the Linux Qt is
    # built. apt has checked the files against the release's signed index; dpkg-source's own
    # signature check would only warn that Debian's keyring is not trusted here.
    (cd "$arbeit" && dpkg-source -x qt6-base_*.dsc quelle >"$arbeit/auspacken.log" 2>&1) || {
        cat "$arbeit/auspacken.log" >&2
        return 1
    }
}

qt_bauen() {
    local arbeit="$1"
    if ! NINJA_STATUS='[%f/%t] ' ninja -C "$arbeit/bau" 2>&1 | tee "$arbeit/bau.log" |
        awk '
            match($0, /^\[[0-9]+\/[0-9]+\]/) {
                split(substr($0, 2, RLENGTH - 2), t, "/")
                p = int(100 * t[1] / t[2])
                if (p >= naechste) {
                    printf "%3d %% (%d of %d steps)\n", p, t[1], t[2] > "/dev/stderr"
                    naechste = p - p % 5 + 5
                    fflush("/dev/stderr")
                }
            }'; then
        grep -B5 -A20 -m3 'FAILED' "$arbeit/bau.log" >&2 || tail -40 "$arbeit/bau.log" >&2
        return 1
    fi
    ninja -C "$arbeit/bau" install > "$arbeit/install.log" 2>&1 || {
        tail -40 "$arbeit/install.log" >&2
        return 1
    }
}

# The licences that go out with the binary: Qt's (LGPL 3, which builds on the GPL 3) and the
# source package's copyright file, which names the bundled third-party libraries and theirs.
qt_lizenzen() {
    local arbeit="$1" ziel="$2"
    mkdir -p "$ziel/lizenzen"
    cp "$arbeit/quelle/LICENSES/LGPL-3.0-only.txt" "$arbeit/quelle/LICENSES/GPL-3.0-only.txt" \
        "$ziel/lizenzen/"
    cp "$arbeit/quelle/debian/copyright" "$ziel/lizenzen/Qt-Urheberrecht.txt"
}
