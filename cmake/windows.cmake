# The Windows program folder and its two deliverables. Included by install.cmake on Windows.
# The folder holds Veldrano.exe, config.ini, FAQ_DIDATTICHE\ and tabelle\ as on every system,
# plus what the program loads at run time: the Qt DLLs, the plugins it needs, qt.conf and, with
# MinGW-w64, its C and C++ runtime. Both deliverables pack this folder as it is:
#   cpack -G ZIP   Veldrano-<version>-win64.zip        portable: unpack anywhere, no rights needed
#   cpack -G NSIS  Veldrano-<version>-win64-setup.exe  per-machine install into Program Files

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

# The licence beside the program, readable with a double click, and on the installer's first page.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)

set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_NAME Veldrano)
set(CPACK_PACKAGE_VENDOR ${VELDRANO_PUBLISHER})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Veldrano - ${VELDRANO_SUMMARY}")
set(CPACK_NSIS_URL_INFO_ABOUT ${VELDRANO_HOMEPAGE})
set(CPACK_PACKAGE_FILE_NAME Veldrano-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Veldrano)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Veldrano)
# The Start-menu entry: the program's own icon comes from its resources.
set(CPACK_PACKAGE_EXECUTABLES Veldrano Veldrano)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_DISPLAY_NAME Veldrano)
set(CPACK_NSIS_PACKAGE_NAME Veldrano)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/packaging/windows/veldrano.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/packaging/windows/veldrano.ico)
set(CPACK_NSIS_INSTALLED_ICON_NAME Veldrano.exe)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
# A 64-bit Unicode installer for the 64-bit program: its registry entries and Program Files are
# the native ones, and any folder name the user picks is kept. Then its own version record,
# beside the program's (packaging/windows/veldrano.rc). (NSIS's single quotes: CPack's copy of
# this text keeps no double quotes.)
set(CPACK_NSIS_DEFINES "
  Target amd64-unicode
  VIProductVersion '${PROJECT_VERSION}.0'
  VIFileVersion '${PROJECT_VERSION}.0'
  VIAddVersionKey /LANG=1033 'ProductName' 'Veldrano'
  VIAddVersionKey /LANG=1033 'FileDescription' 'Veldrano ${PROJECT_VERSION} - installazione'
  VIAddVersionKey /LANG=1033 'FileVersion' '${PROJECT_VERSION}.0'
  VIAddVersionKey /LANG=1033 'ProductVersion' '${PROJECT_VERSION}.0'
  VIAddVersionKey /LANG=1033 'CompanyName' '${VELDRANO_PUBLISHER}'
  VIAddVersionKey /LANG=1033 'LegalCopyright' '${VELDRANO_PUBLISHER}, EUPL-1.2'")
# The uninstaller leaves no key behind: CPack's own commands remove the vendor's subkey only.
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS
    "DeleteRegKey SHCTX 'Software\\\\${VELDRANO_PUBLISHER}\\\\Veldrano'
  DeleteRegKey /ifempty SHCTX 'Software\\\\${VELDRANO_PUBLISHER}'")
# The installer is the one generator whose file name says what it is.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/windows-cpack-names.cmake)
include(CPack)
