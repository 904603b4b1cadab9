// Importing a Rose petal model through the Rose import, against reading the
// same bytes with the petal tokenizer alone (every token, its text decoded).
// The model is built in memory and written by the Rose export, so the file
// has the shape of the other tool's files: packages of classes with
// attributes, operations and parameters, generalizations and associations,
// a class diagram per package with its class, association and inheritance
// views, a mechanism with objects and messages and its interaction diagram,
// and a state machine with states, transitions and a state diagram. The
// uuid question is answered Yes, so every quid gets a new uuid.
//
// Each step runs several times; the medians of the process's CPU time are
// printed, and the import time as a ratio to the tokenizer's read.
//
// Usage: bench_rose [--runs=N] [--packages=N] [--keep=PATH] [--file=PATH]
//   --packages: packages in the model (default 100, about 50,000 elements
//               and views)
//   --keep:     also writes the generated file to PATH
//   --file:     reads this .mdl file instead of generating one (its units
//               are not read)

#include "bench_measure.h"
#include "interchange/AX_PetalTokenizer.h"
#include "interchange/rose/AX_RoseExport.h"
#include "interchange/rose/AX_RoseImport.h"
#include "model/MAssociation.h"
#include "model/MAttribute.h"
#include "model/MClass.h"
#include "model/MCollaboration.h"
#include "model/MDiagram.h"
#include "model/MDiagramElement.h"
#include "model/MDiagramKind.h"
#include "model/MDiagramLine.h"
#include "model/MGeneralization.h"
#include "model/MMessage.h"
#include "model/MModel.h"
#include "model/MObject.h"
#include "model/MOperation.h"
#include "model/MPackage.h"
#include "model/MParameter.h"
#include "model/MState.h"
#include "model/MStateMachine.h"
#include "model/MTransition.h"
#include "platform/Prompt.h"
#include "platform/TextFile.h"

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



// The name includes its equals sign, and the number is read from right behind it. The first
// matching argument wins. The fallback serves only when the option is absent: "--runs=0" or
// "--runs=abc" reads as 0 and is raised to 1, so the run loop is entered at least once.
int IntOption(int argc, char** argv, const char* name, int fallback)
{
    const std::size_t length = std::strlen(name);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], name, length) == 0)
            return std::max(1, std::atoi(argv[i] + length));
    return fallback;
}

// Shows nothing; the uuid question is answered Yes, every other question No.
class BenchPrompt : public IPrompt
{
public:
    int MessageBox(const wxString&, const wxString& title, long style) override
    {
        // The question is known by its exact title. Under another title it would fall through to
        // the No below, and the import would no longer give the quids new uuids.
        if (title == "Non-standard uuid found")
            return wxYES;
        return (style & wxYES_NO) ? wxNO : wxOK;
    }
    wxString FileSelector(const wxString&, const wxString&, const wxString&, const wxString&, long) override
    {
        // An empty name is what a cancelled file dialog returns in wxWidgets; the -1 of
        // GetSingleChoice is likewise a cancelled choice.
        return wxString();
    }
    wxString DirSelector(const wxString&, const wxString&) override { return wxString(); }
    bool GetText(const wxString&, const wxString&, const wxString&, wxString&) override { return false; }
    int GetSingleChoice(const wxString&, const wxString&, const std::vector<wxString>&, int) override
    {
        return -1;
    }
    void SetStatusText(const wxString&, int) override {}
    void Yield() override {}
    void BeginBusy() override {}
    void EndBusy() override {}
};

// Returns the element with its own type, so that a caller can create, add and keep it in one
// statement.
template <typename T>
T* Add(MContainer* owner, T* element)
{
    owner->AddOwned(element, true);
    return element;
}

// Adds a shape record to the diagram. The record names its element by uuid and holds no pointer to
// it, and it carries a copy of the name as it is now, so the element must be named before this
// call.
void Node(MDiagram* diagram, const MElement* element, const char* shape, int x, int y, int w, int h)
{
    auto record = std::make_unique<MDiagramElement>(wxString());
    record->m_elementUuid = element->GetUuid();
    record->m_shapeClass = shape;
    record->m_geometry = wxString::Format("x=%d;y=%d;width=%d;height=%d", x, y, w, h);
    record->SetTag("name", element->GetName());
    // Taken before the record is appended, so the orders run from 1 without gaps: the first record
    // gets 1, the next 2. Nodes and lines share this numbering.
    record->m_order = static_cast<int>(diagram->m_items.size()) + 1;
    diagram->m_items.push_back(std::move(record));
}

