# The Windows programs' version resources, and make package's zip: the three programs stripped,
# README.txt and LICENSE.txt, and each manual page as a text manual (GMLW.TXT, ...), all text
# with CR LF line ends.
enable_language(RC)
set(ru_zip_texts)
# ru_zip_text(SOURCE NAME [ARGUMENT...]): SOURCE as the zip's text file NAME; the arguments go
# to cmake/windows_text.cmake.
function(ru_zip_text source name)
  set(text ${CMAKE_BINARY_DIR}/zip/${name})
  add_custom_command(OUTPUT ${text}
    COMMAND ${CMAKE_COMMAND} -DIN=${source} -DOUT=${text} ${ARGN}
            -P ${PROJECT_SOURCE_DIR}/cmake/windows_text.cmake
    DEPENDS ${source} ${PROJECT_SOURCE_DIR}/cmake/windows_text.cmake VERBATIM)
  set(ru_zip_texts ${ru_zip_texts} ${text} PARENT_SCOPE)
endfunction()

foreach(program vssl tndr gmlw)
  set(page ${PROJECT_SOURCE_DIR}/man/${program}.1)
  # The resource's description is the manual page's one-line summary.
  file(STRINGS ${page} summary REGEX "^${program} \\\\- " LIMIT_COUNT 1)
  string(REGEX REPLACE "^${program} \\\\- " "" RU_RC_DESCRIPTION "${summary}")
  set(RU_RC_PROGRAM ${program})
  configure_file(${PROJECT_SOURCE_DIR}/cmake/version.rc.in ${CMAKE_BINARY_DIR}/rc/${program}.rc @ONLY)
  target_sources(${program} PRIVATE ${CMAKE_BINARY_DIR}/rc/${program}.rc)
  string(TOUPPER ${program}.TXT manual)
  ru_zip_text(${page} ${manual} -DMANUAL=ON)
endforeach()
ru_zip_text(${PROJECT_SOURCE_DIR}/README.md README.txt)
ru_zip_text(${PROJECT_SOURCE_DIR}/LICENSE LICENSE.txt)
add_custom_target(zip_texts ALL DEPENDS ${ru_zip_texts})

install(TARGETS vssl tndr gmlw RUNTIME DESTINATION .)
install(FILES ${ru_zip_texts} DESTINATION .)

# The zip holds what an install into one folder puts there, stripped (cmake/folder_zip.sh).
set(ru_zip_name recipe-utilities-${PROJECT_VERSION}-win64)
set(ru_zip_stage ${CMAKE_BINARY_DIR}/zip-stage)
add_custom_target(windows_zip
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${ru_zip_stage}
  COMMAND ${CMAKE_COMMAND} --install ${CMAKE_BINARY_DIR} --prefix ${ru_zip_stage}/${ru_zip_name} --strip
  COMMAND bash ${PROJECT_SOURCE_DIR}/cmake/folder_zip.sh ${ru_zip_stage} ${ru_zip_name}
          ${RU_PACKAGE_DIR}/${ru_zip_name}.zip
  VERBATIM)
add_dependencies(windows_zip vssl tndr gmlw zip_texts)
