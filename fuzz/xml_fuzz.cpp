// Feeds arbitrary bytes to the own XML reader. A document it accepts is written
// with the own writer and read again: the second tree must equal the first,
// apart from the characters no XML file can carry, also while the root's
// children are given back one by one as they are compared.

#include "FuzzSupport.h"
#include "persistence/AX_XmlGenerator.h"
#include "persistence/AX_XmlParser.h"
#include "persistence/XmlText.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The program text of a value as it reads back after writing: characters that
// escaping drops are gone.
wxString Writable(std::string_view utf8)
{
    const wxString text = Utf8ToLatin1(utf8);
    wxString result;
    for (const wxUniChar c : text) {
        const auto value = static_cast<wxChar32>(c.GetValue());
        if ((value < 32 && value != 9 && value != 10 && value != 13) || value == 0xFFFE || value == 0xFFFF)
            continue;
        result += c;
    }
    return result;
}

// Names the writer puts out raw read back as the same token only when they hold
// no tag delimiter.
bool IsPlainName(std::string_view name)
{
    return !name.empty() && name.find_first_of(" \t\r\n<>/=") == std::string_view::npos;
}

bool AllNamesPlain(const AX_XmlNode& root)
{
    std::vector<const AX_XmlNode*> pending{&root};
    while (!pending.empty()) {
        const AX_XmlNode* node = pending.back();
        pending.pop_back();
        if (!IsPlainName(node->Name()))
            return false;
        for (std::size_t i = 0; i < node->GetAttributeCount(); ++i) {
            if (!IsPlainName(node->GetAttributeAt(i).name))
                return false;
        }
        for (const AX_XmlNode* child = node->GetFirstChild(); child; child = child->GetNext())
            pending.push_back(child);
    }
    return true;
}

bool IsAscii(std::string_view text)
{
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 128)
            return false;
    }
    return true;
}

bool NamesAreAscii(const AX_XmlNode& root)
{
    std::vector<const AX_XmlNode*> pending{&root};
    while (!pending.empty()) {
        const AX_XmlNode* node = pending.back();
        pending.pop_back();
        if (!IsAscii(node->Name()))
            return false;
        for (std::size_t i = 0; i < node->GetAttributeCount(); ++i) {
            if (!IsAscii(node->GetAttributeAt(i).name))
                return false;
        }
        for (const AX_XmlNode* child = node->GetFirstChild(); child; child = child->GetNext())
            pending.push_back(child);
    }
    return true;
}

void CheckSame(const AX_XmlNode& first, const AX_XmlNode& second)
{
    std::vector<std::pair<const AX_XmlNode*, const AX_XmlNode*>> pending{{&first, &second}};
    while (!pending.empty()) {
        const auto [a, b] = pending.back();
        pending.pop_back();
        Check(a->Name() == b->Name());
        Check(a->GetAttributeCount() == b->GetAttributeCount());
        for (std::size_t i = 0; i < a->GetAttributeCount(); ++i) {
            Check(a->GetAttributeAt(i).name == b->GetAttributeAt(i).name);
            Check(Writable(a->GetAttributeAt(i).value) == Utf8ToLatin1(b->GetAttributeAt(i).value));
        }
        Check(a->HasText() == b->HasText());
        if (a->GetFirstChild()) {
            // The writer puts its line breaks and indentation after the text
            // of an element with children; they read back as part of it.
            const wxString first = Writable(a->Text());
            const wxString second = Utf8ToLatin1(b->Text());
            Check(second.StartsWith(first));
            Check(second.Mid(first.length()).find_first_not_of(" \n") == wxString::npos);
        } else {
            Check(Writable(a->Text()) == Utf8ToLatin1(b->Text()));
        }
        const AX_XmlNode* ca = a->GetFirstChild();
        const AX_XmlNode* cb = b->GetFirstChild();
        for (; ca && cb; ca = ca->GetNext(), cb = cb->GetNext())
            pending.emplace_back(ca, cb);
        Check(!ca && !cb);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static FuzzPrompt prompt;
    static const bool installed = (SetPrompt(&prompt), true);
    (void)installed;

    AX_XmlParser parser(std::string(reinterpret_cast<const char*>(data), size));
    const auto document = parser.Parse();
    if (!document) {
        // Lines count from 1: at most one more than there are bytes.
        Check(parser.GetLine() <= size + 1);
        return 0;
    }
    std::ostringstream out;
    Check(WriteXmlDocument(*document, out));
    const std::string written = out.str();
    if (!document->GetRoot() || !AllNamesPlain(*document->GetRoot()))
        return 0;
    // Values are always written as 7-bit text; only names go out as they came.
    if (NamesAreAscii(*document->GetRoot())) {
        for (const char c : written)
            Check(static_cast<unsigned char>(c) < 128);
    }
    AX_XmlParser again(written);
    const auto second = again.Parse();
    Check(second != nullptr);
    CheckSame(*document->GetRoot(), *second->GetRoot());

    // Given back child by child, as a model file's reader does, the root and
    // the children not yet read stay the same.
    const AX_XmlNode* secondRoot = second->GetRoot();
    second->AllowRelease();
    const AX_XmlNode* a = document->GetRoot()->GetFirstChild();
    const AX_XmlNode* b = secondRoot->GetFirstChild();
    while (a && b) {
        CheckSame(*a, *b);
        const AX_XmlNode* next = b->GetNext();
        if (next) {
            second->ReleaseChildrenBefore(secondRoot, next);
            Check(secondRoot->GetFirstChild() == next);
        }
        a = a->GetNext();
        b = next;
    }
    Check(!a && !b);
    Check(secondRoot->GetAttributeCount() == document->GetRoot()->GetAttributeCount());
    for (std::size_t i = 0; i < secondRoot->GetAttributeCount(); ++i)
        Check(secondRoot->GetAttributeAt(i).name == document->GetRoot()->GetAttributeAt(i).name);
    return 0;
}
