# The static libjpeg for the Windows builds: Debian's libjpeg-turbo source package (fetched by
# tools/setup.sh into TONVIA_SOURCE_CACHE), cross-built with this build's own MinGW toolchain.
# Defines the imported target tonvia::jpeg. Native builds use the system's libjpeg instead.
include(${CMAKE_CURRENT_LIST_DIR}/SourcePackages.cmake)
tonvia_source_package(libjpeg_tarball libjpeg-turbo_*.orig.tar.gz)

include(ExternalProject)
set(libjpeg_prefix ${CMAKE_BINARY_DIR}/libjpeg)
ExternalProject_Add(libjpeg_build
  URL ${libjpeg_tarball}
  PREFIX ${libjpeg_prefix}
  CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE} -DCMAKE_BUILD_TYPE=Release
             -DWITH_SIMD=0 -DENABLE_SHARED=0 -DWITH_TURBOJPEG=0
             -DCMAKE_INSTALL_PREFIX=${libjpeg_prefix}
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target jpeg-static
  # Only the static library and its public headers are wanted, not the whole install.
  INSTALL_COMMAND ${CMAKE_COMMAND} -E make_directory ${libjpeg_prefix}/include
          COMMAND ${CMAKE_COMMAND} -E copy <SOURCE_DIR>/jpeglib.h <SOURCE_DIR>/jmorecfg.h
                  <SOURCE_DIR>/jerror.h <BINARY_DIR>/jconfig.h ${libjpeg_prefix}/include
  BUILD_BYPRODUCTS <BINARY_DIR>/libjpeg.a
  DOWNLOAD_EXTRACT_TIMESTAMP TRUE)
ExternalProject_Get_Property(libjpeg_build BINARY_DIR)
file(MAKE_DIRECTORY ${libjpeg_prefix}/include)

add_library(tonvia::jpeg STATIC IMPORTED GLOBAL)
set_target_properties(tonvia::jpeg PROPERTIES
  IMPORTED_LOCATION ${BINARY_DIR}/libjpeg.a
  INTERFACE_INCLUDE_DIRECTORIES ${libjpeg_prefix}/include)
add_dependencies(tonvia::jpeg libjpeg_build)
