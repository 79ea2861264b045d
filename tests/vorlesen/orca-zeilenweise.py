# SPDX-FileCopyrightText: 2026 Zifferfall-Team
# SPDX-License-Identifier: GPL-3.0-or-later

"""Starts the real Orca (/usr/bin/orca, unchanged) so that a test can follow what it says.

- Its --debug-file is written line by line (Orca opens it block-buffered), so the test reads
  each utterance as it is made and the log is whole even if Orca dies.
- Its handlers for SIGTERM, SIGINT and SIGHUP run through GLib's main loop: Orca waits in
  libatspi's C loop, where a Python signal handler would only run at the next accessibility
  event, so an idle Orca would not end on SIGTERM.
"""

import builtins
import runpy
import signal
import sys

_oeffnen = builtins.open


def _zeilenweise(datei, modus="r", puffer=-1, *args, **kwargs):
    if (modus == "w" and isinstance(datei, str) and "--debug-file" in sys.argv
            and datei == sys.argv[sys.argv.index("--debug-file") + 1]):
        puffer = 1
    return _oeffnen(datei, modus, puffer, *args, **kwargs)


builtins.open = _zeilenweise

from gi.repository import GLib  # noqa: E402

_signal = signal.signal


def _ueber_glib(nummer, handler):
    if nummer in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP) and callable(handler):
        GLib.unix_signal_add(GLib.PRIORITY_HIGH, nummer, lambda: handler(nummer, None) and False)
        return signal.SIG_DFL
    return _signal(nummer, handler)


signal.signal = _ueber_glib
sys.argv[0] = "/usr/bin/orca"
runpy.run_path("/usr/bin/orca", run_name="__main__")
