# Compiler warnings and the distribution's hardening flags.
#
# Warnings are errors in the project's own builds (with the tests, as ./test.sh and CI
# build); a packager's build (-DLEXOMAT_TESTS=OFF) warns without failing, so a newer
# compiler's new warning does not stop a distribution from building the program.
option(LEXOMAT_WERROR "Treat compiler warnings as errors" ${LEXOMAT_TESTS})
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)
if(LEXOMAT_WERROR)
  add_compile_options(-Werror)
endif()

# The hardening flags the distribution builds its packages with (dpkg-buildflags, all
# hardening features: fortified functions, stack protector, read-only relocations bound at
# start-up), for optimised builds without sanitizers; optimisation and debug information stay
# the build type's.
option(LEXOMAT_DISTRIBUTION_FLAGS "Compile and link with the hardening flags of dpkg-buildflags" ON)
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(LEXOMAT_DISTRIBUTION_FLAGS AND DPKG_BUILDFLAGS AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug" AND NOT LEXOMAT_SANITIZED)
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                            ${DPKG_BUILDFLAGS} --get ${kind}
                    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^-O|^-g$")
    if(kind STREQUAL "LDFLAGS")
      add_link_options(${flags})
    else()
      add_compile_options(${flags})
    endif()
  endforeach()
endif()
