/*
 * Fills and compares operation records. Names and types are stripped on the way in, so the exact
 * comparisons in SetArgumentType and IsEqual are not upset by stray outer blanks.
 */
#include "reverse/AN_Method.h"

#include "model/MTextUtil.h"

void AN_Method::SetName(const wxString& text)
{
    name = StripRecordText(text);
}

void AN_Method::SetReturnType(const wxString& text)
{
    returnType = StripRecordText(text);
}

void AN_Method::SetBody(const wxString& text)
{
    body = StripRecordText(text);
    DisableUserBlockMarkers(body);
}

void AN_Method::AddArgument(std::unique_ptr<AN_Argument> argument)
{
    if (argument)
        arguments.push_back(std::move(argument));
}

void AN_Method::SetArgumentType(const wxString& argumentName, const wxString& argumentType)
{
    // A name that matches no argument changes nothing and is not reported.
    for (auto& argument : arguments) {
        if (argument->name == argumentName) {
            argument->SetType(argumentType);
            return;
        }
    }
}

wxString AN_Method::GetArgumentTypes() const
{
    wxString types;
    for (size_t i = 0; i < arguments.size(); ++i) {
        // The separator goes before every type but the first, so "int" and "char*" give "int,
        // char*"; an argument without a type still takes its place.
        if (i > 0)
            types += ", ";
        types += arguments[i]->type;
    }
    return types;
}

bool AN_Method::IsEqual(const AN_Method& other) const
{
    // The modifier lists must agree in order too. Equal argument counts are established here,
    // which lets the loop below index both lists.
    if (name != other.name || returnType != other.returnType || body != other.body ||
        comment != other.comment || isConstructor != other.isConstructor ||
        isDestructor != other.isDestructor || uuid != other.uuid ||
        attributeText != other.attributeText || initializer != other.initializer ||
        throws != other.throws || implements != other.implements || handles != other.handles ||
        externalLibrary != other.externalLibrary || functionTemplate != other.functionTemplate ||
        modifiers != other.modifiers || arguments.size() != other.arguments.size())
        return false;
    for (size_t i = 0; i < arguments.size(); ++i)
        if (arguments[i]->IsNotEqual(*other.arguments[i]))
            return false;
    return true;
}
