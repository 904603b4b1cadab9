// Feeds arbitrary bytes through the petal tokenizer and reader, with a builder
// that makes stand-in elements, maps every "quid" and "quidu" through the uuid
// remapping against a fixed set of taken uuids, and reads a small unit text when
// a package names a unit file. The uuid question is answered Yes by a prompt
// that never waits. Besides crashes it checks what callers rely on: the token
// stream ends within one token per byte, every element made is finished or
// discarded exactly once, the owner stack is empty afterwards, the log grows no
// further once capped, and every mapped identifier is a uuid of the model's
// length.

#include "FuzzSupport.h"
#include "interchange/AX_PetalReader.h"
#include "interchange/AX_PetalTokenizer.h"
#include "interchange/AX_UuidRemap.h"
#include "interchange/IPetalBuilder.h"

#include <wx/init.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <set>
#include <string>

namespace {

const std::set<wxString> kTakenUuids = {"3A0B1C2D0011", "4B0000000014",
                                        "kv:00000000-0000-0000-0000-000000000001"};

class FuzzBuilder : public IPetalBuilder
{
public:
    FuzzBuilder()
        : m_reader(*this), m_remap([](const wxString& uuid) { return kTakenUuids.count(uuid) > 0; })
    {
    }

    AX_PetalReader& Reader() { return m_reader; }
    MElement* Target() { return reinterpret_cast<MElement*>(&m_target); }

    void CheckEveryElementEnded() const
    {
        for (int ends : m_ends)
            Check(ends == 1);
    }

    bool HasModel() const override { return true; }

    PetalStart StartObject(const wxString& classWord, const wxString& name) override
    {
        if (classWord.empty() || classWord[0] == 'A' || classWord.EndsWith("Label"))
            return {};
        PetalMade kind = PetalMade::Element;
        if (classWord.EndsWith("Diagram"))
            kind = PetalMade::Diagram;
        else if (classWord.EndsWith("View"))
            kind = classWord.StartsWith("Class") || classWord.StartsWith("Note") ? PetalMade::NodeRecord
                                                                                 : PetalMade::LineRecord;
        else if (classWord == "Mechanism")
            kind = PetalMade::Collaboration;
        m_unitNamed = false;
        return PetalStart{Make(), kind};
    }

    void StartDiagram(MElement*) override {}

    bool SetProperty(const wxString& name, const wxString& value) override
    {
        if (name == "quid" || name == "quidu") {
            Check(m_remap.Map(value).length() == AX_UuidRemap::kUuidLength);
            if (name == "quid")
                m_reader.SetLastQuid(value);
        }
        if (name == "file_name")
            m_unitNamed = true;
        if (value.StartsWith("@"))
            m_reader.FindReference(value);
        return name != "fail";
    }

    bool SetPointProperty(const wxString&, int, int) override { return true; }

    bool FinishObject(MElement* element) override
    {
        Check(m_reader.PeekOwner(0) == element);
        End(element);
        if (m_unitNamed && m_unitDepth == 0) {
            m_unitNamed = false;
            ++m_unitDepth;
            const bool ok = m_reader.ReadDocument(
                "(object Petal charSet 134)\n(object ClassView \"\xd6\xd0\" @1 quid \"u1\"\n|a\n|b\n)", element);
            --m_unitDepth;
            return ok;
        }
        m_reader.ClearPoints();
        return true;
    }

    void DiscardObject(MElement* element) override { End(element); }

private:
    MElement* Make()
    {
        m_ends.push_back(0);
        return reinterpret_cast<MElement*>(&m_ends.back());
    }
    void End(MElement* element) { ++*reinterpret_cast<int*>(element); }

    AX_PetalReader m_reader;
    AX_UuidRemap m_remap;
    std::deque<int> m_ends;  // how often each element was finished or discarded
    int m_target = 0;
    bool m_unitNamed = false;
    int m_unitDepth = 0;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static wxInitializer toolkit;
    // Yes to the uuid question, and to every other message box.
    static FuzzPrompt prompt([](const wxString&) { return wxYES; });
    SetPrompt(&prompt);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);

    AX_PetalTokenizer tokens;
    tokens.SetText(text);
    size_t count = 0;
    while (!tokens.Next().Is(PetalToken::Kind::End))
        Check(++count <= size);

    FuzzBuilder builder;
    MElement* target = builder.Target();
    builder.Reader().ReadDocument(text, target);
    Check(builder.Reader().OwnerCount() == 0);
    builder.CheckEveryElementEnded();

    const wxString log = builder.Reader().Log();
    if (log.length() > AX_PetalReader::kLogLimit) {
        Check(log.EndsWith("\n..."));
        builder.Reader().AddLogLine("more", true);
        Check(builder.Reader().Log() == log);
    }
    return 0;
}
