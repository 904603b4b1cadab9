# Call analysis on arbitrary operation bodies.
kv_add_fuzzer(NAME call_analysis SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/call_analysis_fuzz.cpp DEPS kv_reverse)
