# The C# parser of reverse engineering on arbitrary text.
kv_add_fuzzer(NAME csharp_parse SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/csharp_parse_fuzz.cpp DEPS kv_reverse)
