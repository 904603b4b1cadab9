// Times the implementation-file pass of the C++ parser: a class of many
// overloaded operations, and a .cpp whose bodies call those operations by
// their qualified names ("Registry::find(1)") many times before and among
// the definitions. Prints the time of one pass and the definitions found.

#include "reverse/AX_CppParse.h"
#include "reverse/AX_CppScan.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The header and implementation texts of a class of `count` operations,
// each overloaded for int and double; every body calls `calls` others.
void MakeTexts(int count, int calls, wxString& header, wxString& implementation)
{
    header = "class Registry\n{\npublic:\n";
    for (int i = 0; i < count; ++i) {
        header += wxString::Format("    static int op%d(int value, const char* name);\n", i);
        header += wxString::Format("    static int op%d(double value);\n", i);
    }
    header += "};\n";
    implementation = "#include \"Registry.h\"\n\nstatic int warmUp()\n{\n    int sum = 0;\n";
    for (int i = 0; i < count; ++i)
        implementation += wxString::Format("    sum += Registry::op%d(1, \"a\");\n", i);
    implementation += "    return sum;\n}\n\n";
    for (int i = 0; i < count; ++i) {
        for (const char* parameters : {"int value, const char* name", "double value"}) {
            implementation += wxString::Format("int Registry::op%d(%s)\n{\n    int sum = 0;\n", i, parameters);
            for (int c = 1; c <= calls; ++c)
                implementation += wxString::Format("    sum += Registry::op%d(value + %d, \"b\");\n",
                                                   (i + c) % count, c);
            implementation += "    return sum;\n}\n\n";
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::atoi(argv[1]) : 150;
    const int calls = argc > 2 ? std::atoi(argv[2]) : 8;
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 3;
    wxString header;
    wxString implementation;
    MakeTexts(count, calls, header, implementation);

    double seconds = 0;
    int bodies = 0;
    for (int round = 0; round < rounds; ++round) {
        AX_CppScan headerScan;
        headerScan.SetText(header);
        headerScan.Reset();
        AX_CppParse headerParser(headerScan, wxEmptyString);
        if (!headerParser.Parse()) {
            std::fprintf(stderr, "the header did not parse\n");
            return 1;
        }
        std::vector<AN_Class*> list;
        for (const auto& record : headerParser.classes)
            list.push_back(record.get());
        AX_CppScan implementationScan;
        implementationScan.SetText(implementation);
        implementationScan.Reset();
        AX_CppParse implementationParser(implementationScan, wxEmptyString);
        const Clock::time_point start = Clock::now();
        implementationParser.ParseImplementation(list, true);
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        bodies = 0;
        for (const auto& record : headerParser.classes)
            for (const auto& method : record->operations)
                bodies += method->body.Contains("return sum;") ? 1 : 0;
    }
    std::printf("cppimpl: %d operations, %d calls per body, %zu characters: %.3f s per pass, %d bodies found\n",
                2 * count, calls, implementation.length(), seconds / rounds, bodies);
    return 0;
}
