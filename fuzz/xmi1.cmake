# The XMI 1.x import (document frame, UML 1.4 and UML 1.3 readers, diagram records) on
# arbitrary bytes, into a fresh model each run.
kv_add_fuzzer(NAME xmi1 SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/xmi1_fuzz.cpp DEPS kv_interchange_xmi1)
