# Debian's compiler and linker flags, as its own packages are built: the stack protector,
# _FORTIFY_SOURCE, full RELRO with BIND_NOW, and build paths mapped out of the program so two
# builds of the same source in different folders give the same bytes; and, beyond what
# bookworm's dpkg-buildflags gives, stack clash protection and control-flow protection. Builds that bring
# flags of their own (the sanitizers, the fuzzers, a cross build) and unoptimised ones, where
# _FORTIFY_SOURCE has nothing to check, keep CMake's. The build type keeps choosing the
# optimisation and the debug information. ZORP_DEBIAN_BUILD_FLAGS tells whether they apply.
set(ZORP_DEBIAN_BUILD_FLAGS OFF)
if(ZORP_SANITIZE OR ZORP_BUILD_FUZZERS OR CMAKE_CROSSCOMPILING OR CMAKE_BUILD_TYPE STREQUAL "Debug")
    return()
endif()
find_program(ZORP_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT ZORP_DPKG_BUILDFLAGS)
    message(STATUS "No dpkg-buildflags (package dpkg-dev): building without Debian's hardening")
    return()
endif()

foreach(variable IN ITEMS CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                ${ZORP_DPKG_BUILDFLAGS} --get ${variable}
        WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
        COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(ZORP_DEBIAN_${variable} UNIX_COMMAND "${flags}")
    list(FILTER ZORP_DEBIAN_${variable} EXCLUDE REGEX "^-(g|O.*)$")
endforeach()
add_compile_options(${ZORP_DEBIAN_CPPFLAGS} ${ZORP_DEBIAN_CXXFLAGS})
add_link_options(${ZORP_DEBIAN_LDFLAGS})

# Later dpkg releases give these themselves; each is added where the compiler takes it
# (-fcf-protection is x86's alone).
include(CheckCXXCompilerFlag)
foreach(flag IN ITEMS -fstack-clash-protection -fcf-protection)
    string(MAKE_C_IDENTIFIER "ZORP_HAS${flag}" known)
    check_cxx_compiler_flag(${flag} ${known})
    if(${known} AND NOT flag IN_LIST ZORP_DEBIAN_CXXFLAGS)
        add_compile_options(${flag})
    endif()
endforeach()
set(ZORP_DEBIAN_BUILD_FLAGS ON)
