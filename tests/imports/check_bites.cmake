# Builds a 32-bit program that imports GetTickCount64 (Vista and later) and expects the import
# check to reject it, naming the function.
execute_process(COMMAND i686-w64-mingw32-gcc-win32 -D_WIN32_WINNT=0x0600 ${SRC} -o ${OUT}
                RESULT_VARIABLE built)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "could not build ${SRC}")
endif()
execute_process(COMMAND python3 ${CHECK} ${OUT}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
message("${out}")
if(rc EQUAL 0 OR NOT out MATCHES "does not export GetTickCount64")
  message(FATAL_ERROR "the import check passed a program that imports GetTickCount64")
endif()
