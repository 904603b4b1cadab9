/*
 * Gives the import tests a gtest fixture that keeps one model current for the length of a test,
 * runs the importer over files written below m_dir, and lets the test look up or print the result.
 * A test normally writes diagram files with Write() and Diagram(), names their directory with
 * WriteProject() and hands the returned path to ImportInto(). Find() and CountNamed() then answer
 * single questions, while Dump() walks a whole tree. Dump(), DumpRecord() and Id() share m_ids and
 * m_records, so the text of a dump depends on what the same test has dumped before.
 */
#pragma once
// A fresh model for one 2.x import test, project trees written into a
// temporary folder, and a readable dump of what the import made: one line per
// element (kind, name and the fields the import sets) and per diagram record,
// with uuids named after what they stand for.

#include "interchange/legacy/AX_ExtImporter.h"
#include "interchange/legacy/ClauseFile.h"
#include "model/MAssociation.h"
#include "model/MClass.h"
#include "model/MDiagram.h"
#include "model/MDiagramElement.h"
#include "model/MDiagramLine.h"
#include "model/MDirectedRelationship.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "platform/TextFile.h"
#include "support/FakePrompt.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <wx/arrstr.h>
#include <wx/filename.h>

#include <map>
#include <memory>
#include <string>

inline std::string U8(const wxString& text)
{
    return text.utf8_string();
}

class LegacyImportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Switched on before the model is built, so that uuids drawn while building it already
        // come from the counting source.
        kvtest::UseCountingUuids();
        m_model = std::make_unique<MModel>();
        // SetCurrent() hands back the model that was current until now; TearDown() needs it to
        // restore that state.
        m_old = MModel::SetCurrent(m_model.get());
        m_model->InitNewModel();
    }
    void TearDown() override
    {
        // The model goes while it is still the current one, so a destructor that asks for the
        // current model does not meet another one.
        m_model.reset();
        MModel::SetCurrent(m_old);
    }

    MModel& Model() { return *m_model; }
    MPackage* Root() { return m_model->GetRoot(); }

    // Writes the bytes to a path relative to the temporary folder, making
    // the folders on the way.
    wxString Write(const wxString& relative, const std::string& bytes)
    {
        const wxString path = m_dir.File(relative);
        // With wxPATH_MKDIR_FULL a folder that already exists is no error, so several files can be
        // written into one folder.
        wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        // EXPECT and not ASSERT, because gtest allows fatal assertions only in functions returning
        // void. After a failure the path is still returned and the test goes on.
        EXPECT_TRUE(TextFile::WriteBytes(path, bytes));
        return path;
    }
    wxString MakeDir(const wxString& relative)
    {
        const wxString path = m_dir.File(relative);
        wxFileName::Mkdir(path, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        return path;
    }
    // A project file naming a directory of the temporary folder.
    wxString WriteProject(const std::string& name, const wxString& directory,
                          const std::string& title = "Korvanta Project File")
    {
        // Name, title and directory are put between quotes as they are, so a quote or backslash in
        // them must already be escaped for the clause syntax. The file name is fixed: a second
        // call in one test writes to the same path.
        return Write("project.kpf", "project(title = \"" + title + "\", name = \"" + name +
                                        "\", projectDir = \"" + U8(m_dir.File(directory)) + "\").\n");
    }
    // A diagram file of the kind with the clauses given.
    static std::string Diagram(const std::string& type, const std::string& clauses)
    {
        // The clauses follow unchanged, so each must bring its own period. An empty string gives a
        // diagram without shapes.
        return "diagram(type = \"" + type + "\", textdocum = \"\").\n" + clauses;
    }

    bool ImportInto(MPackage* target, const wxString& project)
    {
        AX_ExtImporter importer;
        return importer.ImportProject(m_model.get(), target, project);
    }

    // The first member of a container (or of a chain of names, "A/B/C") by
    // name; null when there is none.
    MElement* Find(const wxString& path, MElement* start = nullptr)
    {
        MElement* current = start ? start : Root();
        // The '\0' switches off the escape character of wxSplit, so a backslash in a name stays
        // part of the name. For "Domain/Order" the first round finds Domain and the second looks
        // for Order inside it.
        for (const wxString& name : wxSplit(path, '/', '\0')) {
            auto* container = dynamic_cast<MContainer*>(current);
            if (!container)
                return nullptr;
            MElement* next = nullptr;
            // Once next is set it is not replaced, so members win over relationships and
            // relationships over diagrams: a class Main hides a diagram Main of the same
            // container.
            for (ChildList* list : {&container->m_members, &container->m_relationships, &container->m_diagrams})
                for (MElement* child : *list)
                    if (!next && child->m_name == name)
                        next = child;
            if (!next)
                return nullptr;
            current = next;
        }
        return current;
    }
    // Every member of a container with that name.
    int CountNamed(const MContainer& container, const wxString& name)
    {
        // Counts direct members only; relationships, diagrams and deeper levels are left out.
        int count = 0;
        for (const MElement* child : container.m_members)
            count += child->m_name == name ? 1 : 0;
        return count;
    }

    // Names uuids in the order first met: the element's name (or kind)
    // with a number; "?" for a uuid no element has.
    wxString Id(const wxString& uuid)
    {
        if (uuid.empty())
            return "-";
        const auto found = m_ids.find(uuid);
        if (found != m_ids.end())
            return found->second;
        // A diagram record is shown by its r-name and gets no entry in m_ids, so it uses up no
        // number.
        const auto record = m_records.find(uuid);
        if (record != m_records.end())
            return record->second;
        const MElement* element = m_model->FindElement(uuid);
        // The "?" is not empty, so GetKindName() below is reached only when an element was found.
        wxString id = element ? element->m_name : wxString("?");
        if (id.empty())
            id = element->GetKindName();
        // One count runs over all names: if a class Order is met first and a class Item second,
        // they become Order#1 and Item#2.
        id = wxString::Format("%s#%zu", id, m_ids.size() + 1);
        m_ids[uuid] = id;
        return id;
    }
    static wxString Tag(const MElement& element, const char* name)
    {
        wxString value;
        element.GetTag(name, value);
        return value;
    }

    wxString DumpRecord(const MDiagramItem& record, const wxString& indent)
    {
        wxString line = indent;
        // Whatever is not an MDiagramElement is cast to MDiagramLine without a check, so a third
        // kind of record would need its own branch here.
        if (const auto* node = dynamic_cast<const MDiagramElement*>(&record))
            line += wxString::Format("node %d %s '%s' kind=%d", record.m_order, record.m_shapeClass, record.m_name,
                                     node->m_symbolKind);
        else
            line += wxString::Format("line %d %s kind=%d", record.m_order, record.m_shapeClass,
                                     static_cast<const MDiagramLine&>(record).m_lineKind);
        line += " of=" + Id(record.m_elementUuid) + " at=" + record.m_geometry;
        for (const auto& tag : record.m_taggedValues) {
            const wxString& value = tag.item->m_value;
            // A tag may hold the uuid of another record; it is replaced by that record's r-name,
            // and other values are printed unchanged.
            const auto named = m_records.find(value);
            line += " " + tag.key + "=" + (named == m_records.end() ? value : named->second);
        }
        // A line break in a name or tag becomes a backslash and an n, which keeps one record on
        // one line.
        line.Replace("\n", "\\n");
        return line + "\n";
    }

    // Prints the element on one line and its children two blanks deeper by calling itself. Text
    // fields and flags appear only when set, so a missing word in the dump means an empty or false
    // field.
    wxString Dump(MElement* element, const wxString& indent = wxString())
    {
        wxString line = indent + element->GetKindName() + " '" + element->m_name + "'";
        if (!element->m_stereotype.empty())
            line += " <<" + element->m_stereotype + ">>";
        if (element->m_kind == MKind::Attribute || element->m_kind == MKind::Operation)
            line += wxString::Format(" vis=%d", element->m_visibility);
        if (!element->m_typeText.empty())
            line += " type=" + element->m_typeText;
        if (!element->m_valueText.empty())
            line += " value=" + element->m_valueText;
        if (!element->m_multiplicity.empty())
            line += " mult=" + element->m_multiplicity;
        if (element->m_isAbstract)
            line += " abstract";
        if (element->m_isLeaf)
            line += " leaf";
        if (element->m_isActive)
            line += " active";
        if (element->m_isTemplate)
            line += " template";
        if (!element->m_extraData.empty())
            line += " extra=" + element->m_extraData;
        if (const auto* relation = dynamic_cast<const MDirectedRelationship*>(element)) {
            // One after the other: the ids are numbered in the order met.
            const wxString source = Id(relation->m_sourceUuid);
            line += " " + source + " -> " + Id(relation->m_targetUuid);
        }
        if (const auto* association = dynamic_cast<const MAssociation*>(element)) {
            // Each Format() call holds a single Id(), so the ids are numbered for end 1 first and
            // end 2 second.
            for (const MAssociationEnd* end : {&association->m_end1, &association->m_end2})
                line += wxString::Format(" (%s '%s' %s vis=%d agg=%d nav=%d)", Id(end->m_typeUuid), end->m_name,
                                         end->m_multiplicity, end->m_visibility, end->m_aggregation,
                                         end->m_navigable ? 1 : 0);
        }
        if (!element->m_documentation.empty())
            line += " doc=" + element->m_documentation;
        if (const auto* diagram = dynamic_cast<const MDiagram*>(element))
            line += wxString::Format(" diagramkind=%d", diagram->m_diagramKind);
        line.Replace("\n", "\\n");
        line += "\n";
        if (auto* cls = dynamic_cast<MClass*>(element)) {
            for (const auto& attribute : cls->m_attributes)
                line += Dump(attribute.get(), indent + "  ");
            for (const auto& operation : cls->m_operations)
                line += Dump(operation.get(), indent + "  ");
        }
        if (auto* container = dynamic_cast<MContainer*>(element)) {
            for (ChildList* list : {&container->m_members, &container->m_relationships, &container->m_diagrams})
                for (MElement* child : *list)
                    line += Dump(child, indent + "  ");
        }
        if (auto* diagram = dynamic_cast<MDiagram*>(element)) {
            // All records are named before the first is printed, because a tag may refer to a
            // record later in the list. The name is made from m_order alone, so records of two
            // diagrams can share one.
            for (const auto& record : diagram->m_items)
                m_records[record->GetUuid()] = wxString::Format("r%d", record->m_order);
            for (const auto& record : diagram->m_items)
                line += DumpRecord(*record, indent + "  ");
        }
        return line;
    }

    std::unique_ptr<MModel> m_model;
    MModel* m_old = nullptr;
    kvtest::TempDir m_dir;
    // Uuid to shown name, filled by Id(). It is not cleared within a test, so an element keeps its
    // name from one dump to the next.
    std::map<wxString, wxString> m_ids;
    // Uuid to r-name, filled when Dump() reaches a diagram; Id() and DumpRecord() know no record
    // of a diagram not yet dumped.
    std::map<wxString, wxString> m_records;
};
