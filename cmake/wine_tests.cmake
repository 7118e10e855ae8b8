# How a test that runs Windows programs under Wine is registered.
#   lanterra_wine_tests(TEST...)
# Such tests take turns at the one display (RESOURCE_LOCK wine_display) and
# share the Wine session that wine.hold keeps up in the 64-bit test prefix
# (fixture wine_session): without it, every program a test starts first brings
# up a Wine server, desktop and services of its own, about 2 s a program.
# A run without wine.hold (a build that runs no Wine tests) runs them anyway.
function(lanterra_wine_tests)
    set_tests_properties(${ARGN} PROPERTIES RESOURCE_LOCK wine_display FIXTURES_REQUIRED wine_session)
endfunction()
