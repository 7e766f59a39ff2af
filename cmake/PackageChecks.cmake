# Read by cpack before it builds a package. Without dpkg-shlibdeps CPack would only note that it
# uses the dependencies named by hand, and the package would install without the Qt libraries the
# program needs; without `file` it cannot tell which files are programs.
if(CPACK_GENERATOR STREQUAL "DEB")
  foreach(tool IN ITEMS dpkg-shlibdeps file)
    find_program(VELLAMON_PACKAGE_TOOL_${tool} ${tool})
    if(NOT VELLAMON_PACKAGE_TOOL_${tool})
      message(FATAL_ERROR "${tool} is not installed, so the package's library dependencies cannot be "
        "worked out and no package is built. Run tools/install-deps.sh (it installs dpkg-dev and file) "
        "or apt-get install dpkg-dev file, then make package again.")
    endif()
  endforeach()
endif()
