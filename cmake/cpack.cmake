# The Debian package: cmake --build <dir> --target package, or cpack -G DEB in the build folder.
# Its dependencies are read from the installed binary by dpkg-shlibdeps (Debian's Qt 6 runtime
# packages, the C and C++ runtimes), so they follow whatever the program links; the font it lays
# its captions out with and Qt's Italian catalogue are named below.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME veldrano)
# Who makes it and what it is: the same values as the Windows packages (cmake/product.cmake).
set(CPACK_PACKAGE_VENDOR ${VELDRANO_PUBLISHER})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${VELDRANO_PUBLISHER} <${VELDRANO_CONTACT}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${VELDRANO_SUMMARY})
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${VELDRANO_HOMEPAGE})
set(CPACK_PACKAGE_DESCRIPTION
    "Applicazione didattica per la scuola che simula l'imposta sul reddito delle persone fisiche
(IRPEF) del 2024 con i suoi tre scaglioni progressivi: deduzioni e detrazioni, imposta per
scaglione, imposta lorda e netta, prospetto riassuntivo stampabile e grafico a barre.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window's stand-in for "Segoe UI" and the printed "Arial": a font of the same widths, or the
# captions no longer fit their places (DejaVu Sans, the fallback, is wider).
# Qt's Italian texts (ui/qttexts.h): without them the edit boxes' menus and Qt's buttons are English.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2 | fonts-liberation, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# /usr/share/doc/veldrano/copyright in Debian's machine-readable format, the licence's full text
# taken from LICENSE: each line indented by one space, an empty line written as " .".
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence_text)
string(REGEX REPLACE "\n+$" "" licence_text "${licence_text}")
string(REPLACE "\n" "\n " licence_text " ${licence_text}")
string(REPLACE "\n \n" "\n .\n" licence_text "${licence_text}")
string(REPLACE "\n \n" "\n .\n" licence_text "${licence_text}") # the second of two empty lines
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Veldrano

Files: *
Copyright: 2026 ${VELDRANO_PUBLISHER}
License: EUPL-1.2

License: EUPL-1.2
${licence_text}
")
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/veldrano)

include(CPack)
