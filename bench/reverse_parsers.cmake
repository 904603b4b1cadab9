# The C and C# parsers of reverse engineering on the installed corpora (the C
# headers of zlib, bzip2, sqlite and libxml2; gtk-sharp3's C# examples) beside
# universal-ctags on the same files: both times and their ratio.
kv_add_benchmark(NAME reverse_parsers SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/reverse_parsers_bench.cpp DEPS kv_reverse)
target_compile_definitions(bench_reverse_parsers PRIVATE
  KV_MACRO_SETTINGS="${PROJECT_SOURCE_DIR}/tests/data/reverse/c_library_macros.txt")
