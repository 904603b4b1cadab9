// The diagram step of analysis and import: the code manager hands the run's
// classes that are not nested and the relationships it resolved to the
// diagram it was given, once per run, under the step's name, and asks only an
// import to lay the shapes out.

#include "codegen/CodegenFixture.h"
#include "engineering/AX_CodeManager.h"
#include "engineering/ICodeDiagram.h"
#include "model/MDirectedRelationship.h"
#include "support/FakePrompt.h"
#include "support/TestEnvironment.h"

#include <wx/ffile.h>

namespace {

using kvtest::ThePrompt;

// Names are copied into strings during the call, so the checks afterwards need no pointer into the
// model.
class RecordingDiagram : public ICodeDiagram
{
public:
    struct Run
    {
        wxString step;
        std::vector<wxString> classes;
        // Each entry reads kind:source>target, with the kind as its number and the ends by name.
        std::vector<wxString> relationships;
        bool arrange = false;
    };
    int ShowRun(const wxString& step, const std::vector<MClass*>& classes,
                const std::vector<MElement*>& relationships, bool arrange) override
    {
        Run run{step, {}, {}, arrange};
        for (const MClass* cls : classes)
            run.classes.push_back(cls->GetName());
        for (const MElement* element : relationships) {
            // A directed relationship gives its ends as ids, so m_model has to be set before the
            // run. A relationship of another sort, or an end that is not found, shows as "?" and
            // fails the comparison instead of crashing the test.
            const auto* directed = dynamic_cast<const MDirectedRelationship*>(element);
            const MElement* source = directed ? m_model->FindElement(directed->m_sourceUuid) : nullptr;
            const MElement* target = directed ? m_model->FindElement(directed->m_targetUuid) : nullptr;
            run.relationships.push_back(wxString::Format(
                "%d:%s>%s", static_cast<int>(element->GetKind()),
                source ? source->GetName() : wxString("?"), target ? target->GetName() : wxString("?")));
        }
        runs.push_back(run);
        // Classes and relationships counted together: the import below gives 2 + 1 = 3.
        return static_cast<int>(classes.size() + relationships.size());
    }
    MModel* m_model = nullptr;
    std::vector<Run> runs;
};

class DiagramStep : public CodegenFixture
{
protected:
    // The file object closes on return, so the text is on disk before an import reads it, and the
    // path returned can go straight into the file list.
    wxString Write(const wxString& name, const wxString& text)
    {
        const wxString path = m_dir.File(name);
        wxFFile file(path, "wb");
        file.Write(text);
        return path;
    }
    kvtest::TempDir m_dir;
};

TEST_F(DiagramStep, ImportShowsTheTopLevelClassesWithTheirRelationshipsLaidOut)
{
    Settings().codeLanguage = 2;
    wxArrayString files;
    // Inner is here to be left out: the diagram is expected to receive Base and Derived, and no
    // relationship for the nesting.
    files.Add(Write("Base.java", "public class Base {\n   public class Inner {\n   }\n}\n"));
    files.Add(Write("Derived.java", "public class Derived extends Base {\n}\n"));
    AX_CodeManager manager(&m_manager);
    RecordingDiagram diagram;
    diagram.m_model = &Model();
    ThePrompt().ExpectMessageContaining("Code reverse engineered successfully", "Information");
    ASSERT_TRUE(manager.ImportCode(DesignView(), m_dir.Path(), "", true, true, false, files, &diagram));
    ASSERT_EQ(diagram.runs.size(), 1u);
    const RecordingDiagram::Run& run = diagram.runs[0];
    EXPECT_EQ(run.step, "Import code");
    EXPECT_TRUE(run.arrange);
    EXPECT_EQ(run.classes, (std::vector<wxString>{"Base", "Derived"}));
    EXPECT_EQ(run.relationships,
              (std::vector<wxString>{wxString::Format("%d:Derived>Base",
                                                      static_cast<int>(MKind::Generalization))}));

    // Analysing the same classes again: one run, not laid out.
    std::vector<MClass*> classes;
    for (const char* name : {"Base", "Derived"})
        classes.push_back(dynamic_cast<MClass*>(Model().FindElementByName(name)));
    // The cast gives null for a name that is missing or no class, and the loop below dereferences
    // both entries.
    ASSERT_TRUE(classes[0] && classes[1]);
    // Each class is pointed at the file written above, Base at Base.java.
    for (MClass* cls : classes)
        cls->m_sourceFile = m_dir.File(cls->GetName() + ".java");
    // A second recorder starts empty, so its single run can only come from the analysis.
    RecordingDiagram analysed;
    analysed.m_model = &Model();
    ThePrompt().ExpectMessageContaining("Code analyzed successfully", "Information");
    ASSERT_TRUE(manager.AnalyzeCode(DesignView(), m_dir.Path(), false, 2, &classes, &analysed));
    ASSERT_EQ(analysed.runs.size(), 1u);
    EXPECT_EQ(analysed.runs[0].step, "Analyze code");
    EXPECT_FALSE(analysed.runs[0].arrange);
    EXPECT_EQ(analysed.runs[0].classes, (std::vector<wxString>{"Base", "Derived"}));
}

} // namespace
