# The release package (Windows builds): `cmake --build --preset win32 --target package` (or
# win64) makes Tonvia-<version>-<win32|win64>.zip in the build folder, and beside it the zip's
# SHA-256 (.zip.sha256). The zip holds, in a folder of the same name:
#   tonvia.exe
#   guide-en.txt, guide-zh.txt  the README's user's guide in each language, as Windows text
#   licences/                   the licences of what is linked into tonvia.exe
#   SHA256SUMS.txt              the SHA-256 of each of the files above
# The texts are made at build time (cmake/package_texts.py) in package-files/.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
ExternalProject_Get_Property(libjpeg_build SOURCE_DIR)
set(libjpeg_source ${SOURCE_DIR})
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(debian_mingw_arch x86-64)
else()
  set(debian_mingw_arch i686)
endif()

get_target_property(sqlite_licence tonvia_sqlite LICENCE_FILE)

# The licences of what is linked into tonvia.exe, one line each: <name in licences/>=<text>.
set(tonvia_licences
  "libjpeg-turbo.txt=${libjpeg_source}/LICENSE.md"
  "libjpeg-turbo-ijg.txt=${libjpeg_source}/README.ijg"
  "boost.txt=/usr/share/doc/libboost-regex1.81-dev/copyright"
  "mingw-w64-runtime.txt=/usr/share/doc/mingw-w64-${debian_mingw_arch}-dev/copyright"
  "gcc-runtime.txt=/usr/share/doc/gcc-mingw-w64-${debian_mingw_arch}-posix-runtime/copyright"
  "sqlite.txt=${sqlite_licence}")

set(package_files ${CMAKE_BINARY_DIR}/package-files)
set(package_texts ${CMAKE_SOURCE_DIR}/cmake/package_texts.py)
set(packaged "tonvia.exe=$<TARGET_FILE:tonvia>")  # <name in the package>=<file>, for the sums

foreach(language IN ITEMS en zh)
  set(guide ${package_files}/guide-${language}.txt)
  add_custom_command(OUTPUT ${guide}
    COMMAND ${Python3_EXECUTABLE} ${package_texts} guide ${CMAKE_SOURCE_DIR}/README.md ${language} ${guide}
    DEPENDS ${CMAKE_SOURCE_DIR}/README.md ${package_texts}
    COMMENT "The user's guide (${language}) for the package")
  list(APPEND packaged "guide-${language}.txt=${guide}")
  install(FILES ${guide} DESTINATION .)
endforeach()

foreach(licence IN LISTS tonvia_licences)
  string(REGEX MATCH "^([^=]+)=(.+)$" ignored ${licence})
  set(text ${package_files}/licences/${CMAKE_MATCH_1})
  add_custom_command(OUTPUT ${text}
    COMMAND ${Python3_EXECUTABLE} ${package_texts} text ${CMAKE_MATCH_2} ${text}
    DEPENDS ${CMAKE_MATCH_2} ${package_texts}
    COMMENT "The licence ${CMAKE_MATCH_1} for the package")
  list(APPEND packaged "licences/${CMAKE_MATCH_1}=${text}")
  install(FILES ${text} DESTINATION licences)
endforeach()

set(sums ${package_files}/SHA256SUMS.txt)
set(packaged_sources ${packaged})
list(TRANSFORM packaged_sources REPLACE "^[^=]+=" "")
add_custom_command(OUTPUT ${sums}
  COMMAND ${Python3_EXECUTABLE} ${package_texts} sums ${sums} ${packaged}
  DEPENDS ${packaged_sources} tonvia ${package_texts}
  COMMENT "The SHA-256 list of the package")
add_custom_target(package_files ALL DEPENDS ${sums})
# Their licences come with their unpacked sources.
add_dependencies(package_files libjpeg_build tonvia_sqlite)
install(TARGETS tonvia RUNTIME DESTINATION .)
install(FILES ${sums} DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(package_name ${PROJECT_NAME}-${PROJECT_VERSION}-${wine_arch})
set(CPACK_PACKAGE_FILE_NAME ${package_name})
set(CPACK_PACKAGE_CHECKSUM SHA256)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
include(CPack)

# Makes the package afresh from the built files and checks what it holds.
add_test(NAME package_contents
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/package_test.py
                 --build ${CMAKE_BINARY_DIR} --name ${package_name}
                 --readme ${CMAKE_SOURCE_DIR}/README.md --cpack ${CMAKE_CPACK_COMMAND})
set_tests_properties(package_contents PROPERTIES LABELS package)
