# SPDX-FileCopyrightText: 2026 Zifferfall-Team
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the build into PREFIX and checks that every file a desktop needs is in place.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE ergebnis OUTPUT_QUIET)
if(NOT ergebnis EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${ergebnis}")
endif()

set(erwartet
    bin/zifferfall
    share/applications/${ID}.desktop
    share/metainfo/${ID}.metainfo.xml
    share/icons/hicolor/scalable/apps/${ID}.svg)
foreach(groesse 16 22 24 32 48 64 128 256)
    list(APPEND erwartet share/icons/hicolor/${groesse}x${groesse}/apps/${ID}.png)
endforeach()
if(PLUGIN)
    list(APPEND erwartet ${PLUGIN})
endif()
foreach(datei ${erwartet})
    if(NOT EXISTS "${PREFIX}/${datei}")
        message(FATAL_ERROR "not installed: ${datei}")
    endif()
endforeach()
execute_process(COMMAND test -x "${PREFIX}/bin/zifferfall" RESULT_VARIABLE ausfuehrbar)
if(NOT ausfuehrbar EQUAL 0)
    message(FATAL_ERROR "bin/zifferfall is not executable")
endif()

# Nothing else: no tests, no static libraries, no headers.
file(GLOB_RECURSE alles RELATIVE "${PREFIX}" "${PREFIX}/*")
list(SORT alles)
list(SORT erwartet)
if(NOT alles STREQUAL erwartet)
    message(FATAL_ERROR "installed tree differs:\n${alles}")
endif()
message(STATUS "installed tree complete: ${PREFIX}")
