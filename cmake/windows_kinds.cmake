# The kinds of Windows that a test depending on it runs in. The 32-bit product
# runs in a 32-bit Windows prefix and in a 64-bit one, where it is a WOW64
# process (labels win32-prefix and wow64-prefix); the x64 twin runs in its
# 64-bit prefix only. scripts/wine-run picks the prefix from LANTERRA_WINDOWS.
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(LANTERRA_WINDOWS_KINDS 32-bit 64-bit)
    set(LANTERRA_WINDOWS_LABEL_32-bit win32-prefix)
    set(LANTERRA_WINDOWS_LABEL_64-bit wow64-prefix)
else()
    set(LANTERRA_WINDOWS_KINDS 64-bit)
    set(LANTERRA_WINDOWS_LABEL_64-bit x64-twin)
endif()
