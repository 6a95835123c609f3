# MinGW's C, C++ and thread runtimes. The programs link them as DLLs, as Qt's DLLs do, so
# that a process carries one C++ runtime; they run and ship beside the programs.
set(TRAYLOFT_RUNTIME_DLLS)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${path}")
        message(FATAL_ERROR "The compiler does not know where ${dll} is")
    endif()
    file(REAL_PATH "${path}" path)
    list(APPEND TRAYLOFT_RUNTIME_DLLS "${path}")
endforeach()