// Adds a line record with three control points, the middle one bent 20 off the straight line, and
// its own position at the midpoint. From (100,100) to (300,100) the position is (200,100) and the
// points are (100,100), (200,120) and (300,100).
void Line(MDiagram* diagram, const MElement* element, const char* shape, int lineKind, int x0, int y0, int x1,
          int y1)
{
    auto record = std::make_unique<MDiagramLine>(wxString());
    record->m_elementUuid = element->GetUuid();
    record->m_shapeClass = shape;
    record->m_lineKind = static_cast<unsigned char>(lineKind);
    record->m_geometry = wxString::Format("x=%d;y=%d", (x0 + x1) / 2, (y0 + y1) / 2);
    record->SetTag("controlpoints", wxString::Format("p0=(%d.00,%d.00);p1=(%d.00,%d.00);p2=(%d.00,%d.00)", x0, y0,
                                                     (x0 + x1) / 2, (y0 + y1) / 2 + 20, x1, y1));
    record->m_order = static_cast<int>(diagram->m_items.size()) + 1;
    diagram->m_items.push_back(std::move(record));
}

// Sets both end uuids before the owner receives the relationship, so it is never added half
// connected. Only uuids are stored here; GeneratedFile calls ConnectAllRelationships once
// everything is built.
template <typename T>
T* Relate(MContainer* owner, T* relationship, const MElement* source, const MElement* target)
{
    relationship->m_sourceUuid = source->GetUuid();
    relationship->m_targetUuid = target->GetUuid();
    return Add(owner, relationship);
}

