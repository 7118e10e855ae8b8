# How every folder declares a library of Lanterra's own:
#
#   lanterra_library(NAME [OBJECT] SOURCES file... [LINKS target...]
#                    [INCLUDES dir...] [BUILDS build...])
#
# declares the library NAME from SOURCES (relative to the calling folder),
# with that folder as its public include directory, INCLUDES as further
# private ones, and LINKS as public dependencies. OBJECT makes an object
# library, whose functions are linked whatever the order of the libraries
# (the platform's answers to the seam). On the host it also declares the same
# library built for the tests:
#   NAME_asan      with address and undefined-behaviour sanitizers
#   NAME_fortify   with GCC -O2 and _FORTIFY_SOURCE=2
#   NAME_fuzz      with the sanitizers, and libFuzzer's coverage when
#                  LANTERRA_FUZZER is on (scripts/fuzz)
# each linking the same build of every one of LINKS that has one. These are
# built only when something that is built links them. BUILDS picks among
# plain, asan, fortify and fuzz (default: all of them).
#
#   lanterra_build_options(TARGET BUILD)
#
# gives a test program the compile and link options of BUILD, so that it is
# built as the libraries it links.
set(LANTERRA_BUILD_FLAGS_asan -g -O1 -fsanitize=address,undefined -fno-sanitize-recover=undefined
                              -fno-omit-frame-pointer)
set(LANTERRA_BUILD_LINK_asan -fsanitize=address,undefined)
set(LANTERRA_BUILD_FLAGS_fortify -O2 -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2)
set(LANTERRA_BUILD_LINK_fortify)
set(LANTERRA_BUILD_FLAGS_fuzz ${LANTERRA_BUILD_FLAGS_asan} $<$<BOOL:${LANTERRA_FUZZER}>:-fsanitize=fuzzer-no-link>)
set(LANTERRA_BUILD_LINK_fuzz ${LANTERRA_BUILD_LINK_asan})

function(lanterra_build_options target build)
    if(NOT build STREQUAL "plain")
        target_compile_options(${target} PRIVATE ${LANTERRA_BUILD_FLAGS_${build}})
        target_link_options(${target} PRIVATE ${LANTERRA_BUILD_LINK_${build}})
    endif()
endfunction()

function(lanterra_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "OBJECT" "" "SOURCES;LINKS;INCLUDES;BUILDS")
    if(NOT arg_BUILDS)
        set(arg_BUILDS plain asan fortify fuzz)
    endif()
    if(WIN32)
        list(FILTER arg_BUILDS INCLUDE REGEX "^plain$")
    endif()
    set(kind STATIC)
    if(arg_OBJECT)
        set(kind OBJECT)
    endif()
    foreach(build IN LISTS arg_BUILDS)
        set(target ${name})
        set(links ${arg_LINKS})
        if(NOT build STREQUAL "plain")
            set(target ${name}_${build})
            set(links)
            foreach(link IN LISTS arg_LINKS)
                if(TARGET ${link}_${build})
                    list(APPEND links ${link}_${build})
                else()
                    list(APPEND links ${link})
                endif()
            endforeach()
        endif()
        add_library(${target} ${kind} ${arg_SOURCES})
        if(NOT build STREQUAL "plain")
            set_target_properties(${target} PROPERTIES EXCLUDE_FROM_ALL TRUE)
            target_compile_options(${target} PRIVATE ${LANTERRA_BUILD_FLAGS_${build}})
            target_link_options(${target} INTERFACE ${LANTERRA_BUILD_LINK_${build}})
        endif()
        target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
        if(arg_INCLUDES)
            target_include_directories(${target} PRIVATE ${arg_INCLUDES})
        endif()
        if(links)
            target_link_libraries(${target} PUBLIC ${links})
        endif()
    endforeach()
endfunction()
