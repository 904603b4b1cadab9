/*
 * Keeps one shared pointer to the installed source and answers with a static do-nothing object
 * while it is null.
 */
#include "reverse/IAssociationTexts.h"

namespace {
IAssociationTexts s_nothing;
IAssociationTexts* s_texts = nullptr;
} // namespace

IAssociationTexts& AssociationTexts()
{
    return s_texts ? *s_texts : s_nothing;
}

IAssociationTexts* SetAssociationTexts(IAssociationTexts* texts)
{
    IAssociationTexts* old = s_texts;
    s_texts = texts;
    return old;
}
