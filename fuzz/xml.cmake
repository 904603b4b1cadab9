# The own XML reader on arbitrary bytes; what it accepts must also survive the
# writer and read back the same.
kv_add_fuzzer(NAME xml SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/xml_fuzz.cpp DEPS kv_persistence kv_platform)
