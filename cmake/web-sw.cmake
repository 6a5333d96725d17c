# Writes the service worker into the installed static folder (cmake -P, from cmake/web.cmake's
# install step): the list of its files to cache and a cache name from their hash.
#   WEB_PREFIX  the installed folder   WEB_TEMPLATE  packaging/web/sw.js.in
file(GLOB_RECURSE files RELATIVE ${WEB_PREFIX} ${WEB_PREFIX}/*)
list(REMOVE_ITEM files sw.js)
list(SORT files)
set(hashes "")
set(WEB_FILES "'./'")
foreach(file ${files})
  file(SHA256 ${WEB_PREFIX}/${file} hash)
  string(APPEND hashes "${hash} ${file}\n")
  string(APPEND WEB_FILES ", '${file}'")
endforeach()
string(SHA256 WEB_BUILD_HASH "${hashes}")
string(SUBSTRING ${WEB_BUILD_HASH} 0 16 WEB_BUILD_HASH)
configure_file(${WEB_TEMPLATE} ${WEB_PREFIX}/sw.js @ONLY)
