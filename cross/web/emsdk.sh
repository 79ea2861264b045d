# SPDX-FileCopyrightText: 2026 Zifferfall-Team
# SPDX-License-Identifier: GPL-3.0-or-later

# Shared by the web build's scripts (sourced).
#
# emsdk_ordner ORDNER   makes ORDNER an emsdk folder as Qt's build looks for one, over
#                       Debian's emscripten, and exports EMSDK for it
#
# Qt finds emscripten through EMSDK: the emsdk's configuration file names the folder below it
# that holds emscripten (upstream/emscripten), and Qt asks emcc there for its version.
# Debian installs emscripten to /usr/share/emscripten with its configuration file beside it,
# which names Debian's clang, binaryen and node and its frozen cache of prebuilt system
# libraries; EM_CACHE must stay unset, since a cache anywhere else would be empty and
# read-only builds would fail.
emsdk_ordner() {
    local ordner="$1"
    mkdir -p "$ordner/upstream"
    ln -sfn /usr/share/emscripten "$ordner/upstream/emscripten"
    # Only Qt reads this file; emcc reads the configuration beside itself.
    echo "EMSCRIPTEN_ROOT = emsdk_path + '/upstream/emscripten'" > "$ordner/.emscripten"
    export EMSDK="$ordner"
    unset EM_CACHE
}
