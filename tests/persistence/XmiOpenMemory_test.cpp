// An open of a model file gives back the text and the tree of each of the
// model's top-level packages once it is read. A model whose later parts refer
// to earlier ones (types, generalizations, metaElement records, stereotypes,
// diagram records in the extension showing elements of the first package)
// must open as whole as before and save again to the same bytes; the address
// checker of the test build reports any read of what was given back.

#include "XmiDiagramTestSupport.h"

#include "model/MDiagramKind.h"
#include "model/MGeneralization.h"
#include "persistence/AX_PITask.h"
#include "persistence/AX_XmiParserUML21.h"
#include "persistence/AX_XmlParser.h"
#include "platform/FileIo.h"
#include "platform/LargePages.h"
#include "support/FakePrompt.h"

#include <fcntl.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace xmitest;

constexpr int kPackages = 24;

// Packages of classes whose attributes are typed by classes of the first
// package and which specialise a class of the package before; a diagram of the
// last package shows classes of the first one.
void BuildLayered(TestModel& model, int perPackage)
{
    model.NameRoot("Layered");
    MPackage* root = model.Root();
    root->NewStereotype("persistent", MKind::Class, wxString(), true);
    std::vector<MClass*> first;
    std::vector<MClass*> previous;
    MPackage* package = nullptr;
    for (int p = 0; p < kPackages; ++p) {
        package = Add(root, new MPackage(wxString::Format("P%d", p)));
        package->SetDocumentation(wxString::Format("Package %d", p));
        std::vector<MClass*> classes;
        for (int c = 0; c < perPackage; ++c) {
            auto* cls = Add(package, new MClass(MKind::Class, wxString::Format("C%d_%d", p, c)));
            if (c % 3 == 0)
                cls->SetStereotype("persistent");
            if (c % 4 == 0)
                cls->SetDocumentation(wxString::Format("Class %d of package %d", c, p));
            for (int a = 0; a < 3; ++a) {
                MAttribute* attribute = AddAttribute(cls, wxString::Format("a%d", a));
                attribute->m_typeText = "int";
                if (!first.empty())
                    attribute->SetTypeUuid(first[static_cast<std::size_t>((c + a) % perPackage)]->m_uuid, true);
            }
            MOperation* operation = AddOperation(cls, "run");
            operation->m_typeText = "void";
            if (!previous.empty()) {
                auto* generalization = new MGeneralization(MKind::Generalization, wxString());
                generalization->m_sourceUuid = cls->m_uuid;
                generalization->m_targetUuid = previous[static_cast<std::size_t>(c)]->m_uuid;
                Add(cls, generalization);
            }
            classes.push_back(cls);
        }
        if (first.empty())
            first = classes;
        previous = classes;
    }
    MDiagram* diagram = AddDiagram(package, DiagramKind::Class, "first classes", MElement::MakeUuid());
    for (int c = 0; c < 5; ++c)
        AddNodeRecord(diagram, MElement::MakeUuid(), "AX_ClassShape", first[static_cast<std::size_t>(c)]->m_uuid,
                      wxString::Format("x=%d;y=10;width=120;height=80", 150 * c), 4);
}

struct MemoryCase
{
    const char* name;
    // Classes per package: a file of a few hundred kilobytes, or one of
    // several huge pages whose text and tree go back in whole pieces, which
    // the model read from them takes up.
    int classes;
    // Memory given back by the end of the read, at least, against the file's
    // size: in a small file the metaElement records the elements took go
    // back with the packages.
    double givenBack;
};

void PrintTo(const MemoryCase& c, std::ostream* os) { *os << c.name; }

