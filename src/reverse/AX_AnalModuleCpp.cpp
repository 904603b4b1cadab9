#include "reverse/AX_AnalModuleCpp.h"

#include "model/AX_ModelManager.h"
#include "model/MClass.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "model/PathUtil.h"
#include "reverse/AX_CppParse.h"
#include "reverse/AX_CppScan.h"
#include "reverse/AnalysisOptions.h"

#include <algorithm>
#include <limits>

#include <wx/ffile.h>
#include <wx/regex.h>
#include <wx/filename.h>

namespace {

// The classes the file declares in its text, for a file whose preprocessed
// text gave none: they stand inside "#if" branches that the model's macros
// switch off. Empty when the text declares none either.
wxString ClassesInBranchesOff(const wxString& path)
{
    wxFFile in(path, "rb");
    wxString text;
    if (!in.IsOpened() || !in.ReadAll(&text))
        return wxString();
    // An export macro may stand before the name ("class WXDLLIMPEXP_CORE
    // wxButtonBase"): words in capitals followed by another name are skipped.
    wxRegEx declaration("(^|[^A-Za-z0-9_])(class|struct)[ \t]+((?:[A-Z][A-Z0-9_]*[ \t]+)*)"
                        "([A-Za-z_][A-Za-z0-9_]*)[^;{()]*\\{",
                        wxRE_ADVANCED);
    std::vector<wxString> names;
    wxString rest = text;
    size_t start = 0;
    size_t length = 0;
    while (declaration.IsValid() && declaration.Matches(rest) && declaration.GetMatch(&start, &length, 0)) {
        const wxString name = declaration.GetMatch(rest, 4);
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
        rest = rest.Mid(start + length);
    }
    if (names.empty())
        return wxString();
    wxString list;
    for (const wxString& name : names)
        list += (list.empty() ? "" : ", ") + name;
    return wxString::Format("%zu classes are inside #if branches that are off: %s", names.size(), list);
}

// A preprocessor line of a header: its directive word ("define", "ifndef"),
// the word after it and the line as written, with the lines its trailing
// backslashes join to it.
struct DirectiveLine
{
    int first = 0;  // line number, from 0
    int last = 0;
    wxString word;
    wxString operand;
    wxString tail;  // what follows the operand on its line
    wxString text;
    wxString included;  // of an include: "<string>" or "\"node.h\""
};

// What a header's own preprocessor lines give back to its classes.
struct HeaderLines
{
    // The operand of every "#include", in order, separated by ";".
    wxString includes;
    // Every other directive line, and the include lines, in order.
    std::vector<DirectiveLine> directives;
};

bool IsConditionalOpening(const wxString& word)
{
    return word == "if" || word == "ifdef" || word == "ifndef";
}

bool IsConditionalBranch(const wxString& word) { return word == "elif" || word == "else"; }

// Where a "/*" outside string literals opens a comment that the text does
// not close; npos when there is none.
size_t CommentOpeningLeftOpen(const wxString& text)
{
    bool quoted = false;
    size_t open = wxString::npos;
    for (size_t i = 0; i + 1 < text.length(); ++i) {
        const wxUniChar c = text[i];
        const wxUniChar next = text[i + 1];
        if (open != wxString::npos) {
            if (c == '*' && next == '/') {
                open = wxString::npos;
                ++i;
            }
        } else if (c == '"' && (i == 0 || text[i - 1] != '\\')) {
            quoted = !quoted;
        } else if (!quoted && c == '/' && next == '/') {
            return wxString::npos;
        } else if (!quoted && c == '/' && next == '*') {
            open = i;
            ++i;
        }
    }
    return open;
}

// The header read once: its includes, and its directive lines outside block
// comments and the generator's user blocks (what a user block holds comes
// back with the block itself).
HeaderLines ReadHeaderLines(const wxString& path)
{
    HeaderLines read;
    wxFFile in(path, "rb");
    wxString text;
    if (!in.IsOpened() || !in.ReadAll(&text))
        return read;
    const wxArrayString lines = wxSplit(text, '\n', '\0');
    bool inComment = false;
    bool inUserBlock = false;
    for (size_t number = 0; number < lines.size(); ++number) {
        wxString line = lines[number];
        line.Trim(false).Trim(true);
        if (inComment) {
            if (line.Contains("*/"))
                inComment = false;
            continue;
        }
        if (line.StartsWith("/*") && !line.Contains("*/")) {
            inComment = true;
            continue;
        }
        if (line.StartsWith("//#UBLK-BEG-") || line.StartsWith("/*#UBLK-BEG-")) {
            inUserBlock = true;
            continue;
        }
        if (line.StartsWith("//#UBLK-END-") || line.StartsWith("/*#UBLK-END-")) {
            inUserBlock = false;
            continue;
        }
        if (!line.StartsWith("#"))
            continue;
        wxString rest = line.Mid(1).Trim(false);
        DirectiveLine directive;
        directive.first = static_cast<int>(number);
        size_t wordEnd = 0;
        while (wordEnd < rest.length() && wxIsalpha(rest[wordEnd]))
            ++wordEnd;
        directive.word = rest.Left(wordEnd);
        rest = rest.Mid(wordEnd).Trim(false);
        if (directive.word == "include") {
            const bool angled = rest.StartsWith("<");
            const size_t close = angled || rest.StartsWith("\"") ? rest.find(angled ? '>' : '"', 1)
                                                                  : wxString::npos;
            if (close != wxString::npos) {
                directive.included = rest.Left(close + 1);
                read.includes += (read.includes.empty() ? "" : ";") + directive.included;
            }
        }
        size_t operandEnd = rest.StartsWith("!") ? 1 : 0;
        while (operandEnd < rest.length() && (wxIsalnum(rest[operandEnd]) || rest[operandEnd] == '_'))
            ++operandEnd;
        directive.operand = rest.Left(operandEnd);
        directive.tail = rest.Mid(operandEnd).BeforeFirst('\n').Trim(false).Trim(true);
        directive.text = lines[number];
        directive.text.Trim(true);
        // A backslash at the end of a line joins the next one to it.
        while (directive.text.EndsWith("\\") && number + 1 < lines.size()) {
            ++number;
            wxString next = lines[number];
            next.Trim(true);
            directive.text += "\n" + next;
        }
        directive.last = static_cast<int>(number);
        // A comment that begins behind the directive and goes on over the
        // next lines is left out: written back alone, its opening would
        // swallow the code after it.
        const size_t opening = CommentOpeningLeftOpen(directive.text);
        if (opening != wxString::npos) {
            directive.text.Truncate(opening);
            directive.text.Trim(true);
            inComment = true;
        }
        if (!inUserBlock || directive.word == "include")
            read.directives.push_back(directive);
    }
    return read;
}

// The name an include guard opening tests: "X" for "#ifndef X" and for
// "#if !defined(X)"; empty for any other line.
wxString GuardName(const DirectiveLine& line)
{
    if (line.word == "ifndef")
        return line.operand;
    if (line.word != "if" || line.operand != "!defined")
        return wxString();
    wxString name = line.tail;
    if (name.StartsWith("(") && name.EndsWith(")"))
        name = name.Mid(1, name.length() - 2);
    return name.Trim(false).Trim(true);
}

// A conditional among directive lines: the indexes of its "#if" line and
// of its "#elif" and "#else" lines, and of its "#endif".
struct Conditional
{
    std::vector<size_t> heads;
    size_t end = 0;
};

// Which of the directive lines of one stretch between classes come back:
// "#define" lines and the like with the conditionals around them. An include
// comes back only inside a conditional of the stretch, so the class's include
// list holds the others; a conditional left empty without them does not come
// back. A conditional still open at the end of the stretch encloses the class
// that follows it (the include guard among them): when `classFollows`, its
// opening and earlier branches are left out with the guard's own define;
// otherwise it belongs to a later stretch and is left out whole. A branch or
// "#endif" of a conditional opened before the stretch is left out with the
// branch. `closed` gets the conditionals that close inside the stretch.
std::vector<bool> LinesThatComeBack(const std::vector<const DirectiveLine*>& lines, bool classFollows,
                                    std::vector<Conditional>& closed)
{
    const size_t count = lines.size();
    std::vector<bool> keep(count, true);
    std::vector<bool> foreign(count, false);
    std::vector<Conditional> open;
    bool inForeignBranch = false;
    for (size_t i = 0; i < count; ++i) {
        const wxString& word = lines[i]->word;
        if (word == "include")
            keep[i] = false;
        if (IsConditionalOpening(word)) {
            open.push_back(Conditional{{i}, 0});
        } else if (IsConditionalBranch(word)) {
            if (open.empty())
                inForeignBranch = true;
            else
                open.back().heads.push_back(i);
        } else if (word == "endif") {
            if (open.empty()) {
                foreign[i] = true;
                inForeignBranch = false;
            } else {
                open.back().end = i;
                closed.push_back(open.back());
                open.pop_back();
            }
        }
        if (inForeignBranch)
            foreign[i] = true;
    }
    for (const Conditional& group : closed)
        for (size_t i = group.heads.front() + 1; i < group.end; ++i)
            if (lines[i]->word == "include")
                keep[i] = true;
    for (const Conditional& group : open) {
        const size_t last = classFollows ? group.heads.back() : count - 1;
        for (size_t i = group.heads.front(); i <= last; ++i)
            keep[i] = false;
        if (!classFollows || group.heads.size() != 1)
            continue;
        const wxString guard = GuardName(*lines[group.heads.front()]);
        for (size_t i = group.heads.front() + 1; !guard.empty() && i < count; ++i) {
            if (lines[i]->word == "include")
                continue;
            if (lines[i]->word == "define" && lines[i]->operand == guard && lines[i]->tail.empty())
                keep[i] = false;
            break;
        }
    }
    for (size_t i = 0; i < count; ++i)
        if (foreign[i] || (lines[i]->word == "pragma" && lines[i]->operand == "once"))
            keep[i] = false;
    for (const Conditional& group : closed) {
        bool holdsLines = false;
        for (size_t i = group.heads.front() + 1; i < group.end && !holdsLines; ++i)
            holdsLines = keep[i] && std::find(group.heads.begin(), group.heads.end(), i) == group.heads.end();
        if (holdsLines)
            continue;
        for (size_t head : group.heads)
            keep[head] = false;
        keep[group.end] = false;
    }
    return keep;
}

// The kept lines from `from` up to `to`, as written; a blank line where
// the header had lines between them. The includes among them are named in
// `conditionalIncludes`.
void AppendKeptLines(const std::vector<const DirectiveLine*>& lines, const std::vector<bool>& keep, size_t from,
                     size_t to, wxString& text, std::vector<wxString>& conditionalIncludes)
{
    int previousLast = -2;
    for (size_t i = from; i < to; ++i) {
        if (!keep[i])
            continue;
        if (!lines[i]->included.empty())
            conditionalIncludes.push_back(lines[i]->included);
        if (!text.empty())
            text += lines[i]->first > previousLast + 1 ? "\n\n" : "\n";
        text += lines[i]->text;
        previousLast = lines[i]->last;
    }
}

// The directive lines of `outsideBodies` (those outside every class body)
// on the lines from `fromLine` to before `toLine`.
std::vector<const DirectiveLine*> LinesBetween(const std::vector<const DirectiveLine*>& outsideBodies,
                                               int fromLine, int toLine)
{
    std::vector<const DirectiveLine*> lines;
    for (const DirectiveLine* line : outsideBodies)
        if (line->first >= fromLine && line->first < toLine)
            lines.push_back(line);
    return lines;
}

// The directive lines that stood before a class whose declaration begins on
// `headLine`, as they come back in front of it: the lines before the first
// include outside any conditional go to `beforeIncludes`, the others to
// `afterIncludes`.
void DirectivesBefore(const std::vector<const DirectiveLine*>& outsideBodies, int headLine,
                      wxString& beforeIncludes, wxString& afterIncludes,
                      std::vector<wxString>& conditionalIncludes)
{
    const std::vector<const DirectiveLine*> lines = LinesBetween(outsideBodies, 0, headLine);
    std::vector<Conditional> closed;
    const std::vector<bool> keep = LinesThatComeBack(lines, true, closed);
    // The first include that no kept conditional encloses splits the lines.
    const size_t count = lines.size();
    size_t split = count;
    for (size_t i = 0; i < count && split == count; ++i) {
        if (lines[i]->word != "include")
            continue;
        const bool enclosed = std::any_of(closed.begin(), closed.end(), [&](const Conditional& group) {
            return keep[group.end] && group.heads.front() < i && i < group.end;
        });
        if (!enclosed)
            split = i;
    }
    AppendKeptLines(lines, keep, 0, split, beforeIncludes, conditionalIncludes);
    AppendKeptLines(lines, keep, split, count, afterIncludes, conditionalIncludes);
}

// The line of each position of the text, for positions in rising order.
std::vector<int> LinesOf(const wxString& text, const std::vector<int>& positions)
{
    std::vector<int> lines;
    int line = 0;
    int at = 0;
    auto it = text.begin();
    for (int position : positions) {
        for (; at < position && it != text.end(); ++at, ++it)
            if (*it == '\n')
                ++line;
        lines.push_back(line);
    }
    return lines;
}

// Gives each top-level record of the header the header's includes and the
// directive lines that stood before it.
void GiveHeaderLines(const wxString& path, const wxString& scannedText, const ClassRecords& records)
{
    const HeaderLines read = ReadHeaderLines(path);
    std::vector<AN_Class*> topLevel;
    for (const auto& record : records)
        if (!record->outer)
            topLevel.push_back(record.get());
    std::vector<int> positions;
    for (const AN_Class* record : topLevel) {
        positions.push_back(std::max(record->sourceStart, 0));
        positions.push_back(std::max(record->sourceEnd, record->sourceStart));
    }
    std::vector<std::pair<size_t, size_t>> order;  // position, index
    for (size_t i = 0; i < positions.size(); ++i)
        order.emplace_back(positions[i], i);
    std::sort(order.begin(), order.end());
    std::vector<int> sorted;
    for (const auto& entry : order)
        sorted.push_back(static_cast<int>(entry.first));
    const std::vector<int> sortedLines = LinesOf(scannedText, sorted);
    std::vector<int> lines(positions.size());
    for (size_t i = 0; i < order.size(); ++i)
        lines[order[i].second] = sortedLines[i];
    // The top-level bodies follow each other, in the order of `sortedLines`.
    std::vector<const DirectiveLine*> outsideBodies;
    size_t body = 0;
    for (const DirectiveLine& line : read.directives) {
        while (body + 1 < sortedLines.size() && sortedLines[body + 1] <= line.first)
            body += 2;
        const bool inBody = body + 1 < sortedLines.size() && line.first > sortedLines[body] &&
                            line.first < sortedLines[body + 1];
        if (!inBody)
            outsideBodies.push_back(&line);
    }
    for (size_t i = 0; i < topLevel.size(); ++i) {
        AN_Class* record = topLevel[i];
        record->headerIncludes = read.includes;
        if (record->sourceStart < 0)
            continue;
        std::vector<wxString> conditional;
        DirectivesBefore(outsideBodies, lines[2 * i], record->directivesBeforeIncludes,
                         record->directivesAfterIncludes, conditional);
        // What stands after the class up to the next one comes back after
        // it too ("#pragma pack(pop)", the macros that use the class).
        const int nextHead = i + 1 < topLevel.size() ? lines[2 * (i + 1)] : std::numeric_limits<int>::max();
        const std::vector<const DirectiveLine*> after = LinesBetween(outsideBodies, lines[2 * i + 1] + 1, nextHead);
        std::vector<Conditional> closed;
        const std::vector<bool> keep = LinesThatComeBack(after, false, closed);
        AppendKeptLines(after, keep, 0, after.size(), record->directivesAfterClass, conditional);
        if (conditional.empty())
            continue;
        // Those come back inside their conditionals, not in the list.
        wxArrayString items = wxSplit(read.includes, ';', '\0');
        for (const wxString& included : conditional) {
            const int at = items.Index(included);
            if (at != wxNOT_FOUND)
                items.RemoveAt(at);
        }
        record->headerIncludes = wxJoin(items, ';', '\0');
    }
}

constexpr int kMaxOuterPasses = 10;

std::vector<AN_Class*> Pointers(const ClassRecords& records)
{
    std::vector<AN_Class*> list;
    for (const auto& record : records)
        list.push_back(record.get());
    return list;
}

// Whether the record is the candidate or one of its outer records: taking
// such a candidate as outer record would make a ring that no name walk ends.
bool Encloses(const AN_Class* record, const AN_Class* candidate)
{
    for (const AN_Class* step = candidate; step; step = step->outer)
        if (step == record)
            return true;
    return false;
}

} // namespace

