# The 2.x clause file reader and the conversion of a diagram file's clauses
# into a fresh model.
kv_add_fuzzer(NAME legacy SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/legacy_fuzz.cpp DEPS kv_interchange_legacy)
