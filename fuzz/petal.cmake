# The petal tokenizer and reader, with the uuid remapping, on arbitrary text.
kv_add_fuzzer(NAME petal SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/petal_fuzz.cpp DEPS kv_interchange kv_platform)
