# The user-block keepers of the five languages on arbitrary old files.
kv_add_fuzzer(NAME codegen SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/codegen_fuzz.cpp DEPS kv_codegen)
