# The C++ parser (with the implementation-file pass over its own records) and
# the Java parser on arbitrary text.
kv_add_fuzzer(NAME cppjava SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/cppjava_fuzz.cpp DEPS kv_reverse)
