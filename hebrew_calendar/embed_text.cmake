# Writes a header that holds the bytes of a text file as a NUL-terminated
# char array, so that a program carries the file without reading it.
# usage: cmake -DINPUT=file -DOUTPUT=header -DNAME=identifier -P embed_text.cmake
file(READ ${INPUT} bytes HEX)
string(REGEX REPLACE "(................................)" "\\1\n" bytes "${bytes}")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${bytes}")
file(RELATIVE_PATH source ${CMAKE_CURRENT_LIST_DIR} ${INPUT})
file(WRITE ${OUTPUT}.new
  "// Made from ${source} at build time by embed_text.cmake.\n"
  "#pragma once\n\n"
  "inline constexpr char ${NAME}[] = {\n${bytes}'\\0'};\n")
# Rewritten only when it changed, so that an unchanged sheet rebuilds nothing.
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
