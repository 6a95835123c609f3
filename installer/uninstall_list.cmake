# Writes the uninstaller's list: a Delete line for every file below FILES and an RMDir
# line for every folder below it, deepest first, as NSIS lines relative to $INSTDIR.
# cmake -DFILES=<folder> -DOUTPUT=<file.nsh> -P uninstall_list.cmake
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${FILES} ${FILES}/*)
file(GLOB_RECURSE folders LIST_DIRECTORIES true RELATIVE ${FILES} ${FILES}/*)
list(REMOVE_ITEM folders ${files})
list(SORT files)
list(SORT folders ORDER DESCENDING) # a folder sorts before the folders inside it

set(lines "")
foreach(file IN LISTS files)
    string(REPLACE "/" "\\" file "${file}")
    string(APPEND lines "Delete \"$INSTDIR\\${file}\"\n")
endforeach()
foreach(folder IN LISTS folders)
    string(REPLACE "/" "\\" folder "${folder}")
    string(APPEND lines "RMDir \"$INSTDIR\\${folder}\"\n")
endforeach()
file(WRITE ${OUTPUT} "${lines}")
