# The Windows build (`make windows`, cross-compiled with cmake/MinGW64.cmake): the system libraries
# the platform layer calls, the program's icon and window subsystem, and the Liberation Sans faces
# carried beside the programs, since Windows has none of its own.
target_link_libraries(vl_core PUBLIC shell32)
# M_PI and the other constants of the C library's math.h, as on Linux.
target_compile_definitions(vl_core PUBLIC _USE_MATH_DEFINES)
target_link_libraries(vl_platform PUBLIC user32)

# The faces and their licence go into "fonts" beside the programs, where platform/ProgramFont.h
# looks for them; the test programs find them there too.
set(VELLAMON_FONT_SOURCE /usr/share/fonts/truetype/liberation2 CACHE PATH "Folder of the Liberation Sans faces to carry")
set(VELLAMON_FONT_LICENCE /usr/share/doc/fonts-liberation2/copyright CACHE FILEPATH "Licence text of the faces")
set(VELLAMON_FONT_FILES
  LiberationSans-Regular.ttf LiberationSans-Bold.ttf LiberationSans-Italic.ttf LiberationSans-BoldItalic.ttf)
foreach(face IN LISTS VELLAMON_FONT_FILES)
  configure_file(${VELLAMON_FONT_SOURCE}/${face} ${CMAKE_BINARY_DIR}/fonts/${face} COPYONLY)
endforeach()
configure_file(${VELLAMON_FONT_LICENCE} ${CMAKE_BINARY_DIR}/fonts/LICENSE-LiberationSans.txt COPYONLY)

# The program's icon and the experiment file's icon, as Windows icon files made from the PNG sizes.
set(VELLAMON_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
foreach(icon IN ITEMS apps/vellamon mimetypes/application-x-vellamonw-document)
  get_filename_component(name ${icon} NAME)
  set(pngs)
  foreach(size IN ITEMS 16 22 24 32 48 64 128 256)
    set(png ${CMAKE_CURRENT_SOURCE_DIR}/resources/icons/hicolor/${size}x${size}/${icon}.png)
    if(EXISTS ${png})
      list(APPEND pngs ${png})
    endif()
  endforeach()
  execute_process(COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tools/windows/png-to-ico.sh
    ${VELLAMON_ICON_DIR}/${name}.ico ${pngs} COMMAND_ERROR_IS_FATAL ANY)
endforeach()

# vl_windows_program(<target>): a windowed program (no console window of its own) with the icon.
function(vl_windows_program target)
  set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/resources/windows/vellamon.rc)
  set_property(SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/resources/windows/vellamon.rc APPEND PROPERTY
    OBJECT_DEPENDS ${VELLAMON_ICON_DIR}/vellamon.ico)
  target_include_directories(${target} PRIVATE ${VELLAMON_ICON_DIR})
endfunction()
