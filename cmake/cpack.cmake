# The Debian package: cmake --build <dir> --target package, or cpack -G DEB in the build folder.
# Its dependencies are read from the installed binary by dpkg-shlibdeps (Debian's Qt 6 runtime
# packages, the C and C++ runtimes), so they follow whatever the program links.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME veldrano)
set(CPACK_PACKAGE_VENDOR Veldrano)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Veldrano maintainers <maintainers@veldrano.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "simulatore didattico dell'IRPEF 2024")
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
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
