# SPDX-FileCopyrightText: 2026 Zifferfall-Team
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows resources of the program: its icon (from the PNG sizes in data/icons) and its
# version information, as Explorer, the task bar and "Apps" show them.
find_program(ICOTOOL icotool)
if(NOT ICOTOOL)
    message(WARNING "icotool (package icoutils) not found: zifferfall.exe gets no icon")
    return()
endif()
set(ZIFFERFALL_ICO ${CMAKE_CURRENT_BINARY_DIR}/zifferfall.ico)
set(groessen 16 24 32 48 64 128)
list(TRANSFORM groessen REPLACE "(.+)" "${PROJECT_SOURCE_DIR}/data/icons/zifferfall-\\1.png"
     OUTPUT_VARIABLE bilder)
# The largest size stays PNG-compressed inside the icon, as Windows Vista and later read it.
set(gross ${PROJECT_SOURCE_DIR}/data/icons/zifferfall-256.png)
add_custom_command(OUTPUT ${ZIFFERFALL_ICO}
    COMMAND ${ICOTOOL} -c -o ${ZIFFERFALL_ICO} ${bilder} --raw=${gross}
    DEPENDS ${bilder} ${gross} VERBATIM)
configure_file(${CMAKE_CURRENT_LIST_DIR}/zifferfall.rc.in ${CMAKE_CURRENT_BINARY_DIR}/zifferfall.rc
    @ONLY)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/zifferfall.rc PROPERTIES
    OBJECT_DEPENDS ${ZIFFERFALL_ICO})
target_sources(zifferfall PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/zifferfall.rc)