void GiveModuleHeaderLines(const wxString& path, AN_Class& record)
{
    const HeaderLines read = ReadHeaderLines(path);
    std::vector<const DirectiveLine*> lines;
    for (const DirectiveLine& line : read.directives)
        lines.push_back(&line);
    // The module stands for the whole header. An include guard around it
    // ends with the header's last directive line; the lines up to there
    // stand before the module, so the guard stays open and is left out.
    int end = std::numeric_limits<int>::max();
    size_t first = 0;
    while (first < lines.size() && lines[first]->word == "include")
        ++first;
    if (first < lines.size() && !GuardName(*lines[first]).empty()) {
        int depth = 0;
        for (size_t i = first; i < lines.size(); ++i) {
            if (IsConditionalOpening(lines[i]->word))
                ++depth;
            else if (lines[i]->word == "endif" && --depth == 0) {
                if (i + 1 == lines.size())
                    end = lines[i]->first;
                break;
            }
        }
    }
    std::vector<wxString> conditional;
    DirectivesBefore(lines, end, record.directivesBeforeIncludes, record.directivesAfterIncludes, conditional);
    // The includes inside conditionals come back in them, not in the list.
    wxArrayString items = wxSplit(read.includes, ';', '\0');
    for (const wxString& included : conditional) {
        const int at = items.Index(included);
        if (at != wxNOT_FOUND)
            items.RemoveAt(at);
    }
    record.headerIncludes = wxJoin(items, ';', '\0');
}

