// Importing a UML 1.4 document in XMI 1.2 through the XMI manager, against
// parsing the same bytes with the own XML layer and with libxml2. The import
// parses the document once, with libxml2 (the version is read off the root's
// start tag), so its ratio to the libxml2 parse is the reader's own cost. The document
// is generated in the shape other tools write (short ids, references as
// elements, tag definitions): packages of classes with attributes, operations
// and parameters, a tagged value per class, a generalization and an
// association to the class before, and a state machine per package with a top
// state, its substates and transitions between them. About 50,000 elements
// (xmi.id in the file); the uuid question is answered Yes, so every element
// gets a new uuid through the reader's map.
//
// Each step runs several times; the medians of the process's CPU time are
// printed, and the import time as a ratio to each parse.
//
// Usage: bench_xmi1 [--runs=N] [--packages=N] [--keep=PATH]
//   --packages: packages in the document (default 80, about 50,000 elements)
//   --keep:     also writes the generated document to PATH

#include "bench_measure.h"
#include "interchange/xmi1/AX_Xmi1Interchange.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "persistence/AX_XmiManager.h"
#include "persistence/AX_XmlParser.h"
#include "platform/TextFile.h"
#include "xmi_quiet_prompt.h"

#include <libxml/parser.h>

#include <wx/filename.h>
#include <wx/init.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

using bench::CpuMilliseconds;
using bench::Median;



// Answers the uuid question Yes, everything else as the quiet prompt does.
class NewUuidsPrompt : public QuietPrompt
{
public:
    // The question is recognised by its exact title, so this string must stay equal to the one the
    // import passes; otherwise the quiet prompt's answer applies.
    int MessageBox(const wxString& message, const wxString& title, long style) override
    {
        if (title == "Uuid length mismatch")
            return wxYES;
        return QuietPrompt::MessageBox(message, title, style);
    }
};

// Writes the document; ids are "b" and a running number.
class Generator
{
public:
    // Builds the whole text in m_out and hands it over. With 80 packages it holds 49,283 elements
    // with an id: 616 per package, plus the model, the data type and the tag definition.
    std::string Document(int packages)
    {
        m_out = "<?xml version = '1.0' encoding = 'UTF-8' ?>\n"
                "<XMI xmi.version = '1.2' xmlns:UML = 'org.omg.xmi.namespace.UML'>\n"
                "  <XMI.header><XMI.documentation><XMI.exporter>Bench</XMI.exporter>"
                "<XMI.exporterVersion>1.0</XMI.exporterVersion></XMI.documentation>"
                "<XMI.metamodel xmi.name = 'UML' xmi.version = '1.4'/></XMI.header>\n"
                "  <XMI.content>\n";
        // Ids that later elements refer to are fetched into locals first. The model, the data type
        // and the tag definition therefore get b1, b2 and b3, whatever the number of packages.
        const std::string model = NextId();
        m_out += "    <UML:Model xmi.id = '" + model + "' name = 'Bench'><UML:Namespace.ownedElement>\n";
        const std::string text = NextId();
        m_out += "      <UML:DataType xmi.id = '" + text + "' name = 'String'/>\n";
        const std::string reviewer = NextId();
        m_out += "      <UML:TagDefinition xmi.id = '" + reviewer + "' name = 'reviewer' tagType = 'String'/>\n";
        for (int p = 0; p < packages; ++p)
            Package(p, text, reviewer);
        m_out += "    </UML:Namespace.ownedElement></UML:Model>\n  </XMI.content>\n</XMI>\n";
        // m_out is a member, so a plain return would copy several megabytes; the move leaves it
        // without its text, which is fine for a generator used once.
        return std::move(m_out);
    }

private:
    // The counter runs through the whole document, so ids never repeat across packages. Where one
    // expression calls this several times, the language does not fix which call comes first: the
    // numbers may be swapped between elements, but they stay unique.
    std::string NextId()
    {
        std::string id(1, 'b');
        id += std::to_string(++m_id);
        return id;
    }

