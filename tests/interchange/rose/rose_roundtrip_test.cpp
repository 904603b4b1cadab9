// A Rose model as the other tool writes it, with a unit in a subfolder, a
// sequence diagram and simplified Chinese names, imported, exported and
// imported again: the second import holds the same elements, names,
// diagrams and shape positions as the first.

#include "RoseImportFixture.h"

#include "interchange/rose/AX_RoseExport.h"

namespace {

class RoseRoundTrip : public RoseImportTest
{
protected:
    // The model's design view as the dump shows it, with ids counted afresh.
    wxString DesignView()
    {
        m_ids.clear();
        m_records.clear();
        MElement* design = Find("DesignView");
        return design ? Dump(design) : wxString("no design view");
    }
};

TEST_F(RoseRoundTrip, ExportedModelImportsBackTheSame)
{
    Root()->Clear();
    ExpectUuidQuestion();
    kvtest::ThePrompt().ExpectMessage("Do you wish to import .CAT files?\n", "Import CAT files", wxYES);
    AX_RoseImport first;
    ASSERT_TRUE(Import(first, kvtest::DataFile("petal/roundtrip/shop.mdl")));
    EXPECT_EQ(U8(first.Log()), "");
    const wxString before = DesignView();
    // What the fixture holds reached the model (names in GB2312 included).
    for (const char* path : {"DesignView/订单/客户", "DesignView/订单/Main", "DesignView/订单/下单/下单",
                             "DesignView/Billing/发票", "DesignView/Billing/发票"}) {
        EXPECT_NE(Find(wxString::FromUTF8(path)), nullptr) << path;
    }

    const wxString path = m_dir.File("again.mdl");
    {
        AX_RoseExport exporter;
        ASSERT_TRUE(exporter.Export(Root(), path));
        EXPECT_EQ(U8(exporter.Warnings()), "");
    }
    std::string bytes;
    ASSERT_TRUE(TextFile::ReadBytes(path, bytes));
    EXPECT_NE(bytes.find("charSet    \t134)"), std::string::npos);
    EXPECT_EQ(bytes.find('?'), std::string::npos) << "no name lost to the code page";

    auto again = std::make_unique<MModel>();
    MModel::SetCurrent(again.get());
    again->InitNewModel();
    std::swap(m_model, again);
    Root()->Clear();
    AX_RoseImport second;
    ASSERT_TRUE(Import(second, path));
    EXPECT_EQ(U8(second.Log()), "");
    EXPECT_EQ(U8(DesignView()), U8(before));
    // The first model goes while it is the current one.
    MModel::SetCurrent(again.get());
    again.reset();
    MModel::SetCurrent(m_model.get());
}

} // namespace
