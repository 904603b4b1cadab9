#pragma once
// The bounds that keep a script from running for ever, filling the disk or the
// memory, or overflowing the stack of the parser or the executor. Each breach
// is a parse or runtime error with its line; tests and the fuzzer lower them.

#include <cstddef>

struct ScriptLimits
{
    // Statements executed in one run.
    long maxSteps = 10'000'000;
    // Bytes written to the output file in one run.
    size_t maxOutputBytes = 64u * 1024 * 1024;
    // Characters of one value (an expression's result, a printed line).
    size_t maxValueLength = 16u * 1024 * 1024;
    // Sub invocations active at once, the script body counting as the first.
    int maxCallDepth = 100;
    // Scopes alive at once (invocations and blocks): deep recursion through
    // deeply nested blocks must end before the executor's stack does.
    int maxThunks = 2000;
    // Blocks nested in one another in the script text.
    int maxNesting = 200;
};