    // Appends one package of 25 classes and a state machine. Each class brings 16 ids: itself, 2
    // tagged values, 3 for each of 3 attributes and 2 for each of 2 operations. Each class after
    // the first adds 8 more for its generalization and association. With the package and the
    // machine's 23 that makes 400 + 192 + 1 + 23 = 616.
    void Package(int p, const std::string& text, const std::string& reviewer)
    {
        m_out += "      <UML:Package xmi.id = '" + NextId() + "' name = 'package" + std::to_string(p) +
                 "' isRoot = 'false' isLeaf = 'false' isAbstract = 'false'><UML:Namespace.ownedElement>\n";
        // Empty for the first class, which therefore gets no generalization or association. It is
        // local to the package, so these links never cross package borders.
        std::string previous;
        for (int c = 0; c < 25; ++c) {
            const std::string cls = NextId();
            m_out += "        <UML:Class xmi.id = '" + cls + "' name = 'Class" + std::to_string(p) + "_" +
                     std::to_string(c) + "' visibility = 'public' isAbstract = 'false' isActive = 'false'>\n";
            // The two tagged values use different notations, so the reader has to handle both: the
            // first refers to the shared tag definition and holds its value in an element, the
            // second carries tag and value as attributes.
            m_out += "          <UML:ModelElement.taggedValue><UML:TaggedValue xmi.id = '" + NextId() +
                     "'><UML:TaggedValue.dataValue>Ann</UML:TaggedValue.dataValue><UML:TaggedValue.type>"
                     "<UML:TagDefinition xmi.idref = '" + reviewer + "'/></UML:TaggedValue.type></UML:TaggedValue>"
                     "<UML:TaggedValue xmi.id = '" + NextId() + "' tag = 'shelf' value = 'B" + std::to_string(c) +
                     "'/></UML:ModelElement.taggedValue>\n          <UML:Classifier.feature>\n";
            for (int a = 0; a < 3; ++a) {
                m_out += "            <UML:Attribute xmi.id = '" + NextId() + "' name = 'attribute" + std::to_string(a) +
                         "' visibility = 'private' ownerScope = 'instance'><UML:StructuralFeature.multiplicity>"
                         "<UML:Multiplicity xmi.id = '" + NextId() + "'><UML:Multiplicity.range>"
                         "<UML:MultiplicityRange xmi.id = '" + NextId() + "' lower = '0' upper = '-1'/>"
                         "</UML:Multiplicity.range></UML:Multiplicity></UML:StructuralFeature.multiplicity>"
                         "<UML:StructuralFeature.type><UML:DataType xmi.idref = '" + text +
                         "'/></UML:StructuralFeature.type></UML:Attribute>\n";
            }
            for (int o = 0; o < 2; ++o) {
                m_out += "            <UML:Operation xmi.id = '" + NextId() + "' name = 'operation" + std::to_string(o) +
                         "' visibility = 'public' isQuery = 'false'><UML:BehavioralFeature.parameter>"
                         "<UML:Parameter xmi.id = '" + NextId() + "' name = 'arg' kind = 'in'><UML:Parameter.type>"
                         "<UML:DataType xmi.idref = '" + text + "'/></UML:Parameter.type></UML:Parameter>"
                         "</UML:BehavioralFeature.parameter></UML:Operation>\n";
            }
            m_out += "          </UML:Classifier.feature>\n        </UML:Class>\n";
            if (!previous.empty()) {
                // The newer class is the child and the one before it the parent, so the classes of
                // a package form one inheritance chain, 24 links deep. Both ids were already
                // written above, and the references point backwards.
                m_out += "        <UML:Generalization xmi.id = '" + NextId() + "'><UML:Generalization.child>"
                         "<UML:Class xmi.idref = '" + cls + "'/></UML:Generalization.child><UML:Generalization.parent>"
                         "<UML:Class xmi.idref = '" + previous + "'/></UML:Generalization.parent></UML:Generalization>\n";
                m_out += "        <UML:Association xmi.id = '" + NextId() + "' name = 'uses" + std::to_string(c) +
                         "'><UML:Association.connection>" + End(cls, "0", "1") + End(previous, "0", "-1") +
                         "</UML:Association.connection></UML:Association>\n";
            }
            previous = cls;
        }
        Machine();
        m_out += "      </UML:Namespace.ownedElement></UML:Package>\n";
    }

