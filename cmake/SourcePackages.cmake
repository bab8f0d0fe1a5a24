# Debian source packages that tools/setup.sh fetches into TONVIA_SOURCE_CACHE, for the libraries
# that the builds compile themselves (cmake/Libjpeg.cmake, cmake/Sqlite.cmake).
set(TONVIA_SOURCE_CACHE /var/cache/tonvia/src CACHE PATH "Source packages fetched by tools/setup.sh")

# tonvia_source_package(<var> <glob>): the one file of the cache that matches <glob>.
function(tonvia_source_package var pattern)
  file(GLOB found ${TONVIA_SOURCE_CACHE}/${pattern})
  if(NOT found)
    message(FATAL_ERROR "No ${pattern} in ${TONVIA_SOURCE_CACHE}: run tools/setup.sh")
  endif()
  list(GET found 0 found)
  set(${var} ${found} PARENT_SCOPE)
endfunction()
