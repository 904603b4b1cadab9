// Scanning a C++ source without comments of up to 1 MB: tokens to the end,
// the comment readers asked at every declaration, and the preprocessor with
// settings macros used on every line. The reported complexity should be O(N).

#include "reverse/AX_CPreProcessor.h"
#include "reverse/AX_CppScan.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Declarations of about 40 characters a line, no comments, until size is reached.
wxString GeneratedSource(size_t size, bool withMacros)
{
    wxString text;
    // The length is checked before each pass, so the text can overshoot size by one pass: at most
    // the 36 characters of the #if line and a declaration of about 40, which the spare 100 hold.
    text.reserve(size + 100);
    for (int i = 0; text.length() < size; ++i) {
        if (i % 50 == 0)
            text += "#if defined(FEATURE) && VERSION > 2\n";
        // The doubled parentheses pass the whole parameter list to OF as a single argument despite
        // its comma.
        if (withMacros)
            text += wxString::Format("EXPORT int f%d OF((int a, char* b));\n", i);
        else
            text += wxString::Format("int value%d = compute(%d, a->b);\n", i, i);
        if (i % 50 == 49)
            text += "#endif\n";
    }
    return text;
}

void Tokenise(benchmark::State& state)
{
    const wxString source = GeneratedSource(static_cast<size_t>(state.range(0)), false);
    for (auto _ : state) {
        // Tokenising runs the scanner to its end, so each iteration needs a new one; loading the
        // text is timed too.
        AX_CppScan scan;
        scan.SetText(source);
        size_t count = 0;
        while (scan.NextToken() != LEX_EOF_TOKEN)
            ++count;
        benchmark::DoNotOptimize(count);
    }
    state.SetComplexityN(state.range(0));
}

// The source has no comments, so a reader that searched the whole text for one at each declaration
// would make the time grow with the square of the size.
void CommentAtEveryDeclaration(benchmark::State& state)
{
    const wxString source = GeneratedSource(static_cast<size_t>(state.range(0)), false);
    std::vector<int> starts;
    for (size_t i = 0; i < source.length(); ++i)
        if (i == 0 || source[i - 1] == '\n')
            starts.push_back(static_cast<int>(i));
    AX_CppScan scan;
    scan.SetText(source);
    for (auto _ : state) {
        wxString comment, second;
        for (int start : starts) {
            scan.GetBlockComment(start, comment, true);
            scan.GetLineComment(start, comment, second);
            scan.GetCommentWithAnnotations(start, comment, second);
        }
        benchmark::DoNotOptimize(comment);
    }
    state.SetComplexityN(state.range(0));
}

void Preprocess(benchmark::State& state)
{
    const wxString source = GeneratedSource(static_cast<size_t>(state.range(0)), true);
    for (auto _ : state) {
        wxString text = source;
        AX_CPreProcessor preprocessor(text, 1);
        // VERSION 3 meets the generated condition VERSION > 2, and OF((int a, char* b)) stands for
        // (int a, char* b).
        preprocessor.ImportMacros("EXPORT\nOF(args) args\nFEATURE 1\nVERSION 3");
        preprocessor.Preprocess();
        preprocessor.ApplyMacros();
        benchmark::DoNotOptimize(text);
    }
    state.SetComplexityN(state.range(0));
}

// The sizes run 65,536, 262,144 and 1,048,576 characters; the complexity is fitted over these
// three.
BENCHMARK(Tokenise)->RangeMultiplier(4)->Range(64 << 10, 1 << 20)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK(CommentAtEveryDeclaration)->RangeMultiplier(4)->Range(64 << 10, 1 << 20)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK(Preprocess)->RangeMultiplier(4)->Range(64 << 10, 1 << 20)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
