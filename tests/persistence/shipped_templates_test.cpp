// The model templates the product ships, read by the real reader: a model
// made from any of them reads C headers as one made without a template does,
// with the same preprocessor macros (zlib's OF((...)), the export words of
// the common C libraries).

#include "XmiTestSupport.h"
#include "model/AX_ConfigRec.h"
#include "model/ModelRec.h"
#include "support/TestEnvironment.h"

#include <wx/filefn.h>

namespace {

class ShippedTemplate : public ::testing::TestWithParam<const char*>
{
};

TEST_P(ShippedTemplate, HoldsTheMacrosOfANewModel)
{
    const wxString path = kvtest::DataFile(wxString("../../share/models/") + GetParam());
    ASSERT_TRUE(wxFileExists(path)) << path;
    kvtest::TempDir dir;
    AX_ConfigRec settings;
    settings.modelsDir = dir.Path();
    CurrentConfigScope config(&settings);
    xmitest::TestModel model;
    AX_XmiManager manager;
    ASSERT_TRUE(manager.LoadModel(&model.Model(), model.Root(), path, false)) << manager.GetMessage();
    ModelRec fresh;
    fresh.SetNewModel(wxString());
    EXPECT_FALSE(fresh.preprocessorMacros.empty());
    EXPECT_EQ(model.Model().GetProperties().preprocessorMacros, fresh.preprocessorMacros);
}

INSTANTIATE_TEST_SUITE_P(Templates, ShippedTemplate,
                         ::testing::Values("CBaseModel.xkvt", "CppBaseModel.xkvt", "CSharpBaseModel.xkvt",
                                           "JavaBaseModel.xkvt", "VBNetBaseModel.xkvt", "UML23.xkvd"),
                         [](const auto& info) {
                             wxString name = wxString(info.param).BeforeFirst('.');
                             return std::string(name.utf8_str());
                         });

} // namespace
