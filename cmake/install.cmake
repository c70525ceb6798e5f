# make install: the programs, their manual pages (compressed, as systems keep them), and the
# README and licence. The Debian package adds its own documents (cmake/debian_package.cmake).
set(CMAKE_INSTALL_DOCDIR share/doc/recipe-utilities CACHE PATH "Where the README and licence go")
include(GNUInstallDirs)
# Folders the install makes are readable by all, whatever the umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS vssl tndr gmlw RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT programs)

find_program(RU_GZIP gzip REQUIRED)
set(ru_compressed_pages)
foreach(page ${RU_MAN_PAGES})
  get_filename_component(name ${page} NAME)
  set(compressed ${CMAKE_BINARY_DIR}/man/${name}.gz)
  # -n: no name or time in the header, so the same page gives the same bytes.
  add_custom_command(OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E copy ${page} ${CMAKE_BINARY_DIR}/man/${name}
    COMMAND ${RU_GZIP} -9nf ${CMAKE_BINARY_DIR}/man/${name}
    DEPENDS ${page} VERBATIM)
  list(APPEND ru_compressed_pages ${compressed})
endforeach()
add_custom_target(man_pages ALL DEPENDS ${ru_compressed_pages})
install(FILES ${ru_compressed_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT programs)
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT programs)
# The Debian package holds the licence in its copyright file instead.
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT licence)
