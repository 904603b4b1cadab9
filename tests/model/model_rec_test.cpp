/*
 * Pins down the starting values of a model's property record in two states: blank, and set up as a
 * new model. Two tables pair fields, by pointer to member, with their expected values, and one
 * helper walks both tables over a record taken from an MModel or built on its own. The last test
 * sends changed properties through a model and checks that they come back, with the name following
 * the root element.
 */
#include "ModelFixture.h"
#include "NewModelMacros.h"

#include "model/ModelRec.h"

#include <gtest/gtest.h>

namespace {

struct TextField
{
    const char* name;
    wxString ModelRec::*field;
    const char* blank;
    const char* newModel;
};

// A mix-up of the two states fails here because some rows differ: headerExtension, for instance,
// is ".hpp" when blank but ".h" in a new model.
const TextField kTextFields[] = {
    {"modelName", &ModelRec::modelName, "", "new_model"},
    {"modelFile", &ModelRec::modelFile, "", ""},
    {"mpacksDir", &ModelRec::mpacksDir, "", "${BASEMPACKSDIR}"},
    {"sourceDir", &ModelRec::sourceDir, "", "${BASESOURCEDIR}"},
    {"documsDir", &ModelRec::documsDir, "", "${BASEDOCUMSDIR}"},
    {"scriptDir", &ModelRec::scriptDir, "", "${BASESCRIPTDIR}"},
    {"exportDir", &ModelRec::exportDir, "", "${BASEEXPORTDIR}"},
    {"importRules", &ModelRec::importRules, "", ""},
    {"headerExtension", &ModelRec::headerExtension, ".hpp", ".h"},
    {"implementationExtension", &ModelRec::implementationExtension, ".cpp", ".cpp"},
    {"headerPattern", &ModelRec::headerPattern, "(DIR)/(FILE).(EXT)", "(DIR)/(FILE).(EXT)"},
    {"implementationPattern", &ModelRec::implementationPattern, "(DIR)/(FILE).(EXT)",
     "(DIR)/(FILE).(EXT)"},
    {"attributePrefix", &ModelRec::attributePrefix, "m_", "m_"},
    {"getterPrefix", &ModelRec::getterPrefix, "get_", "get_"},
    {"setterPrefix", &ModelRec::setterPrefix, "set_", "set_"},
    {"listCpp", &ModelRec::listCpp, "list<*>", "std::list<*>"},
    {"listJava", &ModelRec::listJava, "Vector", "Vector"},
    {"listCs", &ModelRec::listCs, "List<>", "List<>"},
    {"listVb", &ModelRec::listVb, "List<>", "List<>"},
    {"preprocessorMacros", &ModelRec::preprocessorMacros, "", NewModelMacros()},
    {"documentation", &ModelRec::documentation, "", ""},
};

struct FlagField
{
    const char* name;
    bool ModelRec::*field;
    bool value; // the same blank and in a new model
};

const FlagField kFlagFields[] = {
    {"askCImport", &ModelRec::askCImport, true},
    {"docInImplementation", &ModelRec::docInImplementation, false},
    {"visualCNames", &ModelRec::visualCNames, false},
    {"usePreprocessor", &ModelRec::usePreprocessor, true},
    {"integralMethodCode", &ModelRec::integralMethodCode, false},
};

void ExpectValues(const ModelRec& rec, bool newModel)
{
    // The name streamed at the end tells which row failed; the expression itself reads the same
    // for each row.
    for (const TextField& f : kTextFields)
        EXPECT_EQ(rec.*f.field, newModel ? f.newModel : f.blank) << f.name;
    for (const FlagField& f : kFlagFields)
        EXPECT_EQ(rec.*f.field, f.value) << f.name;
    EXPECT_EQ(rec.codeLanguage, 1);
    EXPECT_EQ(rec.codeMarkers, 1);
}

} // namespace

TEST(ModelRecord, FreshlyConstructedModelHoldsTheBlankValues)
{
    MModel model;
    ExpectValues(model.GetProperties(), false);
}

TEST(ModelRecord, NewModelHoldsTheNewModelValues)
{
    MModel model;
    model.InitNewModel();
    ExpectValues(model.GetProperties(), true);
}

TEST(ModelRecord, SetBlankUndoesEveryChange)
{
    ModelRec rec;
    // The path lands in modelFile, which is empty in both table columns, so the record differs
    // from blank before SetBlank runs.
    rec.SetNewModel("/m/a.xkvd");
    EXPECT_EQ(rec.modelFile, "/m/a.xkvd");
    // This and the next value differ from the blank ones, true and 1, so a reset that skipped
    // either would show.
    rec.askCImport = false;
    rec.codeLanguage = 3;
    rec.SetBlank();
    ExpectValues(rec, false);
}

TEST_F(ModelFixture, PropertiesTakeTheNameOfTheRootAndTheFileOfTheModel)
{
    // This is a copy, so the edits below reach the model only through SetProperties.
    ModelRec rec = Model().GetProperties();
    rec.modelName = "ignored";
    rec.modelFile = "/m/b.xkvd";
    // An empty prefix has to survive as it is and not fall back to "get_".
    rec.getterPrefix = "";
    rec.integralMethodCode = true;
    rec.preprocessorMacros = "WIN32=1";
    Model().SetProperties(rec);
    // The rename comes after SetProperties, so "Shop" can reach the record read below only from
    // the root element.
    Root()->SetName("Shop", true);

    const ModelRec& stored = Model().GetProperties();
    EXPECT_EQ(stored.modelName, "Shop");
    EXPECT_EQ(stored.modelFile, "/m/b.xkvd");
    EXPECT_EQ(Model().GetFileName(), "/m/b.xkvd");
    EXPECT_EQ(stored.getterPrefix, "");
    EXPECT_TRUE(stored.integralMethodCode);
    EXPECT_EQ(stored.preprocessorMacros, "WIN32=1");
}
