# Compile and link settings of the browser build (emscripten), included from the top-level
# CMakeLists.txt and from the hello-world page of bench/web. Exceptions stay on: Qt's settings
# compile every catch away (-sDISABLE_EXCEPTION_CATCHING=1), so the setting that keeps them ends
# every program's link line, after Qt's options.
add_compile_options(-fexceptions)
# Built for size, as the cached Qt is (scripts/web-qt.sh): the page downloads every byte of code.
set(CMAKE_CXX_FLAGS_MINSIZEREL "-Oz -DNDEBUG")
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)
string(APPEND CMAKE_CXX_LINK_EXECUTABLE " -sDISABLE_EXCEPTION_CATCHING=0")
if(NOT VELDRANO_UI)
  # The engine's suites run under node, whose exit code is then the suite's.
  add_link_options(-sEXIT_RUNTIME=1)
endif()

# The link of a Qt program that runs in the page. Boxes and dialogs run their own event loop
# (exec): Asyncify lets it wait for the browser's events. Qt's loader sets the environment
# through ENV, the page writes a served config.ini through FS. 50 MB to start with, as Qt's own
# applications.
#
# Asyncify instruments every function that may be on the stack when the loop waits, which is any
# that makes an indirect call or a call that may throw, and their callers: half the code. Left
# out here are functions that can never reach an event loop: the font, shaping, image and
# pattern libraries, allocation (its only indirect call is the new-handler), type and debug
# helpers and the destructors of value types. Never the event, signal or dialog machinery.
set(veldrano_web_asyncify_remove
  "operator new(unsigned long)"
  "FT_*" "ft_*" "af_*" "tt_*" "cff_*" "ps_*" "t1_*" "psh_*" "sfnt_*" "gray_*"
  "hb_*" "_hb_*" "OT::*" "AAT::*" "CFF::*"
  "png_*" "jpeg_*" "jinit_*" "pcre2_*" "_pcre2_*"
  "QMetaType::*" "QtPrivate::QMetaTypeForType<*>::*" "QtPrivate::QDebugStreamOperatorForType<*>::*"
  "QMessageLogger::*" "QDebug::*" "QTextStream::*" "QDataStream::*"
  "QVariant::~QVariant()" "QPixmap::~QPixmap()" "QIcon::~QIcon()" "QFont::~QFont()"
  "QFileInfo::~QFileInfo()" "QLoggingCategory::~QLoggingCategory()"
  "std::__2::locale::id::__get()" "(anonymous namespace)::itanium_demangle::*")
function(veldrano_web_program target)
  set(remove_list ${CMAKE_CURRENT_BINARY_DIR}/${target}-asyncify-remove.txt)
  list(JOIN veldrano_web_asyncify_remove "\n" lines)
  # Written only when it changes: the link depends on it.
  file(CONFIGURE OUTPUT ${remove_list} CONTENT "${lines}\n" @ONLY)
  target_link_options(${target} PRIVATE -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
    "-sASYNCIFY_REMOVE=@${remove_list}"
    -sINITIAL_MEMORY=50MB -sEXPORTED_RUNTIME_METHODS=UTF16ToString,stringToUTF16,FS,ENV)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${remove_list})
endfunction()
