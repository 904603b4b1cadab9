// The Code and ExtraData pages of the class dialog: the default paths shown
// while the class has no files of its own, the implementation row of C++ and
// C only, the extension a typed source file takes for the chosen language,
// nested classes, and that nothing reaches the class before OK.

#include "ClassDialogTest.h"

#include "dialogs/AX_ClassCodePanels.h"
#include "dialogs/AX_TextCtrl.h"
#include "shapes/AX_ClassShape.h"

#include <wx/checkbox.h>
#include <wx/choice.h>

namespace {

using classtest::ClassFixture;
using kvtest::ChooseEntry;
using kvtest::PressButton;

class CodePage : public ClassFixture
{
protected:
    void SetUp() override
    {
        ClassFixture::SetUp();
        // These settings make the default paths: "/work/src", the class name "Shop" and ".h" or
        // ".cxx" give "/work/src/Shop.h" and "/work/src/Shop.cxx".
        ModelRec& settings = Model().GetProperties();
        settings.sourceDir = "/work/src";
        settings.headerExtension = ".h";
        settings.implementationExtension = ".cxx";
        settings.codeLanguage = 1;
        cls = File(new MClass(MKind::Class, "Shop"));
    }
    // SetValue() on a check box sends no event, so the page would not notice the change. The event
    // is built and sent by hand, with the state in its int as a real click has it.
    static void Tick(wxCheckBox* box, bool on)
    {
        box->SetValue(on);
        wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
        event.SetInt(on ? 1 : 0);
        event.SetEventObject(box);
        box->GetEventHandler()->ProcessEvent(event);
    }
    MClass* cls = nullptr;
};

TEST_F(CodePage, JavaModelShowsTheDefaultPathAndNoImplementationRow)
{
    // Set before the dialog opens, as the page takes the model's language for a class without one
    // of its own.
    Model().GetProperties().codeLanguage = 2;
    auto dialog = OpenClass(cls);
    AX_ClassCodePanel& page = *dialog->GetCodePage();
    EXPECT_EQ(page.language->GetStringSelection(), "Java");
    EXPECT_FALSE(page.language->IsEnabled());
    EXPECT_FALSE(page.customImplementation->IsShown());
    EXPECT_FALSE(page.implementationFile->IsShown());
    // The extension comes from the language here: the ".h" in the model's settings is not used for
    // Java.
    EXPECT_EQ(page.sourceFile->GetValue(), "/work/src/Shop.java");
    EXPECT_FALSE(page.sourceFile->IsEnabled());
}

struct CorrectionCase
{
    const char* typed;
    const char* language;
    // Expected twice: in the field after the language is chosen, and in the class after OK.
    const char* shown;
};

class ExtensionCorrection : public CodePage, public ::testing::WithParamInterface<CorrectionCase>
{
};

// A typed source file takes the chosen language's source extension when it
// ends in a source or implementation extension; the directory is joined
// with "/".
TEST_P(ExtensionCorrection, FollowsTheChosenLanguage)
{
    const CorrectionCase& c = GetParam();
    cls->m_codeLanguage = 1;
    // A path that no case types or expects, so an early write to the class cannot go unseen.
    cls->m_sourceFile = "/work/gen/start.h";
    auto dialog = OpenClass(cls);
    AX_ClassCodePanel& page = *dialog->GetCodePage();
    // The path goes in before the language is chosen, so that the choice acts on it. This also
    // holds for the "C++" case, where the class has that language already.
    page.sourceFile->SetValue(c.typed);
    ChooseEntry(*page.language, c.language);
    EXPECT_EQ(page.sourceFile->GetValue(), c.shown);
    // Nothing reaches the class before OK.
    EXPECT_EQ(wxString(cls->m_sourceFile), "/work/gen/start.h");
    PressButton(*dialog, kDialogOK);
    EXPECT_EQ(wxString(cls->m_sourceFile), c.shown);
}

// The upper-case cases show that the extension is matched without regard to case, while "Shop"
// keeps its capital. A ".h" stays under C#, a bare file name gains no directory, and backslashes
// come out as "/".
INSTANTIATE_TEST_SUITE_P(
    Cases, ExtensionCorrection,
    ::testing::Values(CorrectionCase{"/work/gen/shop.cpp", "C#", "/work/gen/shop.cs"},
                      CorrectionCase{"/work/gen/shop.CXX", "C#", "/work/gen/shop.cs"},
                      CorrectionCase{"/work/gen/shop.h", "C#", "/work/gen/shop.h"},
                      CorrectionCase{"/work/gen/Shop.CPP", "C++", "/work/gen/Shop.h"},
                      CorrectionCase{"/work/gen/shop.java", "VB.Net", "/work/gen/shop.vb"},
                      CorrectionCase{"shop.cs", "Java", "shop.java"},
                      CorrectionCase{"C:\\gen\\shop.cpp", "Java", "C:/gen/shop.java"}));

TEST_F(CodePage, SwitchingToCSharpDropsTheImplementationFile)
{
    cls->m_codeLanguage = 1;
    // Only the implementation file is set. The source field therefore shows the default path,
    // which follows the language from "Shop.h" to "Shop.cs".
    cls->m_implFile = "/work/gen/shop.cxx";
    auto dialog = OpenClass(cls);
    AX_ClassCodePanel& page = *dialog->GetCodePage();
    EXPECT_TRUE(page.customImplementation->GetValue());
    EXPECT_TRUE(page.implementationFile->IsShown());
    EXPECT_EQ(page.sourceFile->GetValue(), "/work/src/Shop.h");
    ChooseEntry(*page.language, "C#");
    EXPECT_FALSE(page.customImplementation->IsShown());
    // The row is emptied as well as hidden, and OK then clears the class's path. Until OK the
    // class still has the old one.
    EXPECT_EQ(page.implementationFile->GetValue(), "");
    EXPECT_EQ(page.sourceFile->GetValue(), "/work/src/Shop.cs");
    EXPECT_EQ(wxString(cls->m_implFile), "/work/gen/shop.cxx");
    PressButton(*dialog, kDialogOK);
    EXPECT_EQ(cls->m_codeLanguage, 3);
    EXPECT_EQ(wxString(cls->m_implFile), "");
    // A default path is shown but not stored: the class keeps an empty source file.
    EXPECT_EQ(wxString(cls->m_sourceFile), "");
}

// Unticking "Custom source file" shows the default path at once; the stored
// path goes only on OK.
TEST_F(CodePage, UntickedCustomFileGoesOnlyOnOk)
{
    for (int button : {kDialogCancel, kDialogOK}) {
        // Both paths are set again in each pass, so the OK pass does not depend on what the Cancel
        // pass left.
        cls->m_sourceFile = "/work/gen/shop.h";
        cls->m_implFile = "/work/gen/shop.cxx";
        auto dialog = OpenClass(cls);
        AX_ClassCodePanel& page = *dialog->GetCodePage();
        Tick(page.customSource, false);
        Tick(page.customImplementation, false);
        EXPECT_EQ(page.sourceFile->GetValue(), "/work/src/Shop.h");
        EXPECT_EQ(page.implementationFile->GetValue(), "/work/src/Shop.cxx");
        EXPECT_EQ(wxString(cls->m_sourceFile), "/work/gen/shop.h");
        PressButton(*dialog, button);
        const bool ok = button == kDialogOK;
        // OK stores an empty path, not the default one on show, so the class goes on following the
        // model's settings.
        EXPECT_EQ(wxString(cls->m_sourceFile), ok ? "" : "/work/gen/shop.h");
        EXPECT_EQ(wxString(cls->m_implFile), ok ? "" : "/work/gen/shop.cxx");
    }
}

TEST_F(CodePage, NestedClassHasNoFilesOfItsOwn)
{
    auto* inner = new MClass(MKind::Interface, "Line");
    inner->NewUuid();
    ASSERT_TRUE(cls->AddOwned(inner, true));
    for (int button : {kDialogCancel, kDialogOK}) {
        // Written straight to the class, since the page offers no way to enter it. OK clears it,
        // hence the new value in each pass.
        inner->m_sourceFile = "/work/gen/line.h";
        auto dialog = OpenClass(inner);
        AX_ClassCodePanel& page = *dialog->GetCodePage();
        // The list type is spelled out because the controls are of different classes, and a plain
        // braced list could not deduce one pointer type.
        for (wxWindow* control :
             std::initializer_list<wxWindow*>{page.customLanguage, page.language,
                                              page.customSource, page.sourceFile,
                                              page.customImplementation, page.implementationFile})
            EXPECT_FALSE(control->IsEnabled());
        EXPECT_TRUE(page.generateCode->IsEnabled());
        EXPECT_EQ(page.sourceFile->GetValue(), "");
        PressButton(*dialog, button);
        // OK drops the path although nothing on the page was touched; Cancel leaves it.
        EXPECT_EQ(wxString(inner->m_sourceFile), button == kDialogOK ? "" : "/work/gen/line.h");
    }
}

TEST_F(CodePage, InterfaceKeepsItsFilesLikeAClass)
{
    auto* port = File(new MClass(MKind::Interface, "Port"));
    // The extension is put right on opening too, without a language being chosen: "port.cpp" is
    // shown as "port.h", and OK stores it that way.
    port->m_sourceFile = "/work/gen/port.cpp";
    auto dialog = OpenClass(port);
    AX_ClassCodePanel& page = *dialog->GetCodePage();
    EXPECT_TRUE(page.customSource->GetValue());
    EXPECT_EQ(page.sourceFile->GetValue(), "/work/gen/port.h");
    page.generateCode->SetValue(false);
    PressButton(*dialog, kDialogOK);
    EXPECT_EQ(wxString(port->m_sourceFile), "/work/gen/port.h");
    EXPECT_FALSE(port->m_generate);
    // Showing the model's language does not give the class one: it stays 0 after OK.
    EXPECT_EQ(port->m_codeLanguage, 0);
}

TEST_F(CodePage, ExtraDataAndItsCompartment)
{
    cls->m_extraData = "notes";
    // The compartment's visibility belongs to the shape and the text to the class, so one OK has
    // to write to both.
    auto* shape = Place<AX_ClassShape>(cls, 100, 100);
    auto dialog = OpenClass(cls, shape);
    AX_ClassExtraCompPanel& page = *dialog->GetExtraDataPage();
    EXPECT_EQ(page.extraData->GetValue(), "notes");
    EXPECT_FALSE(page.visible->GetValue());
    page.extraData->SetValue("more notes");
    page.visible->SetValue(true);
    PressButton(*dialog, kDialogOK);
    EXPECT_EQ(wxString(cls->m_extraData), "more notes");
    EXPECT_TRUE(shape->m_extraVisible);
    // Opened without a shape, there is no compartment to show or hide, so the box is disabled.
    auto plain = OpenClass(cls);
    EXPECT_FALSE(plain->GetExtraDataPage()->visible->IsEnabled());
}

} // namespace
