# Boost.Regex, header-only, as the target tonvia::boost_regex.
#
# Native builds read the headers where the system keeps them. A Windows build must never have
# that folder on its include path: it is /usr/include, whose C library headers would shadow
# MinGW's own. So at configure time this build's own compiler lists the headers that
# <boost/regex.hpp> pulls in (the system folder searched only after all of MinGW's, and only for
# this listing), and exactly those are copied into the build tree, which the compiles then use.
set(TONVIA_BOOST_ROOT /usr/include CACHE PATH "Folder that holds the Boost headers' boost/ folder")
add_library(tonvia::boost_regex INTERFACE IMPORTED)

if(NOT WIN32)
  set_target_properties(tonvia::boost_regex PROPERTIES
                        INTERFACE_INCLUDE_DIRECTORIES ${TONVIA_BOOST_ROOT})
  return()
endif()

set(boost_probe ${CMAKE_BINARY_DIR}/boost-probe.cpp)
file(WRITE ${boost_probe} "#include <boost/regex.hpp>\n")
execute_process(
  COMMAND ${CMAKE_CXX_COMPILER} -std=c++${CMAKE_CXX_STANDARD} -x c++ -M -MT probe
          -idirafter ${TONVIA_BOOST_ROOT} ${boost_probe}
  OUTPUT_VARIABLE boost_dependencies
  ERROR_VARIABLE boost_errors
  RESULT_VARIABLE boost_result)
if(boost_result)
  message(FATAL_ERROR
          "Cannot list the Boost.Regex headers in ${TONVIA_BOOST_ROOT}:\n${boost_errors}")
endif()

set(boost_copy ${CMAKE_BINARY_DIR}/boost-headers)
string(REGEX MATCHALL "${TONVIA_BOOST_ROOT}/boost/[^ \\\n]+" boost_headers "${boost_dependencies}")
list(REMOVE_DUPLICATES boost_headers)
foreach(header IN LISTS boost_headers)
  file(RELATIVE_PATH relative ${TONVIA_BOOST_ROOT} ${header})
  get_filename_component(folder ${relative} DIRECTORY)
  file(COPY ${header} DESTINATION ${boost_copy}/${folder})
endforeach()
set_target_properties(tonvia::boost_regex PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${boost_copy})