class XmiOpenMemory : public ::testing::TestWithParam<MemoryCase>
{
protected:
    void SetUp() override
    {
        kvtest::UseCountingUuids();
        kvtest::UseFixedClock(FixedTime());
        m_path = m_dir.File("layered.xkvd");
        TestModel original;
        BuildLayered(original, GetParam().classes);
        AX_XmiManager manager;
        ASSERT_TRUE(manager.SaveModel(&original.Model(), original.Root(), m_path, false, false))
            << manager.GetMessage();
        original->CloseFiles();
        original.Root()->m_lockHandle = -1;
        m_bytes = Bytes(m_path);
        if (GetParam().classes > 100) {
            ASSERT_GT(m_bytes.size(), 3 * LargePages::kHugePage);
        }
    }

    kvtest::TempDir m_dir;
    wxString m_path;
    std::string m_bytes;
};

TEST_P(XmiOpenMemory, OpenedModelIsWholeAndSavesTheSameBytes)
{
    TestModel reopened;
    AX_XmiManager manager;
    ASSERT_TRUE(manager.LoadModel(&reopened.Model(), reopened.Root(), m_path, false)) << manager.GetMessage();
    EXPECT_TRUE(kvtest::ThePrompt().Shown().empty());

    const auto* last = static_cast<MClass*>(reopened->FindElementByName(wxString::Format("C%d_1", kPackages - 1)));
    ASSERT_TRUE(last);
    EXPECT_EQ(last->m_stereotype.ToString(), wxString());
    const auto* persistent = static_cast<MClass*>(reopened->FindElementByName(wxString::Format("C%d_0", kPackages - 1)));
    ASSERT_TRUE(persistent);
    EXPECT_EQ(persistent->m_stereotype.ToString(), "persistent");
    const auto* documented = reopened->FindElementByName("C0_4");
    ASSERT_TRUE(documented);
    EXPECT_EQ(documented->m_documentation.ToString(), "Class 4 of package 0");
    // The diagram record of the last package shows classes of the first.
    const auto* lastPackage = static_cast<MPackage*>(reopened->FindElementByName(wxString::Format("P%d", kPackages - 1)));
    ASSERT_TRUE(lastPackage);
    ASSERT_EQ(lastPackage->m_diagrams.size(), 1u);
    const auto* diagram = static_cast<const MDiagram*>(*lastPackage->m_diagrams.begin());
    ASSERT_EQ(diagram->m_items.size(), 5u);

    // Saved again into its held file, the model gives the same bytes.
    reopened->GetProperties().modelName = "Layered";
    ASSERT_TRUE(manager.SaveModel(&reopened.Model(), reopened.Root(), m_path, false, false)) << manager.GetMessage();
    EXPECT_TRUE(Bytes(m_path) == m_bytes);
}

// The reader over a document that allows it: most of the file's text and tree
// is given back by the end of the read, and the model read is the same as
// from a document that keeps everything.
TEST_P(XmiOpenMemory, ReadGivesBackMostOfTheDocument)
{
    std::vector<std::string> dumps;
    for (const bool release : {false, true}) {
        FileIo::Descriptor fd(FileIo::Open(m_path, O_RDONLY));
        FileIo::PagedText text;
        ASSERT_TRUE(FileIo::ReadWhole(fd.Get(), text));
        AX_XmlParser parser(std::move(text));
        std::unique_ptr<AX_XmlDocument> document = parser.Parse();
        ASSERT_TRUE(document) << parser.GetErrorText();
        if (release)
            document->AllowRelease();
        const std::size_t before = document->GetMemoryUsed();

        TestModel model;
        AX_PITask task;
        task.model = &model.Model();
        task.package = model.Root();
        task.document = document.get();
        task.file = m_path;
        task.version = "2.1";
        AX_XmiParserUML21 reader(&task);
        {
            AutoUuidOff noUuids;
            ASSERT_TRUE(reader.ReadDocument(document->GetRoot())) << task.errorText << task.traceText;
        }
        const std::size_t after = document->GetMemoryUsed();
        if (release)
            EXPECT_GT(static_cast<double>(before - after), GetParam().givenBack * static_cast<double>(m_bytes.size()))
                << before << " " << after;
        else
            EXPECT_EQ(after, before);
        std::string dump;
        for (const char* map : {"class", "line", "dtype", "stype", "elements"})
            dump += std::string(model->DumpMap(map).utf8_str());
        dumps.push_back(dump);
    }
    EXPECT_EQ(dumps[0], dumps[1]);
}

