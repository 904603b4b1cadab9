# The preprocessor and the source scanner of reverse engineering on arbitrary text.
kv_add_fuzzer(NAME reverse SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/reverse_fuzz.cpp DEPS kv_reverse kv_model)
