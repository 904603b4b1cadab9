# The script parser on arbitrary text, and what it accepts run against a small
# model with low limits.
kv_add_fuzzer(NAME script SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/script_fuzz.cpp DEPS kv_script)
