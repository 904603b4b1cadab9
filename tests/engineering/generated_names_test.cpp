// A generation run whose model holds names the language does not accept
// writes the files, lists each such element once in its result and does not
// call itself a success; a run with legal names still does.

#include "codegen/CodegenFixture.h"
#include "engineering/AX_CodeManager.h"
#include "support/FakePrompt.h"

#include <wx/filefn.h>

namespace {

using kvtest::ThePrompt;

class GeneratedNames : public CodegenFixture
{
protected:
    void SetUp() override
    {
        CodegenFixture::SetUp();
        ThePrompt().Reset();
    }
};

TEST_F(GeneratedNames, IllegalNamesAreListedOnceAndTheRunIsNoSuccess)
{
    MPackage* model = AddPackage(DesignView(), "EA Model");
    MClass* bit = AddClass(model, "Bit of");
    AddAttribute(bit, "java.lang.Class", "int");
    MClass* other = AddClass(model, "Other");
    AddAttribute(other, "count", "int");
    AX_CodeManager manager(&m_manager);
    ThePrompt().ExpectMessage("Code generated with names that are not valid:\n\n"
                              "Class 'Bit of': not a valid Java name\n"
                              "Package 'EA Model': not a valid Java name\n"
                              "Attribute 'java.lang.Class': not a valid Java name\n"
                              "\nClasses: 2",
                              "Warning");
    EXPECT_TRUE(manager.GenerateCode(model, 2));
    EXPECT_TRUE(wxFileExists(SourceDir() + "/EA Model/Bit of.java"));
    EXPECT_EQ(ThePrompt().StatusTexts(),
              (std::vector<wxString>{"Generating code. Please wait...",
                                     "Code generated with invalid names. Classes: 2"}));

    // The next run starts afresh: with the names mended it is a success.
    bit->SetName("Bit", true);
    model->SetName("model", true);
    bit->AttributeAt(0)->SetName("kind", true);
    ThePrompt().ExpectMessage("Code generated successfully.\nClasses: 2", "Information");
    EXPECT_TRUE(manager.GenerateCode(model, 2));
}

} // namespace
