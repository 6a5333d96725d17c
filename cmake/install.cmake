# Installing the program where it finds its resources: config.ini and FAQ_DIDATTICHE always lie
# beside the executable (its own folder, whatever the current directory).
#   Linux:   <prefix>/lib/veldrano/{Veldrano,config.ini,FAQ_DIDATTICHE/,tabelle/,bustapaga/}, the link
#            <prefix>/bin/veldrano, the desktop entry, the icons and the AppStream file.
#   Windows: <prefix>/{Veldrano.exe,config.ini,FAQ_DIDATTICHE\,tabelle\,bustapaga\}, the Qt and compiler
#            runtime beside them, Qt's Italian texts in translations\qtbase_it.qm, and the ZIP
#            and the installer (cmake/windows.cmake).
#   Browser: a static folder, the program folder preloaded in its data file (cmake/web.cmake).
if(NOT TARGET Veldrano)
  return()
endif()

set(VELDRANO_APP_ID it.veldrano.veldrano)
include(${CMAKE_CURRENT_LIST_DIR}/product.cmake)
set(VELDRANO_DATA_DIR ${PROJECT_SOURCE_DIR}/data)

if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/web.cmake)
  return()
endif()

if(WIN32)
  set(windows_dir ${PROJECT_SOURCE_DIR}/packaging/windows)
  # The icon and the version record; with MSVC the linker embeds the manifest.
  target_sources(Veldrano PRIVATE ${windows_dir}/veldrano.rc ${windows_dir}/veldrano.manifest)
  veldrano_product_header(${CMAKE_CURRENT_BINARY_DIR}/product/product.h)
  # windres reports no dependencies: the files the scripts pull in are named here, or a changed
  # icon or manifest would not reach the program.
  set_source_files_properties(${windows_dir}/veldrano.rc TARGET_DIRECTORY Veldrano PROPERTIES
    INCLUDE_DIRECTORIES ${CMAKE_CURRENT_BINARY_DIR}/product
    OBJECT_DEPENDS "${windows_dir}/veldrano.ico;${CMAKE_CURRENT_BINARY_DIR}/product/product.h")
  set_target_properties(Veldrano PROPERTIES WIN32_EXECUTABLE ON)
  if(MSVC)
    # The manifest carries its own execution level; the linker's would be a second trustInfo.
    target_link_options(Veldrano PRIVATE /MANIFESTUAC:NO)
  else()
    # MinGW's linker ignores .manifest sources: the manifest goes in as a resource.
    target_sources(Veldrano PRIVATE ${windows_dir}/veldrano-manifest.rc)
    set_source_files_properties(${windows_dir}/veldrano-manifest.rc TARGET_DIRECTORY Veldrano
                                PROPERTIES OBJECT_DEPENDS ${windows_dir}/veldrano.manifest)
  endif()
endif()

# The Program folder: the prefix itself on Windows; on Linux a folder of its own, since the
# resources must sit beside the executable.
if(WIN32)
  set(program_dir .)
else()
  include(GNUInstallDirs)
  set(VELDRANO_INSTALL_PROGRAMDIR lib/veldrano CACHE STRING
      "Folder, relative to the prefix, holding the executable, config.ini and FAQ_DIDATTICHE")
  set(program_dir ${VELDRANO_INSTALL_PROGRAMDIR})
endif()
install(TARGETS Veldrano RUNTIME DESTINATION ${program_dir})
install(FILES ${VELDRANO_DATA_DIR}/config.ini DESTINATION ${program_dir})
install(DIRECTORY ${VELDRANO_DATA_DIR}/FAQ_DIDATTICHE ${VELDRANO_DATA_DIR}/tabelle
                  ${VELDRANO_DATA_DIR}/bustapaga
        DESTINATION ${program_dir})

if(WIN32)
  # Qt's Italian texts, read from translations\ beside the program (ui/platform/qttexts.h).
  install(FILES ${VELDRANO_QT_TRANSLATIONS}/qtbase_it.qm DESTINATION translations)
  include(${CMAKE_CURRENT_LIST_DIR}/windows.cmake)
  return()
endif()

# bin/veldrano: a relative link, so the tree works under any prefix and DESTDIR. The program
# resolves its own path through the link, so it still looks beside the real executable.
file(RELATIVE_PATH link_target /${CMAKE_INSTALL_BINDIR} /${VELDRANO_INSTALL_PROGRAMDIR}/Veldrano)
file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/veldrano-link)
file(CREATE_LINK ${link_target} ${CMAKE_CURRENT_BINARY_DIR}/veldrano-link/veldrano SYMBOLIC)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/veldrano-link/veldrano DESTINATION ${CMAKE_INSTALL_BINDIR})

set(linux_dir ${PROJECT_SOURCE_DIR}/packaging/linux)
install(FILES ${linux_dir}/${VELDRANO_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${linux_dir}/${VELDRANO_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/assets/art/veldrano-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${VELDRANO_APP_ID}.png)
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/cpack.cmake)
