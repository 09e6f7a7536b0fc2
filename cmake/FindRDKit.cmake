# Finds the RDKit C++ libraries of a system install that ships no CMake
# package configuration (as Debian's librdkit-dev).
#
# Components name RDKit libraries without their "RDKit" prefix, for example
#   find_package(RDKit REQUIRED COMPONENTS FileParsers SmilesParse GraphMol RDGeneral)
# Each found component becomes the imported target RDKit::<component>;
# RDKit::RDKit links all requested components and carries the include
# directory. RDKit's headers include Boost headers, so Boost comes along too.
#
# Sets RDKit_FOUND, RDKit_INCLUDE_DIR and RDKit_<component>_LIBRARY.

find_path(RDKit_INCLUDE_DIR GraphMol/RDKitBase.h PATH_SUFFIXES rdkit)
find_package(Boost QUIET)

foreach(component IN LISTS RDKit_FIND_COMPONENTS)
  find_library(RDKit_${component}_LIBRARY NAMES RDKit${component})
  if(RDKit_${component}_LIBRARY)
    set(RDKit_${component}_FOUND TRUE)
  endif()
  mark_as_advanced(RDKit_${component}_LIBRARY)
endforeach()

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(RDKit
  REQUIRED_VARS RDKit_INCLUDE_DIR Boost_FOUND
  HANDLE_COMPONENTS)
mark_as_advanced(RDKit_INCLUDE_DIR)

if(RDKit_FOUND AND NOT TARGET RDKit::RDKit)
  add_library(RDKit::RDKit INTERFACE IMPORTED)
  target_include_directories(RDKit::RDKit SYSTEM INTERFACE ${RDKit_INCLUDE_DIR})
  target_link_libraries(RDKit::RDKit INTERFACE Boost::headers)
  foreach(component IN LISTS RDKit_FIND_COMPONENTS)
    if(RDKit_${component}_FOUND)
      add_library(RDKit::${component} SHARED IMPORTED)
      set_target_properties(RDKit::${component} PROPERTIES
        IMPORTED_LOCATION ${RDKit_${component}_LIBRARY})
      target_link_libraries(RDKit::RDKit INTERFACE RDKit::${component})
    endif()
  endforeach()
endif()