// Builds one package with its class, sequence and state diagrams. Its relationships and objects
// refer only to classes and elements of the same package, so the model grows evenly with the
// number of packages. The classes come first because the objects of the scenario need them.
void BuildPackage(MPackage* design, int number)
{
    auto* package = Add(design, new MPackage(wxString::Format("Package%d", number)));
    package->SetDocumentation("Classes of one part of the system.\nSecond line of the text.");
    auto* diagram = Add(package, new MDiagram(DiagramKind::Class, "Classes"));
    std::vector<MClass*> classes;
    for (int c = 0; c < 10; ++c) {
        auto* cls = Add(package, new MClass(MKind::Class, wxString::Format("Class%d_%d", number, c)));
        cls->SetDocumentation("A class of the generated model.");
        for (int a = 0; a < 4; ++a) {
            auto* attribute = new MAttribute(wxString::Format("attribute%d", a));
            attribute->m_typeText = "int";
            attribute->m_valueText = "0";
            cls->AddAttribute(attribute, true);
        }
        for (int o = 0; o < 3; ++o) {
            auto* operation = new MOperation(wxString::Format("operation%d", o));
            operation->m_typeText = "bool";
            for (int p = 0; p < 2; ++p) {
                auto* parameter = new MParameter(wxString::Format("p%d", p));
                parameter->m_typeText = "double";
                operation->AddParameter(parameter);
            }
            cls->AddOperation(operation, true);
        }
        // Five classes to a row: class 7 stands at x = 100 + 200 * 2 = 500 and y = 100 + 200 * 1 =
        // 300.
        Node(diagram, cls, "AX_ClassShape", 100 + 200 * (c % 5), 100 + 200 * (c / 5), 120, 80);
        // The first class has no predecessor, so ten classes give nine generalizations and nine
        // associations. Each class inherits from the one before it, which makes one chain from
        // Class_9 down to Class_0 of the package.
        if (!classes.empty()) {
            const MClass* previous = classes.back();
            auto* generalization = Relate(package, new MGeneralization(MKind::Generalization, ""), cls, previous);
            auto* association = new MAssociation(MKind::Association, wxString::Format("has%d", c));
            // The ends are parts of the association itself and are not added to an owner with Add,
            // so each is given its uuid here.
            association->m_end1.NewUuid();
            association->m_end2.NewUuid();
            association->m_end1.m_typeUuid = cls->GetUuid();
            association->m_end1.SetName("owner", true);
            association->m_end2.m_typeUuid = previous->GetUuid();
            association->m_end2.SetName("parts", true);
            association->m_end2.m_multiplicity = "0..*";
            Add(package, association);
            Line(diagram, generalization, "AX_GeneralizationShape", 6, 100, 100, 300, 100);
            Line(diagram, association, "AX_AssociationShape", 3, 100, 120, 300, 120);
        }
        classes.push_back(cls);
    }

    auto* collaboration = Add(package, new MCollaboration("Scenario"));
    auto* sequence = Add(collaboration, new MDiagram(DiagramKind::Sequence, "Scenario"));
    std::vector<MObject*> objects;
    for (int o = 0; o < 4; ++o) {
        auto* object = Add(collaboration, new MObject(wxString::Format("o%d", o)));
        // The four objects stand for the first four classes; the object count must not exceed the
        // ten classes made above.
        object->m_classUuid = classes[static_cast<size_t>(o)]->GetUuid();
        Node(sequence, object, "AX_ObjectShape", 100 + 150 * o, 40, 80, 400);
        objects.push_back(object);
    }
    // The messages go round the four objects: 0 to 1, 1 to 2, 2 to 3, 3 to 0, then 0 to 1 and 1 to
    // 2 again. Each is drawn 30 further down, from y = 120 to y = 270.
    for (int m = 0; m < 6; ++m) {
        const MObject* from = objects[static_cast<size_t>(m % 4)];
        const MObject* to = objects[static_cast<size_t>((m + 1) % 4)];
        auto* message = Relate(collaboration, new MMessage(MKind::Message, wxString::Format("call%d", m)), from, to);
        Line(sequence, message, "AX_MessageShape", 8, 100, 120 + 30 * m, 250, 120 + 30 * m);
    }

    auto* machine = Add(package, new MStateMachine("Life"));
    auto* states = Add(machine, new MDiagram(DiagramKind::StateMachine, "Life"));
    std::vector<MState*> vertices;
    for (int s = 0; s < 5; ++s) {
        auto* state = Add(machine, new MState(wxString::Format("State%d", s)));
        Node(states, state, "AX_StateShape", 100 + 150 * s, 100, 100, 60);
        vertices.push_back(state);
    }
    // Starts at 1 because each transition leads from the state before: event1 goes from State0 to
    // State1, and five states give four transitions.
    for (int t = 1; t < 5; ++t) {
        auto* transition = new MTransition();
        transition->SetName(wxString::Format("event%d", t), true);
        transition->m_guard = "ready";
        Relate(machine, transition, vertices[static_cast<size_t>(t - 1)], vertices[static_cast<size_t>(t)]);
        Line(states, transition, "AX_TransitionShape", 13, 100, 100, 250, 100);
    }
}

// The petal text of a generated model, as the Rose export writes it.
std::string GeneratedFile(int packages, const wxString& path)
{
    MModel model;
    // The new model is the current one while it is built, exported and cleared; the earlier one is
    // put back at the end.
    MModel* old = MModel::SetCurrent(&model);
    model.InitNewModel();
    MPackage* design = nullptr;
    // The packages go into the DesignView member of the new model. The cast relies on that member
    // being a package. Without such a member the build loop does not run at all.
    for (MElement* member : model.GetRoot()->m_members)
        if (member->GetName() == "DesignView")
            design = static_cast<MPackage*>(member);
    for (int p = 0; p < packages && design; ++p)
        BuildPackage(design, p);
    // Called once after the last package, when both ends of every relationship exist.
    model.ConnectAllRelationships();
    std::string bytes;
    {
        // The exporter lives in a block of its own, so it is gone before the model it walked is
        // cleared. When the export fails, bytes stays empty, and main takes that as the failure.
        AX_RoseExport exporter;
        if (exporter.Export(model.GetRoot(), path))
            TextFile::ReadBytes(path, bytes);
    }
    model.GetRoot()->Clear();
    MModel::SetCurrent(old);
    return bytes;
}

// Searches on from one character behind each match, so overlapping matches count as well: "aa" is
// found twice in "aaa".
std::size_t CountOf(const std::string& text, const char* word)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        ++count;
    return count;
}

} // namespace

