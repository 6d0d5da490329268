# The Qt-free part alone: the rules, the store and their tests. The Windows cross build uses it,
# with GoogleTest compiled from Debian's sources for the target.

# The sound output is Qt-free too; on Windows it is the waveOut one, built and tested here.
if(WIN32)
    add_subdirectory(src/sound)
endif()

if(NOT ZORP_BUILD_TESTS)
    return()
endif()

set(ZORP_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources (Debian's googletest)")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${ZORP_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
foreach(library IN ITEMS gtest gtest_main gmock gmock_main)
    if(NOT TARGET GTest::${library})
        add_library(GTest::${library} ALIAS ${library})
    endif()
endforeach()

enable_testing()
include(GoogleTest)
# Listing the tests at build time would start Wine during the build; ctest lists them instead.
if(CMAKE_CROSSCOMPILING)
    set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
endif()
add_subdirectory(tests/game)
add_subdirectory(tests/store)
add_subdirectory(tests/thread)
if(WIN32)
    add_subdirectory(tests/sound/windows)
endif()
