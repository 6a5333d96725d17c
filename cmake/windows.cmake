# The Windows program folder and the ZIP that packs it. Included by install.cmake on Windows.
# The folder holds Veldrano.exe, config.ini, FAQ_DIDATTICHE\, tabelle\ and bustapaga\ as on every
# system, plus what the program loads at run time: the Qt DLLs, the plugins it needs, qt.conf
# and, with MinGW-w64, its C and C++ runtime. cpack -G ZIP packs this folder as it is into
# Veldrano-<version>-win64.zip, the portable program (unpack anywhere, no rights needed).

# Qt: the four libraries the program links, and the plugins Qt loads from beside the program:
# the Windows platform, the Windows 10/11 look, and JPEG for the introduction picture (Qt reads
# PNG itself). Windows printing is built into Qt6PrintSupport.dll.
foreach(module Core Gui Widgets PrintSupport)
  install(FILES $<TARGET_FILE:Qt6::${module}> DESTINATION .)
endforeach()
foreach(plugin platforms:QWindowsIntegrationPlugin styles:QWindowsVistaStylePlugin
               imageformats:QJpegPlugin)
  string(REPLACE ":" ";" plugin ${plugin})
  list(GET plugin 0 folder)
  list(GET plugin 1 target)
  install(FILES $<TARGET_FILE:Qt6::${target}> DESTINATION ${folder})
endforeach()
# Qt looks for its plugins in the program folder only, not in a folder named after its own
# build prefix.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/windows/qt.conf DESTINATION .)
# CPack strips the project's own targets only; Qt's files come with their debugging data (about
# a third of their size), so they are stripped where they were installed.
set(qt_installed $<TARGET_FILE_NAME:Qt6::Core> $<TARGET_FILE_NAME:Qt6::Gui>
    $<TARGET_FILE_NAME:Qt6::Widgets> $<TARGET_FILE_NAME:Qt6::PrintSupport>
    platforms/$<TARGET_FILE_NAME:Qt6::QWindowsIntegrationPlugin>
    styles/$<TARGET_FILE_NAME:Qt6::QWindowsVistaStylePlugin>
    imageformats/$<TARGET_FILE_NAME:Qt6::QJpegPlugin>)
install(CODE "set(veldrano_strip \"${CMAKE_STRIP}\")
  set(veldrano_qt_files \"${qt_installed}\")")
install(CODE [[
  foreach(file IN LISTS veldrano_qt_files)
    execute_process(COMMAND ${veldrano_strip} --strip-all
                            $ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${file} RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "${veldrano_strip} cannot strip ${file}")
    endif()
  endforeach()]])

if(MINGW)
  # The runtime of the compiler, the same files the program was linked against.
  foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
      message(FATAL_ERROR "The MinGW runtime ${dll} is not where the compiler says: ${path}")
    endif()
    # Debian ships them with their debugging symbols: a stripped copy is installed.
    file(COPY ${path} DESTINATION ${CMAKE_CURRENT_BINARY_DIR}/mingw-runtime FOLLOW_SYMLINK_CHAIN)
    set(copy ${CMAKE_CURRENT_BINARY_DIR}/mingw-runtime/${dll})
    execute_process(COMMAND ${CMAKE_STRIP} --strip-all ${copy} RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "${CMAKE_STRIP} cannot strip ${copy}")
    endif()
    install(FILES ${copy} DESTINATION .)
  endforeach()
endif()

# The licence beside the program, readable with a double click (the setup shows it first).
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)

# CPack writes the ZIP; the setup and the msi are made from the ZIP's folder
# (scripts/windows-package.sh, packaging/windows/veldrano.nsi and veldrano.wxs).
set(CPACK_GENERATOR ZIP)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_NAME Veldrano)
set(CPACK_PACKAGE_VENDOR ${VELDRANO_PUBLISHER})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Veldrano - ${VELDRANO_SUMMARY}")
set(CPACK_PACKAGE_FILE_NAME Veldrano-${PROJECT_VERSION}-win64)
include(CPack)
