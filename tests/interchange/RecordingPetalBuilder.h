/*
 * Lets a test run petal text through a real AX_PetalReader and compare the outcome as plain text.
 * Read hands the document to the reader, which calls back into the overridden methods here; each
 * of them appends one line to m_calls. While writing a line, the callbacks ask the same reader for
 * its current element, owner, label state and points, so a line also shows the reader's state at
 * that moment. Log and nodes are never cleared, so a second Read on the same builder adds to the
 * first.
 */
#pragma once
// A petal builder for tests that records every call the reader makes, one line
// each, and makes stand-in elements for the object classes that the Rose
// importer turns into elements, diagrams and diagram records. The reader never
// looks inside the elements it is given, so the stand-ins travel through it as
// opaque handles.

#include "interchange/AX_PetalReader.h"
#include "interchange/IPetalBuilder.h"

#include <wx/string.h>

#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace kvtest {

class RecordingPetalBuilder : public IPetalBuilder
{
public:
    // The serial counts across all class words: a Class followed by an Operation inside it gives
    // Class#1 and Operation#2.
    struct Node
    {
        wxString classWord;
        int serial = 0;
        PetalMade kind = PetalMade::Element;
        wxString Id() const { return wxString::Format("%s#%d", classWord, serial); }
    };

    // m_reader is declared first and so gets the reference to this builder before m_nodes and
    // m_calls exist. The target is made in the body, when they do, and takes serial 0, so the
    // first object read is #1.
    RecordingPetalBuilder() : m_reader(*this) { m_target = NewNode("Target", PetalMade::Element); }

    AX_PetalReader& Reader() { return m_reader; }
    MElement* Target() { return Handle(m_target); }
    bool Read(const std::string& text) { return m_reader.ReadDocument(text, Target()); }

    const std::vector<wxString>& Calls() const { return m_calls; }
    // The calls as one text, one line each.
    wxString Joined() const
    {
        wxString all;
        for (const wxString& call : m_calls)
            all << call << "\n";
        return all;
    }

    // Scripted failures and extra element classes.
    bool m_hasModel = true;
    // Compared with the property name alone, so it fails that property on whatever object carries
    // it. The call is still recorded.
    wxString m_failingProperty;
    // Holds a class word such as Class, not an id such as Class#1, so each object of that class
    // fails to finish.
    wxString m_failingFinish;
    std::set<wxString> m_extraElements;

    bool HasModel() const override { return m_hasModel; }

    PetalStart StartObject(const wxString& classWord, const wxString& name) override
    {
        // Recorded before the kind is known, so class words that get no element leave a start line
        // too. They use up no serial.
        m_calls.push_back("start " + classWord + " \"" + name + "\"");
        const auto kind = KindOf(classWord);
        if (!kind)
            return {};
        return PetalStart{Handle(NewNode(classWord, *kind)), *kind};
    }

    void StartDiagram(MElement* diagram) override { m_calls.push_back("diagram " + Id(diagram)); }

    bool SetProperty(const wxString& name, const wxString& value) override
    {
        wxString call = "set " + Id(m_reader.CurrentElement());
        if (m_reader.InLabelMode())
            call << " [" << m_reader.InnermostClass() << "]";
        call << " " << name << "=" << Escaped(value);
        // A value starting with @ is a reference, looked up at once: the line ends in the id of
        // the element found, or in ? when the reader does not know it yet.
        if (value.StartsWith("@")) {
            MElement* named = m_reader.FindReference(value);
            call << " -> " << (named ? Id(named) : wxString("?"));
        }
        m_calls.push_back(call);
        if (name == "quid")
            m_reader.SetLastQuid(value);
        return name != m_failingProperty;
    }

    bool SetPointProperty(const wxString& name, int x, int y) override
    {
        m_calls.push_back(wxString::Format("point %s %s=%d,%d", Id(m_reader.CurrentElement()), name, x, y));
        return true;
    }

