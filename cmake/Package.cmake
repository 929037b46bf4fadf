# How the program is linked for starting fast, and the Debian package (cpack -G DEB) of what
# cmake --install installs.

# The C++ runtime linked into the program: the dynamic linker then has one library fewer to
# load and bind before the first frame. Not with the sanitizers, which bring their own.
option(LEXOMAT_STATIC_CXX_RUNTIME "Link the C++ runtime into the program" ON)
if(LEXOMAT_STATIC_CXX_RUNTIME AND TARGET lexomat AND NOT LEXOMAT_SANITIZED)
  target_link_options(lexomat PRIVATE -static-libstdc++ -static-libgcc)
endif()

# The maintainer named in the package and its changelog: LEXOMAT_MAINTAINER, else the
# Debian tools' DEBFULLNAME and DEBEMAIL, else the author configured for the source tree's
# git repository, else the author of its last commit.
if(NOT LEXOMAT_MAINTAINER)
  if(DEFINED ENV{DEBFULLNAME} AND DEFINED ENV{DEBEMAIL})
    set(maintainer "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
  else()
    find_package(Git QUIET)
    if(GIT_FOUND)
      execute_process(COMMAND ${GIT_EXECUTABLE} config user.name WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                      OUTPUT_VARIABLE name OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      execute_process(COMMAND ${GIT_EXECUTABLE} config user.email WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                      OUTPUT_VARIABLE email OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      if(name AND email)
        set(maintainer "${name} <${email}>")
      else()
        execute_process(COMMAND ${GIT_EXECUTABLE} log -1 "--format=%an <%ae>" WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                        OUTPUT_VARIABLE maintainer OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      endif()
    endif()
  endif()
  if(NOT maintainer)
    message(WARNING "No maintainer for the package: set LEXOMAT_MAINTAINER (\"Name <address>\"), or DEBFULLNAME and DEBEMAIL")
    set(maintainer "Lexomat <lexomat@localhost>")
  endif()
  set(LEXOMAT_MAINTAINER "${maintainer}" CACHE STRING "The package's maintainer, \"Name <address>\"")
endif()

# The changelog and the copyright file, where Debian looks for them.
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${PROJECT_BINARY_DIR}/packaging/changelog @ONLY)
set(changelog ${PROJECT_BINARY_DIR}/packaging/changelog.gz)
lexomat_gzip(package_changelog ${PROJECT_BINARY_DIR}/packaging/changelog ${changelog})
install(FILES ${changelog} ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION share/doc/lexomat)

set(CPACK_PACKAGE_NAME lexomat)
set(CPACK_PACKAGE_VENDOR "Lexomat")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Vokabeltrainer für das Terminal")
file(READ ${PROJECT_SOURCE_DIR}/packaging/description CPACK_PACKAGE_DESCRIPTION)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/packaging/description)
set(CPACK_PACKAGE_CONTACT "${LEXOMAT_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${LEXOMAT_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
