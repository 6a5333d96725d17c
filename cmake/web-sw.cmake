# Writes the service worker into the installed static folder (cmake -P, from cmake/web.cmake's
# install step): each file to cache with its SHA-256, and a cache name from them. config.ini is
# left out: the teacher may change it at any time, and the worker caches the one served.
#   WEB_PREFIX  the installed folder   WEB_TEMPLATE  packaging/web/sw.js.in
# The .br and .gz copies beside the large files are never cached: the worker stores the file.
file(GLOB_RECURSE files RELATIVE ${WEB_PREFIX} ${WEB_PREFIX}/*)
list(REMOVE_ITEM files sw.js config.ini)
list(FILTER files EXCLUDE REGEX "\\.(br|gz)$")
list(SORT files)
set(hashes "")
# The folder's own address serves index.html: the worker stores that file under both.
set(separator "\n  ")
set(WEB_FILES "")
foreach(file ${files})
  file(SHA256 ${WEB_PREFIX}/${file} hash)
  string(APPEND hashes "${hash} ${file}\n")
  string(APPEND WEB_FILES "${separator}['${file}', '${hash}']")
  set(separator ",\n  ")
endforeach()
string(SHA256 WEB_BUILD_HASH "${hashes}")
string(SUBSTRING ${WEB_BUILD_HASH} 0 16 WEB_BUILD_HASH)
configure_file(${WEB_TEMPLATE} ${WEB_PREFIX}/sw.js @ONLY)