AX_AnalModuleCpp::AX_AnalModuleCpp(AX_ModelManager& models) : AX_AnalModuleBase(1, models)
{
    m_title = "C++";
}

bool AX_AnalModuleCpp::ImportFile(MElement*, const wxString& path, ClassRecords& records,
                                  AX_RelationsTable&)
{
    ClearError();
    const wxString packagePath = MakeRelativePath(path, options.rootDirectory);
    AX_CppScan scan;
    if (!LoadSource(scan, path))
        return false;
    AX_CppParse parser(scan, packagePath);
    if (!RunParse(scan, parser, path, true))
        return false;
    pendingOuterClasses.insert(pendingOuterClasses.end(), parser.qualifiedClasses.begin(),
                               parser.qualifiedClasses.end());
    if (parser.classes.empty() && UsePreprocessor())
        noticeMessage = ClassesInBranchesOff(path);

    wxString implementationExtension = m_models.GetImplementationExtension();
    if (implementationExtension.StartsWith("."))
        implementationExtension = implementationExtension.Mid(1);
    const wxFileName file(path, wxPATH_UNIX);
    if (!IsImplementationExtension(file.GetExt(), implementationExtension)) {
        wxString implementation = file.GetPath(wxPATH_GET_VOLUME, wxPATH_UNIX) + "/";
        if (!options.secondDirectory.empty())
            implementation += options.secondDirectory + "/";
        implementation += file.GetName() + "." + implementationExtension;
        AX_CppScan second;
        const wxString kept = errorMessage;
        // A missing or unreadable implementation file leaves the header's records as they are.
        if (FileExists(implementation) && LoadSource(second, implementation)) {
            AX_CppParse bodies(second, packagePath);
            const ElementKeysIgnored keys(true);
            bodies.ParseImplementation(Pointers(parser.classes), true);
        }
        errorMessage = kept;
        GiveHeaderLines(path, scan.GetText(), parser.classes);
    }
    AppendRecords(parser, records);
    return true;
}

