#include "RoseImportFixture.h"

namespace {

const std::string kSmall =
    "(object Petal version 50 charSet 0)\n"
    "(object Design \"Logical View\" quid \"D1\"\n"
    " root_category (object Class_Category \"Logical View\" quid \"P1\"\n"
    "  logical_models (list unit_reference_list\n"
    "   (object Class \"Shop\" quid \"C1\"\n"
    "    class_attributes (list class_attribute_list\n"
    "     (object ClassAttribute \"name\" quid \"A1\" type \"String\" initv \"\\\"x\\\"\"))\n"
    "    operations (list Operations\n"
    "     (object Operation \"open\" quid \"O1\" opExportControl \"Public\" result \"bool\"\n"
    "      parameters (list Parameters (object Parameter \"when\" quid \"R1\" type \"Date\")))))\n"
    "   (object Class \"Buyer\" quid \"C2\" stereotype \"Actor\"))))\n";

class RoseImportRun : public RoseImportTest {};

TEST_F(RoseImportRun, SmallModelIntoTheRoot)
{
    Root()->Clear();
    const wxString path = Write("small.mdl", kSmall);
    ExpectUuidQuestion();
    AX_RoseImport importer;
    EXPECT_TRUE(Import(importer, path));
    EXPECT_EQ(U8(importer.Log()), "");
    EXPECT_EQ(U8(Dump(Root())), "");
}

} // namespace
