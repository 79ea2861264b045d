# SPDX-FileCopyrightText: 2026 Zifferfall-Team
# SPDX-License-Identifier: GPL-3.0-or-later

# The version and its date come from one place, debian/changelog: its newest entry is the
# version of the program, of the Windows installer, of the source archive and of the Debian
# package, and its date is the release date in the metainfo and the time stamp of every file
# in the archives (SOURCE_DATE_EPOCH). Read before project(), so that project() gets it.
#
# Sets ZIFFERFALL_VERSION (e.g. 0.91), ZIFFERFALL_DATUM (2026-12-15) and ZIFFERFALL_AUSGABEN,
# the metainfo's <release> elements of every upstream release the changelog lists, newest first.
# Entries of a Debian rebuild (0.91~deb12u1) are the same upstream release and are skipped.

set(_changelog "${CMAKE_CURRENT_LIST_DIR}/../debian/changelog")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_changelog}")
file(STRINGS "${_changelog}" _zeilen ENCODING UTF-8)

set(_monate Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
set(ZIFFERFALL_VERSION "")
set(ZIFFERFALL_AUSGABEN "")
set(_version "")
set(_text "")
foreach(_zeile IN LISTS _zeilen)
    if(_zeile MATCHES "^zifferfall \\(([^)]+)\\) ")
        set(_version "${CMAKE_MATCH_1}")
        set(_text "")
    elseif(_zeile MATCHES "^  [*] (.*)$")
        string(APPEND _text " ${CMAKE_MATCH_1}")
    elseif(_zeile MATCHES "^    (.*)$")
        string(APPEND _text " ${CMAKE_MATCH_1}")
    elseif(_zeile MATCHES "^ -- .*  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ")
        set(_tag "${CMAKE_MATCH_1}")
        set(_jahr "${CMAKE_MATCH_3}")
        list(FIND _monate "${CMAKE_MATCH_2}" _monat)
        if(NOT _version MATCHES "^[0-9]+(\\.[0-9]+)+$")
            continue()
        endif()
        math(EXPR _monat "${_monat} + 1")
        string(LENGTH "${_tag}" _stellen)
        if(_stellen EQUAL 1)
            set(_tag "0${_tag}")
        endif()
        if(_monat LESS 10)
            set(_monat "0${_monat}")
        endif()
        set(_datum "${_jahr}-${_monat}-${_tag}")
        if(ZIFFERFALL_VERSION STREQUAL "")
            set(ZIFFERFALL_VERSION "${_version}")
            set(ZIFFERFALL_DATUM "${_datum}")
        endif()
        string(STRIP "${_text}" _text)
        string(REPLACE "&" "&amp;" _text "${_text}")
        string(REPLACE "<" "&lt;" _text "${_text}")
        string(APPEND ZIFFERFALL_AUSGABEN
            "    <release version=\"${_version}\" date=\"${_datum}\">\n"
            "      <description>\n        <p>${_text}</p>\n      </description>\n"
            "    </release>\n")
    endif()
endforeach()
if(ZIFFERFALL_VERSION STREQUAL "")
    message(FATAL_ERROR "debian/changelog names no release of the form 1.2 with its date")
endif()
string(REGEX REPLACE "\n$" "" ZIFFERFALL_AUSGABEN "${ZIFFERFALL_AUSGABEN}")
