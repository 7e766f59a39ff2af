# The Debian package for lab machines: `make package` writes build/vellamon_<version>_<arch>.deb.
# The shared libraries it needs (Qt 6 and what they pull in) are worked out by dpkg-shlibdeps;
# the fonts the screens are laid out for are named by hand. cmake/PackageChecks.cmake stops the
# package step before anything is built when a tool it needs is missing.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vellamon)
set(CPACK_PACKAGE_VENDOR "Physiology Tenvale")
# The Maintainer field; a lab that builds its own package names itself here
# (cmake -B build -DCPACK_DEBIAN_PACKAGE_MAINTAINER="Name <address>").
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Vellamon maintainers <vellamon@physiology-tenvale.example>"
  CACHE STRING "Maintainer field of the Debian package: a name and a mail address")
set(CPACK_PACKAGE_CONTACT "${CPACK_DEBIAN_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Simulated electrophysiology experiments for physiology students")
# Lines of at most 79 characters, as Debian's description format wants them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Students steer a recording microelectrode into a spherical neuron, a nerve"
  "fibre and a muscle fibre, inject current steps, read the responses on an"
  "oscilloscope and in a results table, and fit the decay of voltage along the"
  "fibres on the graph plotting screens. Tutorial wizards introduce each"
  "preparation, and the reports print."
  ""
  "Instructors print students' experiment files to PDF and make marking tables"
  "and answer keys from the command line, without a display.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, qt6-qpa-plugins")
# xdg-utils and shared-mime-info make a double-click on a .vlm file open it; libfile-mimeinfo-perl
# lets xdg-open tell a .vlm file by its name on a desktop without an opener of its own (plain X, a
# kiosk session); the desktops' own openers read shared-mime-info directly.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
  "xdg-utils, shared-mime-info, desktop-file-utils, hicolor-icon-theme, libfile-mimeinfo-perl")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/PackageChecks.cmake)
# No maintainer scripts: the file-type, menu and icon caches are refreshed by the dpkg triggers of
# shared-mime-info, desktop-file-utils and hicolor-icon-theme.
include(CPack)
