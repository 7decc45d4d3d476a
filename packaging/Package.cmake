# The Debian package: cpack -G DEB in the build folder, or scripts/package.sh.
set(CPACK_PACKAGE_NAME vazpay)
set(CPACK_PACKAGE_VENDOR "VAZ Pay")
set(CPACK_PACKAGE_CONTACT "VAZ Pay <support@vazpay.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop payment processor for small merchants")
set(CPACK_PACKAGE_DESCRIPTION
    "VAZ Pay prepares bills, or picks unpaid orders from the databases of a merchant's web-shop \
back office, invoicing program or reservation program, sends their payment requests to an \
online card gateway and keeps each order's payment state in the order's own database.")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.vazpay.com/")
# The libraries the programs link come from their shared-library needs; the
# plug-ins Qt loads at run time are named here: the SQLite driver, the web
# engine's helper process and data. The xcb platform plug-in comes with
# libqt6gui6; Wayland sessions want qt6-wayland.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, libqt6webenginecore6-bin, libqt6webengine6-data")
# A register that several desks share on a server is reached through libpq,
# which the shared-library needs bring.
# The e-mail password lives in the desktop's keyring (the Secret Service).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, gnome-keyring | kwalletmanager")
include(CPack)
