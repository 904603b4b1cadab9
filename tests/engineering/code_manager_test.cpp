// The code manager: language names and source extensions.

#include "codegen/CodegenFixture.h"
#include "engineering/AX_CodeManager.h"

namespace {

TEST(Languages, NamesAndExtensions)
{
    EXPECT_EQ(AX_CodeManager::GetLanguageName(0), "NONE");
    EXPECT_EQ(AX_CodeManager::GetLanguageName(6), "NONE");
    EXPECT_EQ(AX_CodeManager::GetLanguageName(5), "VB.Net");
    const AX_CodeManager noModel;
    EXPECT_EQ(noModel.GetSourceExtension(1, false), "hpp");
    EXPECT_EQ(noModel.GetSourceExtension(1, true), "cpp");
    EXPECT_EQ(noModel.GetSourceExtension(4, true), ".c");
    EXPECT_EQ(noModel.GetSourceExtension(4, false), ".h");
    EXPECT_EQ(noModel.GetSourceExtension(9, false), "");
}

TEST_F(CodegenFixture, SourceExtensionsOfTheOpenModel)
{
    const AX_CodeManager codeManager(&m_manager);
    EXPECT_EQ(codeManager.GetSourceExtension(1, false), ".h");
    EXPECT_EQ(codeManager.GetSourceExtension(1, true), ".cpp");
    Settings().codeLanguage = 2;
    EXPECT_EQ(codeManager.GetSourceExtension(0, false), ".java");
    EXPECT_EQ(codeManager.GetSourceExtension(3, true), ".cs");
    EXPECT_EQ(codeManager.GetSourceExtension(5, true), ".vb");
}

} // namespace
