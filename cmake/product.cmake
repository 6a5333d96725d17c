# Who makes the program and what it is, written once for every package: the Debian package
# (cpack.cmake), the Windows version records, installers and Programs-and-Features entry
# (windows.cmake, packaging/windows/). As a script it writes them as C macros for the resource
# compiler: cmake -D HEADER=<file> -P cmake/product.cmake (packaging/windows/check.sh does).
set(VELDRANO_PUBLISHER "Veldrano maintainers")
set(VELDRANO_CONTACT "maintainers@veldrano.invalid")
set(VELDRANO_SUMMARY "simulatore didattico dell'IRPEF 2024")
set(VELDRANO_HOMEPAGE "https://veldrano.invalid/")

function(veldrano_product_header file)
  # The version record's strings end in \0, as the resource compilers want them.
  file(CONFIGURE OUTPUT ${file} CONTENT "// Written by cmake/product.cmake.
#pragma once
#define VELDRANO_PUBLISHER \"${VELDRANO_PUBLISHER}\\0\"
#define VELDRANO_FILE_DESCRIPTION \"Veldrano - ${VELDRANO_SUMMARY}\\0\"
#define VELDRANO_COPYRIGHT \"${VELDRANO_PUBLISHER}, EUPL-1.2\\0\"
" @ONLY)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND HEADER)
  veldrano_product_header(${HEADER})
endif()
