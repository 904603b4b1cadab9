// Feeds arbitrary text to the VB.Net parser. Besides crashes, hangs and deep
// recursion it checks what the front end relies on: a failed parse leaves an
// internal code of its own (never the scanner's initial 1) and an error line
// inside the text.

#include "reverse/AX_VBParse.h"
#include "reverse/AX_VBScan.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const wxString source(reinterpret_cast<const char*>(data), wxConvISO8859_1, size);
    AX_VBScan scan;
    scan.SetText(source);
    scan.Reset();
    AX_VBParse parser(&scan, "fuzz.vb");
    if (!parser.Parse()) {
        const int lines = static_cast<int>(source.Freq('\n')) + 1;
        if (scan.internalCode == 1 || scan.ErrorLine() < 1 || scan.ErrorLine() > lines)
            abort();
    }
    return 0;
}
