# Documentation: a generated model of about 10,000 elements written as linked
# HTML pages, against saving the same model file.
kv_add_benchmark(NAME docgen SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/docgen_bench.cpp
                 DEPS kv_docgen)
