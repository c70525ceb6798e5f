# make package's source tarball, named for the release.
add_custom_target(source_tarball
  COMMAND bash ${PROJECT_SOURCE_DIR}/cmake/source_tarball.sh
          ${RU_PACKAGE_DIR}/recipe-utilities-${PROJECT_VERSION}.tar.gz
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} VERBATIM)
