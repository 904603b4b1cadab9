# The VB.Net parser of reverse engineering on arbitrary text.
kv_add_fuzzer(NAME vb_parse SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/vb_parse_fuzz.cpp DEPS kv_reverse)