bool AX_AnalModuleCpp::AnalyzeClass(MClass* cls, std::vector<MClass*>& classes,
                                    AX_RelationsTable& table)
{
    ClearError();
    if (!cls)
        return false;
    wxString headerExtension = m_models.GetHeaderExtension();
    EnsureDotExtension(headerExtension, ".h");
    wxString path;
    if (!FindClassSource(*cls, headerExtension, path))
        return false;
    const wxString packagePath = GeneratedPackagePath(*cls);
    AX_CppScan scan;
    if (!LoadSource(scan, path))
        return false;
    AX_CppParse parser(scan, packagePath);
    if (!RunParse(scan, parser, path, false))
        return false;
    // The records die with this analysis: their outer records are found now,
    // so the pending list never keeps a record that was deleted.
    pendingOuterClasses.insert(pendingOuterClasses.end(), parser.qualifiedClasses.begin(),
                               parser.qualifiedClasses.end());
    ResolveOuterClasses(parser.classes);

    MModel* model = m_models.GetModel();
    if (model && !model->GetRoot()->HasConstraint("ce_suppress_reverse_cpp")) {
        wxString implementationExtension = m_models.GetImplementationExtension();
        EnsureDotExtension(implementationExtension, ".cpp");
        const wxString implementation = ImplementationPathFor(*cls, implementationExtension);
        AX_CppScan second;
        const wxString kept = errorMessage;
        if (FileExists(implementation) && LoadSource(second, implementation)) {
            AX_CppParse bodies(second, packagePath);
            bodies.ParseImplementation(Pointers(parser.classes), m_models.IsMethodCodeInModel());
        }
        errorMessage = kept;
    }
    ClassRecords records = std::move(parser.classes);
    parser.classes.clear();
    return UpdateModel(cls, records, table, classes);
}

void AX_AnalModuleCpp::ResolveOuterClasses(const ClassRecords& records)
{
    for (int pass = 0; pass < kMaxOuterPasses && !pendingOuterClasses.empty(); ++pass) {
        for (auto it = pendingOuterClasses.begin(); it != pendingOuterClasses.end();) {
            AN_Class* pending = *it;
            AN_Class* outer = nullptr;
            for (const auto& candidate : records)
                if (!Encloses(pending, candidate.get()) &&
                    candidate->GetQualifiedName() + "::" + pending->name ==
                        pending->declaredQualifiedName) {
                    outer = candidate.get();
                    break;
                }
            if (!outer) {
                ++it;
                continue;
            }
            pending->outer = outer;
            it = pendingOuterClasses.erase(it);
        }
    }
    pendingOuterClasses.clear();
}