    bool FinishObject(MElement* element) override
    {
        wxString call = "finish " + Id(element) + " in " + Id(m_reader.PeekOwner(1));
        // The element must be a handle made here and not null, since NodeOf is dereferenced
        // without the null test that Id has.
        if (NodeOf(element)->kind == PetalMade::LineRecord) {
            call << " points=";
            for (const PetalPoint& p : m_reader.Points())
                call << wxString::Format("(%d,%d)", p.x, p.y);
            // Emptied once written, so that the next line record does not list these points again.
            m_reader.ClearPoints();
        }
        m_calls.push_back(call);
        return NodeOf(element)->classWord != m_failingFinish;
    }

    void DiscardObject(MElement* element) override { m_calls.push_back("discard " + Id(element)); }

    // Keeps a multi-line value on one line of the log, which Joined separates by line feeds.
    static wxString Escaped(const wxString& text)
    {
        wxString out = text;
        out.Replace("\r", "\\r");
        out.Replace("\n", "\\n");
        return out;
    }

private:
    std::optional<PetalMade> KindOf(const wxString& classWord) const
    {
        static const std::set<wxString> elements = {
            "Class_Category", "SubSystem", "Class", "ClassAttribute", "Operation", "Parameter",
            "Association", "Role", "State", "State_Transition", "UseCase", "Object", "Link", "Message",
            "Inheritance_Relationship", "Realize_Relationship", "Dependency_Relationship",
            "Uses_Relationship", "Decision", "module", "Class_Utility"};
        static const std::set<wxString> diagrams = {"ClassDiagram", "UseCaseDiagram", "InteractionDiagram",
                                                    "State_Diagram", "Module_Diagram"};
        static const std::set<wxString> nodes = {"ClassView", "UseCaseView", "CategoryView",
                                                 "NoteView",  "Label",       "InterObjView",
                                                 "StateView", "DecisionView", "ModView"};
        static const std::set<wxString> lines = {
            "DependencyView", "UsesView", "ModVisView", "ImportView", "InheritView", "RealizeView",
            "AssociationViewNew", "InterMessView", "SelfMessView", "TransView", "SelfTransView"};
        // The answer depends on the nesting, so it has to be asked while the reader's current
        // class is still the enclosing object.
        if (classWord == "State_Machine")  // a state's own machine is a label of the state
            return m_reader.CurrentClass() == "State" ? std::nullopt : std::optional(PetalMade::Element);
        if (classWord == "Mechanism")
            return PetalMade::Collaboration;
        if (elements.count(classWord) || m_extraElements.count(classWord))
            return PetalMade::Element;
        if (diagrams.count(classWord))
            return PetalMade::Diagram;
        if (nodes.count(classWord))
            return PetalMade::NodeRecord;
        if (lines.count(classWord))
            return PetalMade::LineRecord;
        return std::nullopt;
    }

    Node* NewNode(const wxString& classWord, PetalMade kind)
    {
        // Each node is allocated on its own, so handles stay valid when the vector grows;
        // discarded ones are kept as well. The size is read before the push, which makes the
        // serial the node's index.
        m_nodes.push_back(std::make_unique<Node>(Node{classWord, static_cast<int>(m_nodes.size()), kind}));
        return m_nodes.back().get();
    }
    // The result is an MElement in type only: it may be compared and passed on, but only NodeOf
    // may look behind it.
    static MElement* Handle(Node* node) { return reinterpret_cast<MElement*>(node); }
    static Node* NodeOf(MElement* element) { return reinterpret_cast<Node*>(element); }
    static wxString Id(MElement* element) { return element ? NodeOf(element)->Id() : wxString("-"); }

    AX_PetalReader m_reader;
    std::vector<std::unique_ptr<Node>> m_nodes;
    Node* m_target = nullptr;
    std::vector<wxString> m_calls;
};

} // namespace kvtest
