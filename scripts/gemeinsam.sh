# SPDX-FileCopyrightText: 2026 Zifferfall-Team
# SPDX-License-Identifier: GPL-3.0-or-later

# Shared by the project's scripts (sourced).
#
# cache     the folder outside the work tree that holds the roots, the Windows Qt and compiler
#           results: ZIFFERFALL_CACHE, else $XDG_CACHE_HOME/zifferfall or ~/.cache/zifferfall
# sudo      what goes before a command that must run as root: nothing when this already is root
cache="${ZIFFERFALL_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zifferfall}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
