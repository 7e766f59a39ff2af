# The Debian package for lab machines: `make package` writes build/vellamon_<version>_<arch>.deb.
# The shared libraries it needs (Qt 6 and what they pull in) are worked out by dpkg-shlibdeps;
# the fonts the screens are laid out for are named by hand.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vellamon)
set(CPACK_PACKAGE_VENDOR "Physiology Tenvale")
set(CPACK_PACKAGE_CONTACT "Physiology Tenvale <vellamon@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Simulated electrophysiology experiments for physiology students")
set(CPACK_PACKAGE_DESCRIPTION "Students steer a recording microelectrode into a spherical neuron, a nerve \
fibre and a muscle fibre, inject current steps, read the responses on an oscilloscope, and fit the \
decay of voltage along the fibres on the graph plotting screens.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, qt6-qpa-plugins")
# libfile-mimeinfo-perl lets xdg-open tell a .vlm file by its name on a desktop without an opener
# of its own (plain X, a kiosk session); the desktops' own openers read shared-mime-info directly.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info, desktop-file-utils, hicolor-icon-theme, libfile-mimeinfo-perl")
# No maintainer scripts: the file-type, menu and icon caches are refreshed by the dpkg triggers of
# shared-mime-info, desktop-file-utils and hicolor-icon-theme.
include(CPack)
