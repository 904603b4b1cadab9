# The Rose import (petal reader, element and diagram builder) on arbitrary
# bytes, into a fresh model each run.
kv_add_fuzzer(NAME rose SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/rose_fuzz.cpp DEPS kv_interchange_rose)
