# Writes the CTest file of the Wine scenarios from the driver's own list.
#   cmake -DEMULATOR= -DDRIVER= -DKORVANE= -DRECORDER= -DRUNS= -DFIXTURES=
#         -DKINDS="32-bit=win32-prefix;64-bit=wow64-prefix" -DOUT= -P register_scenarios.cmake
# A scenario listed with "windows" runs once for each kind of Windows, in that
# kind's prefix, with the kind's label; every other scenario runs once.
execute_process(COMMAND ${EMULATOR} ${DRIVER} list
                OUTPUT_VARIABLE listed RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR listed STREQUAL "")
    message(FATAL_ERROR "korvane_driver list failed (${rc}) under ${EMULATOR}:\n${err}")
endif()
string(REPLACE "\r" "" listed "${listed}")
string(REGEX REPLACE "\n$" "" listed "${listed}")
string(REPLACE "\n" ";" lines "${listed}")

set(text "# Written by register_scenarios.cmake from `korvane_driver list`.\n")
# Generous: a scenario takes 1 to 40 s (the soak the longest); only a hang reaches it.
set(common "RESOURCE_LOCK wine_display TIMEOUT 180")
foreach(line IN LISTS lines)
    string(REGEX MATCH "^([a-z0-9_]+)( windows)?$" matched "${line}")
    if(NOT matched)
        message(FATAL_ERROR "korvane_driver list printed \"${line}\"")
    endif()
    set(name ${CMAKE_MATCH_1})
    set(command "[==[${EMULATOR}]==] [==[${DRIVER}]==] ${name} [==[${KORVANE}]==] [==[${RECORDER}]==]")
    if(CMAKE_MATCH_2)
        foreach(kind_label IN LISTS KINDS)
            string(REPLACE "=" ";" kind_label "${kind_label}")
            list(GET kind_label 0 kind)
            list(GET kind_label 1 label)
            # The 64-bit prefix is the shared session's; the 32-bit one has none.
            set(properties "${common} LABELS ${label} ENVIRONMENT LANTERRA_WINDOWS=${kind}")
            if(kind STREQUAL "64-bit")
                string(APPEND properties " FIXTURES_REQUIRED wine_session")
            endif()
            string(APPEND text "add_test(wine.${name}.${label} ${command} [==[${RUNS}-${kind}]==] "
                               "[==[${FIXTURES}]==] ${kind})\n"
                               "set_tests_properties(wine.${name}.${label} PROPERTIES ${properties})\n")
        endforeach()
    else()
        string(APPEND text "add_test(wine.${name} ${command} [==[${RUNS}]==] [==[${FIXTURES}]==])\n"
                           "set_tests_properties(wine.${name} PROPERTIES ${common} FIXTURES_REQUIRED wine_session)\n")
    endif()
endforeach()
file(WRITE ${OUT} "${text}")
