# Each library's sources are listed once, in the folder where they live:
#   lanterra_sources(KEY FILE...)          records them under KEY
#   lanterra_source_files(VAR KEY...)      gives their full paths
#   lanterra_library(TARGET KEY...)        a static library of them
# The programs link the plain libraries; the tests and the fuzz targets build
# the same lists again with their own compiler flags.
function(lanterra_sources key)
    list(TRANSFORM ARGN PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE files)
    set_property(GLOBAL PROPERTY LANTERRA_SOURCES_${key} ${files})
    set_property(GLOBAL PROPERTY LANTERRA_INCLUDE_${key} ${CMAKE_CURRENT_SOURCE_DIR})
endfunction()

function(lanterra_source_files var)
    set(all)
    foreach(key IN LISTS ARGN)
        get_property(files GLOBAL PROPERTY LANTERRA_SOURCES_${key})
        if(NOT files)
            message(FATAL_ERROR "no sources are recorded under ${key}")
        endif()
        list(APPEND all ${files})
    endforeach()
    set(${var} ${all} PARENT_SCOPE)
endfunction()

function(lanterra_library target)
    lanterra_source_files(files ${ARGN})
    add_library(${target} STATIC ${files})
    foreach(key IN LISTS ARGN)
        get_property(include GLOBAL PROPERTY LANTERRA_INCLUDE_${key})
        target_include_directories(${target} PUBLIC ${include})
    endforeach()
endfunction()
