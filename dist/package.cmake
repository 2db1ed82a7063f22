# The Debian package, made by CPack (scripts/package.sh): the `debian` component of the install
# rules (programs in /usr/games, data in /usr/share/games/brumblewick), the changelog and
# copyright Debian asks for, and the control fields. The version is the project's; the
# changelog's and the metainfo's newest release must name it too, or configuring stops.
set(BW_PACKAGE_NAME brumblewick)
set(BW_MAINTAINER "Brumblewick developers <maintainers@brumblewick.org>")
set(BW_CHANGELOG ${CMAKE_CURRENT_SOURCE_DIR}/deb/changelog)
set(BW_METAINFO ${CMAKE_CURRENT_SOURCE_DIR}/${BW_APP_ID}.metainfo.xml)

# ---- one version everywhere ----
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${BW_CHANGELOG} ${BW_METAINFO})
file(STRINGS ${BW_CHANGELOG} changelog_top LIMIT_COUNT 1)
string(REGEX MATCH "^${BW_PACKAGE_NAME} \\(([^)]+)\\)" _ "${changelog_top}")
set(changelog_version "${CMAKE_MATCH_1}")
file(STRINGS ${BW_METAINFO} releases REGEX "<release ")
list(GET releases 0 newest_release) # AppStream lists the newest release first
string(REGEX MATCH "version=\"([^\"]+)\"" _ "${newest_release}")
set(metainfo_version "${CMAKE_MATCH_1}")
if(NOT changelog_version STREQUAL PROJECT_VERSION OR NOT metainfo_version STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "The project is version ${PROJECT_VERSION}, but dist/deb/changelog's newest "
                      "entry is \"${changelog_version}\" and the metainfo's newest release is "
                      "\"${metainfo_version}\": give all three the same version.")
endif()

# ---- what only the package carries ----
# Debian keeps a package's changelog compressed (gzip -9n, as the manual pages).
set(changelog_gz ${CMAKE_CURRENT_BINARY_DIR}/deb/changelog.gz)
add_custom_command(OUTPUT ${changelog_gz}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/deb
                   COMMAND gzip -9n -c ${BW_CHANGELOG} > ${changelog_gz}
                   DEPENDS ${BW_CHANGELOG} VERBATIM)
add_custom_target(package_changelog ALL DEPENDS ${changelog_gz})
install(FILES ${changelog_gz} deb/copyright DESTINATION share/doc/${BW_PACKAGE_NAME}
        COMPONENT debian EXCLUDE_FROM_ALL)

# ---- CPack ----
set(CPACK_GENERATOR DEB)
# One package of the `debian` component alone: the default layout's rules stay out of it.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};debian;/")
set(CPACK_PACKAGE_NAME ${BW_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${BW_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "2.5D platform game with a round winter creature")
set(CPACK_PACKAGE_DESCRIPTION_FILE ${CMAKE_CURRENT_SOURCE_DIR}/deb/description)
set(CPACK_STRIP_FILES ON)
# Files and folders as Debian expects them whatever the builder's umask: the archive's owner is
# root already (CPack writes it so).
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # brumblewick_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Depends comes from dpkg-shlibdeps reading the programs' linked libraries, so it names exactly
# what they link and never goes stale.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# OpenAL Soft (libopenal.so.1) is loaded when the game starts, through SDL's loader (dlopen), so
# dpkg-shlibdeps cannot see it; the game runs silently without it, which makes it a
# recommendation, not a dependency.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS libopenal1)
include(CPack)