int main(int argc, char** argv)
{
    wxInitializer toolkit;
    BenchPrompt prompt;
    // Installed before the export and the import, so that their questions are answered at once and
    // no run waits for a user.
    SetPrompt(&prompt);

    const int runs = IntOption(argc, argv, "--runs=", 5);
    const int packages = IntOption(argc, argv, "--packages=", 100);
    wxString keep;
    wxString given;
    for (int i = 1; i < argc; ++i) {
        // Both option names are 7 characters long, equals sign included. When one is repeated the
        // last wins, unlike in IntOption.
        if (std::strncmp(argv[i], "--keep=", 7) == 0)
            keep = wxString::FromUTF8(argv[i] + 7);
        else if (std::strncmp(argv[i], "--file=", 7) == 0)
            given = wxString::FromUTF8(argv[i] + 7);
    }

    wxString file = given;
    std::string bytes;
    // With a given file nothing is generated and --packages has no effect. Setting keep to the
    // given path also replaces any --keep value and stops the removal after the runs from deleting
    // the user's file.
    if (!given.empty()) {
        TextFile::ReadBytes(given, bytes);
        keep = given;
    } else {
        file = keep.empty() ? wxFileName::CreateTempFileName("bench_rose") + ".mdl" : keep;
        bytes = GeneratedFile(packages, file);
    }
    if (bytes.empty()) {
        std::fprintf(stderr, "cannot write %s\n", static_cast<const char*>(file.utf8_str()));
        return 1;
    }

    std::vector<double> tokenizer;
    std::vector<double> import;
    bool ok = true;
    std::size_t tokens = 0;
    for (int run = 0; run < runs && ok; ++run) {
        double start = CpuMilliseconds();
        {
            // The reader is created and destroyed inside the timed part, and so is the copy of the
            // bytes it is handed.
            AX_PetalTokenizer reader;
            reader.SetText(std::string(bytes));
            // Reset in each run, so the count printed at the end is that of one read and not the
            // sum of all runs.
            tokens = 0;
            std::size_t characters = 0;
            for (PetalToken token = reader.Next(); !token.Is(PetalToken::Kind::End); token = reader.Next()) {
                ++tokens;
                if (token.Is(PetalToken::Kind::Text))
                    characters += reader.Text(token).length();
            }
            // Using the sum keeps the decoding of the texts from being dropped as unused work. A
            // file without any text ends the runs as a failure.
            ok = characters > 0;
        }
        tokenizer.push_back(CpuMilliseconds() - start);

        // Each run imports into a new model whose default content has been cleared, so no run
        // finds elements left by the one before. This preparation happens before the clock is
        // started again.
        auto model = std::make_unique<MModel>();
        MModel* old = MModel::SetCurrent(model.get());
        model->InitNewModel();
        model->GetRoot()->Clear();
        start = CpuMilliseconds();
        {
            // The block ends before the time is taken, so destroying the importer belongs to the
            // import's time, while taking down the model does not.
            AX_RoseImport importer;
            if (!importer.Import(model.get(), model->GetRoot(), file)) {
                std::fprintf(stderr, "import failed:\n%s\n", static_cast<const char*>(importer.Log().utf8_str()));
                ok = false;
            }
        }
        import.push_back(CpuMilliseconds() - start);
        // The elements are cleared while their model is still the current one; the earlier model
        // is put back only after that.
        model->GetRoot()->Clear();
        model.reset();
        MModel::SetCurrent(old);
    }
    // Comes before the check for failure, so a generated file without --keep is also removed when
    // an import failed.
    if (keep.empty())
        wxRemoveFile(file);
    if (!ok)
        return 1;

    // With medians, a single run disturbed by other work does not shift the printed ratio.
    const double tokenizerMs = Median(tokenizer);
    const double importMs = Median(import);
    std::printf("file: %.1f MB, %zu objects, %zu tokens, %d runs\n",
                static_cast<double>(bytes.size()) / (1024.0 * 1024.0), CountOf(bytes, "(object "), tokens, runs);
    std::printf("petal tokenizer read  %9.1f ms\n", tokenizerMs);
    std::printf("import                %9.1f ms\n", importMs);
    // A tokenizer time too short to measure prints the ratio 0.00 instead of dividing by zero.
    std::printf("import / tokenizer    %9.2f x\n", tokenizerMs > 0 ? importMs / tokenizerMs : 0.0);
    return 0;
}
