# make package's Debian package (CPack): the programs stripped, the compressed manual pages, and
# /usr/share/doc/recipe-utilities with the README, the machine-readable copyright file and the
# compressed changelog. Depends comes from the programs' libraries (dpkg-shlibdeps).
set(RU_PACKAGE_MAINTAINER "Recipe Utilities authors <recipe-utilities@example.org>"
    CACHE STRING "The Debian package's maintainer")

# The copyright file takes its holders and the licence's text from LICENSE.
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE ru_licence_lines)
string(REGEX REPLACE "^Copyright \\([cC]\\) *" "" ru_holders "${RU_COPYRIGHT}")
set(ru_copyright "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: recipe-utilities

Files: *
Copyright: ${ru_holders}
License: MIT
")
set(ru_in_text FALSE)
foreach(line IN LISTS ru_licence_lines)
  if(ru_in_text)
    if(line STREQUAL "")
      string(APPEND ru_copyright " .\n")
    else()
      string(APPEND ru_copyright " ${line}\n")
    endif()
  elseif(line MATCHES "^Permission")
    set(ru_in_text TRUE)
    string(APPEND ru_copyright " ${line}\n")
  endif()
endforeach()
file(WRITE ${CMAKE_BINARY_DIR}/debian/copyright "${ru_copyright}")

set(ru_changelog ${CMAKE_BINARY_DIR}/debian/changelog.gz)
add_custom_command(OUTPUT ${ru_changelog}
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/packaging/changelog
          ${CMAKE_BINARY_DIR}/debian/changelog
  COMMAND ${RU_GZIP} -9nf ${CMAKE_BINARY_DIR}/debian/changelog
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog VERBATIM)
add_custom_target(debian_changelog ALL DEPENDS ${ru_changelog})
install(FILES ${CMAKE_BINARY_DIR}/debian/copyright ${ru_changelog}
        DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT debian EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME recipe-utilities)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "keep Meal-Master recipe databases in good order")
# The long description as it stands in the control file, a line at most 79 columns wide.
set(CPACK_PACKAGE_DESCRIPTION "\
Three full-screen terminal programs for the recipe databases of Meal-Master
(tm) 8.0x, each driven by the keyboard in an 80 x 25 colour text screen, or
run from scripts with --batch. vssl repairs the categories of every recipe
against each database's own category table and reports every change. tndr
cleans up recipe titles and re-orders each index by title, keeping the old
index as a backup. gmlw finds titles that look like duplicates across up to
90 databases and can write a sorted list of all titles.")
set(CPACK_OUTPUT_FILE_PREFIX ${RU_PACKAGE_DIR})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL programs debian)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${RU_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
