# The browser's static folder, included by install.cmake under emscripten:
#   index.html, the program (Veldrano.js, Veldrano.wasm and Veldrano.data: the program folder
#   /veldrano/ of the virtual file system with config.ini, FAQ_DIDATTICHE/, tabelle/, Qt's
#   Italian texts and the fonts), Qt's loader, the icons, the web app manifest and the service
#   worker. scripts/web-build.sh installs it into build/web/out and packs the ZIP.

set(web_dir ${PROJECT_SOURCE_DIR}/packaging/web)
set(web_fonts /usr/share/fonts/truetype/liberation2)
set(web_font_files LiberationSans-Regular.ttf LiberationSans-Bold.ttf LiberationSans-Italic.ttf
                   LiberationSans-BoldItalic.ttf)
set(web_translations /usr/share/qt6/translations)
foreach(file ${web_fonts}/LiberationSans-Regular.ttf ${web_translations}/qtbase_it.qm)
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "The browser build embeds ${file}: install fonts-liberation2 and "
                        "qt6-translations-l10n")
  endif()
endforeach()

# The program folder, preloaded into the virtual file system before main() runs.
set(preload
  "${VELDRANO_DATA_DIR}/config.ini@/veldrano/config.ini"
  "${VELDRANO_DATA_DIR}/FAQ_DIDATTICHE@/veldrano/FAQ_DIDATTICHE"
  "${VELDRANO_DATA_DIR}/tabelle@/veldrano/tabelle"
  "${web_translations}/qtbase_it.qm@/veldrano/translations/qtbase_it.qm")
foreach(font ${web_font_files})
  list(APPEND preload "${web_fonts}/${font}@/veldrano/fonts/${font}")
endforeach()
foreach(item ${preload})
  target_link_options(Veldrano PRIVATE "SHELL:--preload-file '${item}'")
endforeach()
set_property(TARGET Veldrano APPEND PROPERTY LINK_DEPENDS
  ${VELDRANO_DATA_DIR}/config.ini ${web_translations}/qtbase_it.qm)

# Boxes and dialogs run their own event loop (exec): Asyncify lets it wait for the browser's
# events. Qt's loader sets the environment through ENV, the page writes a served config.ini
# through FS. 50 MB to start with, as Qt's own applications.
target_link_options(Veldrano PRIVATE -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  -sINITIAL_MEMORY=50MB -sEXPORTED_RUNTIME_METHODS=UTF16ToString,stringToUTF16,FS,ENV)

set(web_loader ${QT6_INSTALL_PREFIX}/plugins/platforms/qtloader.js)
if(NOT EXISTS ${web_loader})
  message(FATAL_ERROR "Qt's loader is not at ${web_loader}: a Qt for WebAssembly is needed")
endif()

set(program_dir $<TARGET_FILE_DIR:Veldrano>)
install(FILES ${program_dir}/Veldrano.js ${program_dir}/Veldrano.wasm ${program_dir}/Veldrano.data
              ${web_loader} DESTINATION .)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Veldrano - simulatore didattico dell'IRPEF 2024")
configure_file(${web_dir}/index.html.in ${CMAKE_CURRENT_BINARY_DIR}/web/index.html @ONLY)
configure_file(${web_dir}/manifest.webmanifest.in
               ${CMAKE_CURRENT_BINARY_DIR}/web/manifest.webmanifest @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/web/index.html
              ${CMAKE_CURRENT_BINARY_DIR}/web/manifest.webmanifest
              ${web_dir}/README.txt DESTINATION .)
foreach(size 32 256)
  install(FILES ${PROJECT_SOURCE_DIR}/assets/art/veldrano-${size}.png DESTINATION icons)
endforeach()
# The sizes an installed web app asks for, drawn from the largest icon.
foreach(size 192 512)
  install(CODE "execute_process(COMMAND convert ${PROJECT_SOURCE_DIR}/assets/art/veldrano-256.png
      -filter Lanczos -resize ${size}x${size} -strip -define png:exclude-chunks=date,time
      PNG32:\${CMAKE_INSTALL_PREFIX}/icons/veldrano-${size}.png COMMAND_ERROR_IS_FATAL ANY)")
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
# Last: the service worker, which lists and hashes every file above.
install(CODE "execute_process(COMMAND \${CMAKE_COMMAND} -DWEB_PREFIX=\${CMAKE_INSTALL_PREFIX}
    -DWEB_TEMPLATE=${web_dir}/sw.js.in -P ${CMAKE_CURRENT_LIST_DIR}/web-sw.cmake
    COMMAND_ERROR_IS_FATAL ANY)")
