# The browser's static folder, included by install.cmake under emscripten:
#   index.html with page.js (the mirror of the window for screen readers, its text boxes for
#   on-screen keyboards, touch), config.ini (the one a teacher changes), the program
#   (Veldrano.js, Veldrano.wasm and Veldrano.data: the program folder /veldrano/ of the virtual
#   file system with config.ini, FAQ_DIDATTICHE/, tabelle/, bustapaga/, Qt's
#   Italian texts and the fonts), Qt's loader, the icons, the web app manifest and the service
#   worker. scripts/web-build.sh installs it into build/web/out and packs the ZIP.

set(web_dir ${PROJECT_SOURCE_DIR}/packaging/web)
set(web_fonts /usr/share/fonts/truetype/liberation2)
# The two faces the window uses (no text is italic), cut to the characters of Western European
# texts, punctuation, currency, arrows, mathematical signs and shapes: a twelfth of their size.
# A character outside them is drawn from Qt's own fallback font.
set(web_font_files LiberationSans-Regular.ttf LiberationSans-Bold.ttf)
set(web_font_characters
  "U+0020-007E,U+00A0-017F,U+0192,U+02C6-02DD,U+2000-206F,U+20AC,U+2100-2122,U+2190-2199,U+2200-22FF,U+25A0-25FF,U+FFFD")
set(web_python /usr/bin/python3)
execute_process(COMMAND ${web_python} -c "import fontTools.subset" RESULT_VARIABLE no_fonttools
                OUTPUT_QUIET ERROR_QUIET)
if(no_fonttools)
  message(FATAL_ERROR "The browser build cuts its fonts with fontTools: install python3-fonttools")
endif()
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
  "${VELDRANO_DATA_DIR}/bustapaga@/veldrano/bustapaga"
  "${web_translations}/qtbase_it.qm@/veldrano/translations/qtbase_it.qm")
set(web_cut_fonts "")
foreach(font ${web_font_files})
  set(cut ${CMAKE_CURRENT_BINARY_DIR}/web/fonts/${font})
  add_custom_command(OUTPUT ${cut}
    COMMAND ${web_python} -m fontTools.subset ${web_fonts}/${font} --unicodes=${web_font_characters}
            --layout-features=* --output-file=${cut}
    DEPENDS ${web_fonts}/${font} VERBATIM)
  list(APPEND web_cut_fonts ${cut})
  list(APPEND preload "${cut}@/veldrano/fonts/${font}")
endforeach()
add_custom_target(veldrano_web_fonts DEPENDS ${web_cut_fonts})
add_dependencies(Veldrano veldrano_web_fonts)
foreach(item ${preload})
  target_link_options(Veldrano PRIVATE "SHELL:--preload-file '${item}'")
endforeach()
set_property(TARGET Veldrano APPEND PROPERTY LINK_DEPENDS
  ${VELDRANO_DATA_DIR}/config.ini ${web_translations}/qtbase_it.qm ${web_cut_fonts})

veldrano_web_program(Veldrano)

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
# config.ini beside index.html: the program's own, which a teacher changes there (the page
# reads the one it is served beside).
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/web/index.html
              ${CMAKE_CURRENT_BINARY_DIR}/web/manifest.webmanifest ${web_dir}/page.js
              ${web_dir}/README.txt ${VELDRANO_DATA_DIR}/config.ini DESTINATION .)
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