    // Returns the text instead of appending it, so that two ends can be nested inside one
    // association. Each call uses up three ids: the end, its multiplicity and the range. The
    // bounds are inserted as given.
    std::string End(const std::string& participant, const char* lower, const char* upper)
    {
        return "<UML:AssociationEnd xmi.id = '" + NextId() +
               "' isNavigable = 'true' aggregation = 'none'><UML:AssociationEnd.multiplicity><UML:Multiplicity xmi.id = '" +
               NextId() + "'><UML:Multiplicity.range><UML:MultiplicityRange xmi.id = '" + NextId() + "' lower = '" +
               lower + "' upper = '" + upper + "'/></UML:Multiplicity.range></UML:Multiplicity>"
               "</UML:AssociationEnd.multiplicity><UML:AssociationEnd.participant><UML:Class xmi.idref = '" +
               participant + "'/></UML:AssociationEnd.participant></UML:AssociationEnd>";
    }

    void Machine()
    {
        m_out += "        <UML:StateMachine xmi.id = '" + NextId() + "' name = 'life'><UML:StateMachine.top>"
                 "<UML:CompositeState xmi.id = '" + NextId() + "' name = 'top'><UML:CompositeState.subvertex>\n";
        // Holds the ids in chain order, with the initial pseudostate at index 0 and the five
        // simple states after it, so that neighbours can be joined by transitions below.
        std::vector<std::string> states;
        states.push_back(NextId());
        m_out += "          <UML:Pseudostate xmi.id = '" + states.back() + "' kind = 'initial'/>\n";
        for (int s = 0; s < 5; ++s) {
            states.push_back(NextId());
            m_out += "          <UML:SimpleState xmi.id = '" + states.back() + "' name = 'state" + std::to_string(s) + "'/>\n";
        }
        m_out += "        </UML:CompositeState.subvertex></UML:CompositeState></UML:StateMachine.top>"
                 "<UML:StateMachine.transitions>\n";
        // Joins each state to the next: six ids give five transitions, from the initial one to
        // state0 up to state3 to state4. Writing t + 1 < size() avoids subtracting from an
        // unsigned size.
        for (std::size_t t = 0; t + 1 < states.size(); ++t) {
            m_out += "          <UML:Transition xmi.id = '" + NextId() + "'><UML:Transition.guard><UML:Guard xmi.id = '" +
                     NextId() + "'><UML:Guard.expression><UML:BooleanExpression xmi.id = '" + NextId() +
                     "' body = 'ready'/></UML:Guard.expression></UML:Guard></UML:Transition.guard>"
                     "<UML:Transition.source><UML:SimpleState xmi.idref = '" + states[t] +
                     "'/></UML:Transition.source><UML:Transition.target><UML:SimpleState xmi.idref = '" +
                     states[t + 1] + "'/></UML:Transition.target></UML:Transition>\n";
        }
        m_out += "        </UML:StateMachine.transitions></UML:StateMachine>\n";
    }

    std::string m_out;
    long m_id = 0;
};

// Counts matches that do not overlap. The text must not be empty, because the search moves on by
// its length.
std::size_t CountOf(const std::string& bytes, const char* text)
{
    std::size_t count = 0;
    const std::size_t length = std::strlen(text);
    for (std::size_t at = bytes.find(text); at != std::string::npos; at = bytes.find(text, at + length))
        ++count;
    return count;
}

// The name includes the equals sign, as in "--runs=", so the number starts right behind the match.
// The first match wins. Values below 1 and text that is no number become 1, so there is at least
// one run to take a median of.
int IntOption(int argc, char** argv, const char* name, int fallback)
{
    const std::size_t length = std::strlen(name);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], name, length) == 0)
            return std::max(1, std::atoi(argv[i] + length));
    return fallback;
}

} // namespace

