# The Qt-free part alone: the rules, the store and their tests. The Windows cross build uses it,
# with GoogleTest compiled from Debian's sources for the target.

# Qt-free sources of src/media that the cross build compiles as well, such as a Windows sound
# output; each one listed here is built into zorp_media_core.
set(ZORP_MEDIA_CORE_SOURCES)
if(ZORP_MEDIA_CORE_SOURCES)
    list(TRANSFORM ZORP_MEDIA_CORE_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/src/media/)
    add_library(zorp_media_core STATIC ${ZORP_MEDIA_CORE_SOURCES})
    target_include_directories(zorp_media_core PUBLIC ${CMAKE_SOURCE_DIR}/src)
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
