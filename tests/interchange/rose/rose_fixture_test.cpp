#include "RoseImportFixture.h"

namespace {

// A model file shaped as the other tool writes them (CR LF, ANSI letters in
// "|" blocks, the three top packages, a unit named by a Windows path) and
// its unit, written by hand; the expected dumps are in tests/data/petal.
class RoseFixture : public RoseImportTest
{
protected:
    void ExpectQuestions()
    {
        ExpectUuidQuestion();
        kvtest::ThePrompt().ExpectMessage("Do you wish to import .CAT files?\n", "Import CAT files", wxYES);
    }
    static wxString Expected(const wxString& name)
    {
        std::string bytes;
        EXPECT_TRUE(TextFile::ReadBytes(kvtest::DataFile("petal/" + name), bytes));
        return wxString::FromUTF8(bytes);
    }
};

TEST_F(RoseFixture, ModelWithItsUnitImportsIntoTheRoot)
{
    Root()->Clear();
    ExpectQuestions();
    AX_RoseImport importer;
    EXPECT_TRUE(Import(importer, kvtest::DataFile("petal/store.mdl")));
    EXPECT_EQ(U8(importer.Log()), "");
    EXPECT_EQ(U8(Dump(Root())), U8(Expected("store_root.dump")));
}

TEST_F(RoseFixture, ModelWithItsUnitImportsIntoASubPackage)
{
    auto* target = new MPackage("Imported");
    ASSERT_TRUE(Root()->AddOwned(target, true));
    target->SetTag("load_quid", "");
    const wxString uuid = target->GetUuid();
    ExpectQuestions();
    AX_RoseImport importer;
    EXPECT_TRUE(Import(importer, kvtest::DataFile("petal/store.mdl"), target));
    EXPECT_EQ(U8(importer.Log()), "");
    EXPECT_EQ(target->GetUuid(), uuid);
    EXPECT_EQ(U8(Dump(target)), U8(Expected("store_package.dump")));
    EXPECT_NE(Find("ProfileView"), nullptr);
}

TEST_F(RoseFixture, ChineseModelKeepsItsNames)
{
    Root()->Clear();
    ExpectUuidQuestion();
    AX_RoseImport importer;
    EXPECT_TRUE(Import(importer, kvtest::DataFile("petal/gb2312.mdl")));
    EXPECT_EQ(U8(importer.Log()), "");
    const wxString orders = wxString::FromUTF8("DesignView/订单管理");
    MElement* package = Find(orders);
    ASSERT_NE(package, nullptr);
    EXPECT_EQ(U8(package->m_documentation), "订单和客户");
    auto* customer = dynamic_cast<MClass*>(Find(orders + wxString::FromUTF8("/客户")));
    ASSERT_NE(customer, nullptr);
    ASSERT_EQ(customer->m_attributes.size(), 1u);
    EXPECT_EQ(U8(customer->AttributeAt(0)->m_name), "名称");
    EXPECT_EQ(U8(customer->AttributeAt(0)->m_valueText), "\"无名\"");
}

} // namespace
