# Runs the programs of a cross-build for Windows under Wine: the tests, and the build
# steps that start a program of the build (CMake puts the emulator in front of a command
# that starts with a target). Every run uses the build's own Wine prefix, never the
# user's, and finds MinGW's runtime DLLs and Qt's DLLs on WINEPATH.
set(TRAYLOFT_WINE_FONT_DIR /usr/share/fonts/truetype/dejavu CACHE PATH
    "The fonts that offscreen windows draw with under Wine")
set(TRAYLOFT_WINDOWS_LIKE_FONT_DIR /usr/share/fonts/truetype/liberation2 CACHE PATH
    "A face with the measures of Windows' own, for the window-fit tests under Wine")

function(windows_path unix_path result)
    string(REPLACE "/" "\\" path "Z:${unix_path}")
    set(${result} "${path}" PARENT_SCOPE)
endfunction()

set(wine_path_dirs)
foreach(dll IN LISTS TRAYLOFT_RUNTIME_DLLS)
    get_filename_component(dir "${dll}" DIRECTORY)
    list(APPEND wine_path_dirs "${dir}")
endforeach()
if(DEFINED QT6_INSTALL_PREFIX)
    list(APPEND wine_path_dirs "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}")
endif()
list(REMOVE_DUPLICATES wine_path_dirs)
set(wine_paths)
foreach(dir IN LISTS wine_path_dirs)
    windows_path("${dir}" path)
    list(APPEND wine_paths "${path}")
endforeach()
list(JOIN wine_paths ";" WINE_RUN_PATH)
windows_path("${TRAYLOFT_WINE_FONT_DIR}" WINE_RUN_FONT_DIR)
set(WINE_RUN_PREFIX "${CMAKE_BINARY_DIR}/wineprefix")
find_program(WINE_RUN_WINE wine REQUIRED)

configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.sh.in ${CMAKE_BINARY_DIR}/wine-run @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
