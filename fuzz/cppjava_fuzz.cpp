// Feeds arbitrary bytes to the C++ and Java parsers. The first byte picks the
// parser; the rest is the source text. The C++ records are then searched for
// their definitions in the same text, as the implementation pass does with a
// header's records. Besides crashes and hangs it checks what the front ends
// rely on: a failed parse leaves an internal code of its own (never the
// initial 1) and an error line inside the text.

#include "reverse/AX_CppParse.h"
#include "reverse/AX_CppScan.h"
#include "reverse/AX_JavaParse.h"
#include "reverse/AX_JavaScan.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

void CheckFailure(const AX_LexScan& scan)
{
    if (scan.internalCode == 1)
        std::abort();
    const int line = scan.ErrorLine();
    if (line < 1 || line > scan.LineAt(scan.length))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 20000)
        return 0;
    const bool java = (data[0] & 1) != 0;
    const wxString source = wxString::From8BitData(reinterpret_cast<const char*>(data + 1), size - 1);
    if (java) {
        AX_JavaScan scan;
        scan.SetText(source);
        scan.Reset();
        AX_JavaParse parser(scan, wxEmptyString);
        if (!parser.Parse())
            CheckFailure(scan);
        return 0;
    }
    AX_CppScan scan;
    scan.SetText(source);
    scan.Reset();
    AX_CppParse parser(scan, wxEmptyString);
    if (!parser.Parse())
        CheckFailure(scan);
    std::vector<AN_Class*> list;
    for (const auto& record : parser.classes)
        list.push_back(record.get());
    AX_CppScan implScan;
    implScan.SetText(source);
    implScan.Reset();
    AX_CppParse implParser(implScan, wxEmptyString);
    implParser.ParseImplementation(list, true);
    return 0;
}
