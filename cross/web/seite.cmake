# SPDX-FileCopyrightText: 2026 Zifferfall-Team
# SPDX-License-Identifier: GPL-3.0-or-later

# The program as a web page (Qt for WebAssembly), included where the program is made: what the
# browser does not give it comes along in its resources, and the module is linked for the page.

# Liberation Sans, in which the windows are laid out, and Qt's German texts (the buttons of the
# error box, the answer field's context menu), from this system's packages. Of the fonts only
# the characters of Western European text are kept: a page is loaded at every visit, and the
# whole fonts would add a tenth to it. (Anything else falls back to Qt's own font.)
find_program(PYFTSUBSET pyftsubset REQUIRED)
find_file(ZIFFERFALL_QT_DEUTSCH qtbase_de.qm
    PATHS /usr/share/qt6/translations NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(schriften)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/seite)
foreach(schnitt Regular Bold)
    # (Debian 12 has the 2.x fonts in liberation2, beside the 1.x; Debian 13 in liberation.)
    find_file(schrift_${schnitt} LiberationSans-${schnitt}.ttf
        PATHS /usr/share/fonts/truetype/liberation2 /usr/share/fonts/truetype/liberation
        NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    set(teil ${CMAKE_BINARY_DIR}/seite/LiberationSans-${schnitt}.ttf)
    add_custom_command(OUTPUT ${teil}
        COMMAND ${PYFTSUBSET} ${schrift_${schnitt}} --output-file=${teil}
            --unicodes=U+0020-007E,U+00A0-00FF,U+2010-2027,U+2030-203A,U+20AC
            --layout-features=* --name-IDs=* --name-languages=* --notdef-outline
        DEPENDS ${schrift_${schnitt}}
        COMMENT "Liberation Sans ${schnitt}, the characters of Western European text")
    list(APPEND schriften ${teil})
endforeach()
qt_add_resources(zifferfall schriften PREFIX /schriften BASE ${CMAKE_BINARY_DIR}/seite
    FILES ${schriften})
get_filename_component(uebersetzungen ${ZIFFERFALL_QT_DEUTSCH} DIRECTORY)
qt_add_resources(zifferfall uebersetzungen PREFIX /uebersetzungen BASE ${uebersetzungen}
    FILES ${ZIFFERFALL_QT_DEUTSCH})

# A module for browsers only, with room to keep the stack of a suspended fall step: the game
# runs inside a menu command, many calls deep.
set(ZIFFERFALL_SEITENOPTIONEN "SHELL:-s ENVIRONMENT=web" "SHELL:-s ASYNCIFY_STACK_SIZE=65536"
    CACHE INTERNAL "")
target_link_options(zifferfall PRIVATE ${ZIFFERFALL_SEITENOPTIONEN})
