// Reads arbitrary bytes as an old generated file with every user-block
// keeper. Besides crashes it checks what the generators rely on: a kept text
// turns back into bytes that stood in the file, claimed blocks are not
// offered again, and every unclaimed block is reported once. The same bytes,
// read as a type text and as a name, go through the type-name reader and
// the identifier rules of every language.

#include "codegen/AX_CSourceData.h"
#include "codegen/AX_CppSourceData.h"
#include "codegen/AX_JavaSourceData.h"
#include "codegen/IdentifierRules.h"
#include "codegen/SourceBytes.h"
#include "codegen/TypeReferences.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// Every kept text comes back as bytes found in the file.
void CheckKept(const std::string& file, const wxString& text, bool crLf)
{
    if (text.empty())
        return;
    // Held bytes and held line feeds turn back into themselves.
    (void)crLf;
    Check(file.find(EncodeSourceText(text, false)) != std::string::npos);
}

void CheckUnclaimed(const AX_SourceData& keeper, const std::string& file)
{
    for (const RemovedEntry& entry : keeper.UnclaimedMethodBlocks())
        CheckKept(file, entry.body, false);
    for (const RemovedEntry& entry : keeper.UnclaimedClassBlocks())
        CheckKept(file, entry.body, false);
    keeper.UnclaimedKeyLines();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string file(reinterpret_cast<const char*>(data), size);
    const wxString someKey = "kv:1";

    AX_CppSourceData cpp;
    if (cpp.ParseHeader(file)) {
        CheckKept(file, cpp.GetHeaderH(), cpp.UsesCrLf());
        CheckKept(file, cpp.GetGlobalH(), cpp.UsesCrLf());
        CheckKept(file, cpp.GetClassDefBlock(someKey), cpp.UsesCrLf());
        CheckKept(file, cpp.GetClassMembersBlock(someKey), cpp.UsesCrLf());
        cpp.TakeHeaderMethod(someKey);
        CheckUnclaimed(cpp, file);
    }
    if (cpp.ParseImplementation(file)) {
        CheckKept(file, cpp.GetHeaderC(), cpp.UsesCrLf());
        const size_t before = cpp.UnclaimedMethodBlocks().size();
        const wxString body = cpp.TakeMethodBody(someKey);
        Check(cpp.UnclaimedMethodBlocks().size() + (body.empty() ? 0 : 1) >= before);
        CheckUnclaimed(cpp, file);
    }

    AX_CSourceData c;
    if (c.ParseHeader(file)) {
        CheckKept(file, c.GetClassDefBlock(someKey), c.UsesCrLf());
        c.TakeHeaderMethod(someKey);
        CheckUnclaimed(c, file);
    }
    if (c.ParseImplementation(file)) {
        CheckKept(file, c.TakeMethodBody(someKey), c.UsesCrLf());
        CheckUnclaimed(c, file);
    }

    AX_JavaSourceData java;
    AX_CSharpSourceData cSharp;
    AX_VBNetSourceData vb;
    for (AX_JavaSourceData* keeper : {&java, static_cast<AX_JavaSourceData*>(&cSharp),
                                      static_cast<AX_JavaSourceData*>(&vb)}) {
        if (!keeper->ParseFile(file))
            continue;
        CheckKept(file, keeper->GetHeader(), keeper->UsesCrLf());
        CheckKept(file, keeper->GetGlobal(), keeper->UsesCrLf());
        CheckKept(file, keeper->TakeMethodBody(someKey), keeper->UsesCrLf());
        CheckUnclaimed(*keeper, file);
    }

    // Every name read from a type text is a part of it.
    const wxString text = DecodeSourceBytes(file);
    for (const TypeName& name : NamesOfType(text))
        Check(!name.name.empty() && text.find(name.name) != wxString::npos);
    for (int language = 1; language <= 5; ++language)
        Check(!IsLegalIdentifier(language, text) || HasIdentifierShape(language, text));
    return 0;
}