int main(int argc, char** argv)
{
    wxInitializer toolkit;
    NewUuidsPrompt prompt;
    SetPrompt(&prompt);
    // Set before the first import, since the loop below calls just the general manager and never
    // names the XMI 1 reader.
    SetXmi1Interchange(&AX_Xmi1Interchange::Instance());
    // Done up front so that libxml2's one-time setup does not land in the first timed parse.
    xmlInitParser();

    const int runs = IntOption(argc, argv, "--runs=", 5);
    const int packages = IntOption(argc, argv, "--packages=", 80);
    wxString keep;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--keep=", 7) == 0)
            keep = wxString::FromUTF8(argv[i] + 7);

    const std::string document = Generator().Document(packages);
    // The import takes a file name while both parsers work from memory, so the CPU time for
    // reading the file counts towards the import. An empty --keep= also ends up with a temporary
    // file.
    const wxString file = keep.empty() ? wxFileName::CreateTempFileName("bench_xmi1") : keep;
    if (!TextFile::WriteBytes(file, document)) {
        std::fprintf(stderr, "cannot write %s\n", static_cast<const char*>(file.utf8_str()));
        return 1;
    }

    std::vector<double> own;
    std::vector<double> libxml;
    std::vector<double> import;
    bool ok = true;
    // A failure in any step ends the loop after that run, and main then returns without printing
    // times.
    for (int run = 0; run < runs && ok; ++run) {
        double start = CpuMilliseconds();
        {
            // The inner block destroys the parser before the clock is read, so releasing its data
            // is timed, as xmlFreeDoc is for libxml2. The copy of the document made here is timed
            // too.
            AX_XmlParser parser{std::string(document)};
            ok = parser.Parse() != nullptr;
        }
        own.push_back(CpuMilliseconds() - start);

        start = CpuMilliseconds();
        xmlDocPtr parsed = xmlReadMemory(document.data(), static_cast<int>(document.size()), nullptr, nullptr,
                                         XML_PARSE_NONET);
        // A failed parse gives a null pointer, which clears ok; xmlFreeDoc accepts null, so no
        // branch is needed.
        ok = ok && parsed;
        xmlFreeDoc(parsed);
        libxml.push_back(CpuMilliseconds() - start);

        // Each run imports into a fresh model, so elements from an earlier run cannot slow it down
        // or clash with it.
        auto model = std::make_unique<MModel>();
        // The former current model is remembered here and put back at the end of the run.
        MModel* old = MModel::SetCurrent(model.get());
        model->InitNewModel();
        auto* target = new MPackage("Imported");
        model->GetRoot()->AddOwned(target, true);
        AX_XmiManager manager;
        // The clock starts after the model, its package and the manager are set up, so only
        // ImportXmi is measured.
        start = CpuMilliseconds();
        if (!manager.ImportXmi(model.get(), target, file)) {
            std::fprintf(stderr, "import failed:\n%s", static_cast<const char*>(manager.GetMessage().utf8_str()));
            ok = false;
        }
        import.push_back(CpuMilliseconds() - start);
        // Comes after the time was taken, so tearing down the model is not part of the import
        // figure. The model is destroyed while it is still the current one, and the former one is
        // restored afterwards.
        model.reset();
        MModel::SetCurrent(old);
    }
    // Runs before the check of ok, so the temporary file is removed after a failure as well; a
    // file asked for with --keep stays.
    if (keep.empty())
        wxRemoveFile(file);
    if (!ok)
        return 1;

    const double ownMs = Median(own);
    const double libxmlMs = Median(libxml);
    const double importMs = Median(import);
    // The pattern "xmi.id =" has a blank after the name and so does not match "xmi.idref =":
    // elements are counted, references are not.
    std::printf("document: %.1f MB, %zu elements with xmi.id, %d runs\n",
                static_cast<double>(document.size()) / (1024.0 * 1024.0), CountOf(document, "xmi.id ="), runs);
    std::printf("own XML layer parse   %9.1f ms\n", ownMs);
    std::printf("libxml2 parse         %9.1f ms\n", libxmlMs);
    std::printf("import                %9.1f ms\n", importMs);
    // A median of zero, possible when the document is too small for the clock, prints 0.00 instead
    // of dividing by it.
    std::printf("import / own parse    %9.2f x\n", ownMs > 0 ? importMs / ownMs : 0.0);
    std::printf("import / libxml2      %9.2f x\n", libxmlMs > 0 ? importMs / libxmlMs : 0.0);
    return 0;
}
