#include "LegacyImportFixture.h"

namespace {

// A project as the 2.x versions left it on Windows (CR LF, code page 1252,
// an end-of-file mark, a Windows project directory, a subdirectory and one
// diagram file of each kind), written by hand; the expected dump is in
// tests/data/legacy.
class LegacyFixture : public LegacyImportTest
{
protected:
    static wxString Expected(const wxString& name)
    {
        std::string bytes;
        EXPECT_TRUE(TextFile::ReadBytes(kvtest::DataFile("legacy/" + name), bytes));
        return wxString::FromUTF8(bytes);
    }
};

TEST_F(LegacyFixture, ProjectImportsIntoTheRoot)
{
    Root()->Clear();
    Model().AddStandardStereotypes();
    AX_ExtImporter importer;
    ASSERT_TRUE(importer.ImportProject(&Model(), Root(), kvtest::DataFile("legacy/Demo/Demo.kpf")));
    EXPECT_EQ(U8(Model().GetProperties().modelName), "Order System");
    EXPECT_EQ(U8(Dump(Root())), U8(Expected("Demo.dump")));

    // Everything made is registered, and the relationships are connected.
    for (MElement* relationship : Root()->m_relationships) {
        EXPECT_EQ(Model().FindElement(relationship->GetUuid()), relationship);
        wxString source, target;
        ASSERT_TRUE(MModel::GetRelationshipEnds(*relationship, source, target));
        if (MElement* end = Model().FindElement(source)) {
            EXPECT_NE(end->FindLink(relationship->GetUuid()), nullptr) << U8(end->m_name);
        }
    }
    auto* customer = dynamic_cast<MClass*>(Find("Customer"));
    ASSERT_NE(customer, nullptr);
    for (const auto& attribute : customer->m_attributes)
        EXPECT_EQ(Model().FindElement(attribute->GetUuid()), attribute.get());
}

TEST_F(LegacyFixture, ProjectImportsIntoASubPackage)
{
    auto* target = new MPackage("Imported");
    ASSERT_TRUE(Root()->AddOwned(target, true));
    const wxString modelName = Model().GetProperties().modelName;
    AX_ExtImporter importer;
    ASSERT_TRUE(importer.ImportProject(&Model(), target, kvtest::DataFile("legacy/Demo/Demo.kpf")));
    EXPECT_EQ(U8(target->m_name), "Order System");
    EXPECT_EQ(Model().GetProperties().modelName, modelName);
    EXPECT_EQ(U8(Dump(target)), U8(Expected("Demo.dump")));
}

} // namespace