// The metaElement records of the file, each with the line break before it,
// and the text around them.
struct RecordSplit
{
    std::string head;
    std::vector<std::string> records;
    std::string tail;
};

RecordSplit SplitRecords(const std::string& bytes)
{
    RecordSplit split;
    const std::size_t open = bytes.find("<profileContainer>");
    const std::size_t close = bytes.find("</profileContainer>");
    EXPECT_NE(open, std::string::npos);
    EXPECT_NE(close, std::string::npos);
    if (open == std::string::npos || close == std::string::npos)
        return split;
    std::size_t at = bytes.find("<metaElement", open);
    // The line break and indentation before the first record.
    std::size_t start = bytes.rfind('\n', at);
    split.head = bytes.substr(0, start);
    while (at != std::string::npos && at < close) {
        const std::size_t tagEnd = bytes.find('>', at);
        const std::size_t end =
            bytes[tagEnd - 1] == '/' ? tagEnd + 1 : bytes.find("</metaElement>", at) + std::strlen("</metaElement>");
        split.records.push_back(bytes.substr(start, end - start));
        at = bytes.find("<metaElement", end);
        start = end;
    }
    split.tail = bytes.substr(start);
    return split;
}

std::string Join(const RecordSplit& split)
{
    std::string bytes = split.head;
    for (const std::string& record : split.records)
        bytes += record;
    return bytes + split.tail;
}

// Files whose records do not follow their elements one for one: the read
// gives back only what no element asks for any more, so the model opened is
// the same and saves again to the bytes of the file as this program writes it.
TEST_P(XmiOpenMemory, RecordsOutOfStepWithTheElementsGiveTheSameModel)
{
    const RecordSplit split = SplitRecords(m_bytes);
    ASSERT_GT(split.records.size(), 100u);
    std::vector<std::pair<const char*, RecordSplit>> variants;
    {
        RecordSplit reversed = split;
        std::reverse(reversed.records.begin(), reversed.records.end());
        variants.emplace_back("reversed", reversed);
    }
    {
        // A record of no element holds back all that follow it.
        RecordSplit orphan = split;
        orphan.records.insert(orphan.records.begin() + 3,
                              "\r\n   <metaElement xmi:idref=\"kv:00000000-0000-4000-8000-0000000fffff\" kstereo=\"x\"/>");
        variants.emplace_back("a record of no element", orphan);
    }
    {
        // A record filed twice: the later one stands.
        RecordSplit repeated = split;
        repeated.records.push_back(split.records[10]);
        variants.emplace_back("a record repeated at the end", repeated);
    }
    {
        // Records of the second half first.
        RecordSplit halves = split;
        std::rotate(halves.records.begin(), halves.records.begin() + halves.records.size() / 2, halves.records.end());
        variants.emplace_back("halves swapped", halves);
    }
    for (const auto& [name, variant] : variants) {
        const std::string bytes = Join(variant);
        ASSERT_NE(bytes, m_bytes) << name;
        ASSERT_TRUE(FileIo::WriteFile(m_path, bytes, 0644, false)) << name;
        TestModel reopened;
        AX_XmiManager manager;
        ASSERT_TRUE(manager.LoadModel(&reopened.Model(), reopened.Root(), m_path, false)) << name << manager.GetMessage();
        reopened->GetProperties().modelName = "Layered";
        ASSERT_TRUE(manager.SaveModel(&reopened.Model(), reopened.Root(), m_path, false, false))
            << name << manager.GetMessage();
        EXPECT_TRUE(Bytes(m_path) == m_bytes) << name;
        reopened->CloseFiles();
        reopened.Root()->m_lockHandle = -1;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, XmiOpenMemory,
                         ::testing::Values(MemoryCase{"Small", 30, 1.0}, MemoryCase{"InPieces", 250, 0.5}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
