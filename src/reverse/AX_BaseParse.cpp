/*
 * Holds what the language parsers share: running a parse and handing over its records, reading key
 * lines and comments, and tidying operation bodies. Run has to come before TakeClasses, and a
 * failed parse leaves nothing to take. The comment readers are thin layers over the scanner that
 * decide what is cleared, merged or tried next. ApplyClassKeyLine and CleanOperationBody change
 * the record or body they are given and touch no parser state.
 */
#include "reverse/AX_BaseParse.h"

#include "codegen/ModelFacts.h"
#include "reverse/AX_LexScan.h"

bool AX_BaseParse::Run()
{
    const bool ok = Parse();
    if (!ok)
        classes.clear();
    return ok;
}

std::vector<std::unique_ptr<AN_Class>> AX_BaseParse::TakeClasses()
{
    std::vector<std::unique_ptr<AN_Class>> taken;
    taken.swap(classes);
    return taken;
}

void AX_BaseParse::ApplyClassKeyLine(AN_Class& record, const wxString& keyLine, bool kind, bool bases)
{
    if (keyLine.empty())
        return;
    const KeyFacts facts(keyLine);
    // A key line of another kind leaves the record untouched.
    if (facts.Kind() != "class" && facts.Kind() != "CMODULE")
        return;
    for (const wxString& name : facts.List("depends"))
        record.AddDependency(name);
    for (const wxString& name : facts.List("package-depends"))
        record.packageDependencies.push_back(name);
    if (kind) {
        if (facts.Has("interface"))
            record.keyword = "interface";
        // The modifier may already be there from the source; the check keeps it from standing
        // twice.
        if (facts.Has("abstract") && !record.HasModifier("abstract"))
            record.AddModifier("abstract");
    }
    if (bases) {
        for (const wxString& name : facts.List("generalizes"))
            record.AddBaseClass(name, "public");
        for (const wxString& name : facts.List("realizes"))
            record.AddRealization(name);
    }
}

int AX_BaseParse::CountOperationsNamed(const AN_Class& classRecord, const wxString& operationName)
{
    int count = 0;
    // Compares names alone, so overloads add up: f() and f(int) give 2 for f.
    for (const auto& operation : classRecord.operations)
        if (operation->name == operationName)
            ++count;
    return count;
}

void AX_BaseParse::ReadJavaComment(const AX_LexScan& scanner, int pos, wxString& comment,
                                   wxString& annotations)
{
    // The comment is replaced while annotations accumulate, with newly found ones put in front of
    // those the caller passed in.
    comment.clear();
    wxString found;
    scanner.GetCommentWithAnnotations(pos, comment, found);
    if (!found.empty())
        annotations = annotations.empty() ? found : found + "\n" + annotations;
}

void AX_BaseParse::ReadBlockComment(const AX_LexScan& scanner, int pos, wxString& comment,
                                    wxString& second, bool alsoLineComments)
{
    comment.clear();
    scanner.GetBlockComment(pos, comment, true);
    // Only this fallback hands second to the scanner; otherwise it keeps the caller's text.
    if (alsoLineComments && comment.empty())
        scanner.GetLineComment(pos, comment, second);
}

void AX_BaseParse::ReadLineComment(const AX_LexScan& scanner, int pos, wxString& comment,
                                   wxString& attributes)
{
    scanner.GetLineComment(pos, comment, attributes);
}

void AX_BaseParse::ReadBasicComment(const AX_LexScan& scanner, int pos, wxString& comment,
                                    wxString& attributes)
{
    scanner.GetVBComment(pos, comment, attributes);
}

void AX_BaseParse::CleanOperationBody(wxString& body, const wxString& language)
{
    static const wxChar* const kBeginMarkers[] = {wxS("//#UBLK-BEG-METHOD"), wxS("/*#UBLK-BEG-METHOD"),
        wxS("'#UBLK-BEG-METHOD"), wxS("//(NOTALLOWED)-BEG-METHOD"), wxS("/*(NOTALLOWED)-BEG-METHOD"),
        wxS("'(NOTALLOWED)-BEG-METHOD")};
    const bool basic = language == wxS("VB");

    body.Trim(true).Trim(false);
    for (const wxChar* marker : kBeginMarkers) {
        if (body.StartsWith(marker)) {
            const size_t lineFeed = body.find('\n');
            if (lineFeed != wxString::npos && lineFeed > 0)
                body.Remove(0, lineFeed + 1);
            break;
        }
    }

    // A VB.Net body is the raw text up to "End Sub", so the method block's end
    // marker stands in it as its last line. Kept, it would be written into
    // the block again, neutralised, at every generation.
    if (basic) {
        const size_t lastBreak = body.rfind('\n');
        wxString last = lastBreak == wxString::npos ? body : body.Mid(lastBreak + 1);
        last.Trim(false);
        if (last.StartsWith(wxS("'#UBLK-END-METHOD")) || last.StartsWith(wxS("'(NOTALLOWED)-END-METHOD"))) {
            body.Truncate(lastBreak == wxString::npos ? 0 : lastBreak);
            body.Trim(true);
        }
    }

    // The indentation to remove is measured on the closing line, which is the last line in VB and
    // the blanks right before the final brace elsewhere. It is not a minimum over all lines.
    int width = 0;
    if (basic) {
        const size_t lastBreak = body.rfind('\n');
        size_t i = lastBreak == wxString::npos ? 0 : lastBreak + 1;
        while (i < body.length() && body[i] != '\n' && IsBlankChar(body[i])) {
            ++width;
            ++i;
        }
    } else if (body.EndsWith(wxS("}"))) {
        int i = static_cast<int>(body.length()) - 2;
        while (i >= 0 && body[i] != '\n' && IsBlankChar(body[i])) {
            ++width;
            --i;
        }
    }

    if (!body.empty()) {
        wxString rebuilt;
        rebuilt.reserve(body.length());
        int column = 0;
        bool beyond = false;
        for (wxChar c : body) {
            if (c == '\n') {
                rebuilt += c;
                // Columns count from 1 here, so with a width of 4 a line indented by eight spaces
                // loses columns 1 to 4 and keeps four. Once a character other than a blank is met,
                // beyond keeps the blanks after it.
                column = 1;
                beyond = false;
            } else if (!IsBlankChar(c)) {
                rebuilt += c;
                beyond = true;
                ++column;
            } else if (c == '\t') {
                // A tab is spelled out column by column, so one that straddles the width survives
                // in part: with a width of 4 a leading tab leaves four spaces.
                for (int k = 0; k < 8; ++k, ++column)
                    if (beyond || column > width)
                        rebuilt += ' ';
            } else {
                if (beyond || column > width)
                    rebuilt += c;
                ++column;
            }
        }
        body = rebuilt;
    }

    // "{ return 1; }" becomes "{ return 1;" with the brace on the next line. A brace that already
    // stands alone comes out the same, as the trim also removes the line break before it.
    if (!basic && body.EndsWith(wxS("}"))) {
        body.Last() = ' ';
        body.Trim(true);
        body += "\n}";
    }
}
