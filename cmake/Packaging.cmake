# `cpack -G DEB` (or `make package` in the build folder): a Debian package
# of the installed tree. The libraries the program links are found by
# dpkg-shlibdeps; what it loads at run time is named here: the SQLite
# driver of Qt, the platform plugins that open its windows, and the
# Liberation fonts every layout is measured with.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME stylano6)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Quillmere Software")
set(CPACK_PACKAGE_CONTACT "Quillmere Software <packages@quillmere.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "jukebox record catalogue with title strip printing")
set(CPACK_PACKAGE_DESCRIPTION
    "Stylano 6 keeps the catalogue of a jukebox record collection (45 and 78 RPM
singles), prints the title strips for a jukebox's selection panel, prints
sleeve and artist labels, shows grid reports, imports CSV, DBF and Discogs
data and the data of older versions, and backs up and restores all of it.
Every batch job also runs from the command line.")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.quillmere.example/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, qt6-qpa-plugins, fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
