# SQLite for every build, compiled into a static library from Debian's sqlite3 source package
# (fetched by tools/setup.sh), Debian's patches applied. The package holds SQLite's source tree;
# its one-file amalgamation is generated here, natively (it needs tclsh), into the build tree.
# Defines the target tonvia::sqlite; the licence note goes to licenses/sqlite.txt in the build tree.
include(${CMAKE_CURRENT_LIST_DIR}/SourcePackages.cmake)
tonvia_source_package(sqlite_dsc sqlite3_*.dsc)

set(sqlite_dir ${CMAKE_BINARY_DIR}/sqlite)
set(sqlite_amalgamation ${sqlite_dir}/gen/sqlite3.c)
set(sqlite_include ${sqlite_dir}/include)
set(sqlite_licence ${CMAKE_BINARY_DIR}/licenses/sqlite.txt)
add_custom_command(
  OUTPUT ${sqlite_amalgamation} ${sqlite_include}/sqlite3.h ${sqlite_licence}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${sqlite_dir}/src ${sqlite_dir}/gen
  COMMAND dpkg-source --no-check -x ${sqlite_dsc} ${sqlite_dir}/src > ${sqlite_dir}/unpack.log
  COMMAND ${CMAKE_COMMAND} -E make_directory ${sqlite_dir}/gen
  COMMAND cd ${sqlite_dir}/gen && ../src/configure --disable-tcl > ${sqlite_dir}/configure.log
  COMMAND make -C ${sqlite_dir}/gen sqlite3.c > ${sqlite_dir}/make.log
  COMMAND ${CMAKE_COMMAND} -E copy ${sqlite_dir}/gen/sqlite3.h ${sqlite_include}/sqlite3.h
  COMMAND ${CMAKE_COMMAND} -E copy ${sqlite_dir}/src/LICENSE.md ${sqlite_licence}
  DEPENDS ${sqlite_dsc}
  COMMENT "Generating the SQLite amalgamation from ${sqlite_dsc}"
  VERBATIM)
file(MAKE_DIRECTORY ${sqlite_include})

add_library(tonvia_sqlite STATIC ${sqlite_amalgamation})
add_library(tonvia::sqlite ALIAS tonvia_sqlite)
# For the release package (cmake/Package.cmake).
set_target_properties(tonvia_sqlite PROPERTIES LICENCE_FILE ${sqlite_licence})
target_include_directories(tonvia_sqlite SYSTEM PUBLIC ${sqlite_include})
# Built for one program's own store (docs/book.md says why each one):
target_compile_definitions(tonvia_sqlite PRIVATE
  SQLITE_THREADSAFE=2                # a connection is used by one thread at a time
  SQLITE_OMIT_LOAD_EXTENSION         # no code is ever loaded from outside the program
  SQLITE_DEFAULT_FOREIGN_KEYS=1
  SQLITE_DQS=0                       # a double-quoted word is a name, never a string
  SQLITE_DEFAULT_MEMSTATUS=0
  SQLITE_DEFAULT_WAL_SYNCHRONOUS=1   # NORMAL in WAL mode: safe when the process is killed
  SQLITE_TEMP_STORE=2                # temporary tables in memory, no temporary files
  SQLITE_OMIT_DEPRECATED
  SQLITE_OMIT_SHARED_CACHE
  SQLITE_LIKE_DOESNT_MATCH_BLOBS
  SQLITE_USE_ALLOCA)
# Third-party code: its warnings are not ours to fix. Optimised for size: it adds 0.6 MB to
# tonvia.exe where -O3 adds 1.2 MB, and the book's work in a tick stays far below a millisecond.
target_compile_options(tonvia_sqlite PRIVATE -w -Os)
if(WIN32)
  # In sections of their own, so a program's link drops the parts it never calls.
  target_compile_options(tonvia_sqlite PRIVATE -ffunction-sections -fdata-sections)
else()
  find_package(Threads REQUIRED)
  target_link_libraries(tonvia_sqlite PUBLIC Threads::Threads m)
endif()
