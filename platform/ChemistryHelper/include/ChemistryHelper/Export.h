#pragma once

// Marks what the ChemistryHelper shared library exports; everything else
// stays hidden. CMake defines ChemistryHelper_EXPORTS while building it.
#if defined(_WIN32)
#  if defined(ChemistryHelper_EXPORTS)
#    define CHEMISTRYHELPER_EXPORT __declspec(dllexport)
#  else
#    define CHEMISTRYHELPER_EXPORT __declspec(dllimport)
#  endif
#else
#  define CHEMISTRYHELPER_EXPORT __attribute__((visibility("default")))
#endif
