# SPDX-FileCopyrightText: 2026 Zifferfall-Team
# SPDX-License-Identifier: GPL-3.0-or-later

"""Writes down each new name of a table cell, as an AT-SPI client gets it, with the time of the
day: "hh:mm:ss.micro name", a line each, into the file given. For the screen reader test: the
play field renames its cells as a block falls, so the first row of each block can be timed
here, where Orca's own log has the events only once Orca gets round to them.

    python3 zellen-mitschreiben.py DATEI
"""

import datetime
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

ausgabe = open(sys.argv[1], "w", buffering=1, encoding="utf-8")


def umbenannt(ereignis):
    zeit = datetime.datetime.now().strftime("%H:%M:%S.%f")
    try:
        if ereignis.source.get_role() != Atspi.Role.TABLE_CELL:
            return
        # (The event's own value, any_data, does not reach Python as a string.)
        name = ereignis.source.get_name()
    except Exception:  # the cell went, or its application ended
        return
    ausgabe.write(f"{zeit} {name}\n")


zuhoerer = Atspi.EventListener.new(umbenannt)
zuhoerer.register("object:property-change:accessible-name")
Atspi.event_main()
