# Compile and link settings of the browser build (emscripten), included from the top-level
# CMakeLists.txt. Exceptions stay on: Qt's settings compile every catch away
# (-sDISABLE_EXCEPTION_CATCHING=1), so the setting that keeps them ends every program's link line,
# after Qt's options.
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)
string(APPEND CMAKE_CXX_LINK_EXECUTABLE " -sDISABLE_EXCEPTION_CATCHING=0")
if(NOT VELDRANO_UI)
  # The engine's suites run under node, whose exit code is then the suite's.
  add_link_options(-sEXIT_RUNTIME=1)
endif()
