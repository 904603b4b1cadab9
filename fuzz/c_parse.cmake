# The C parser of reverse engineering on arbitrary text.
kv_add_fuzzer(NAME c_parse SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/c_parse_fuzz.cpp DEPS kv_reverse)
