#pragma once
// What a file shows of itself in its first elements: its XMI version, the
// root element with its namespace and the first element of its content. It
// tells, before anything of the open model changes, whether an XMI 2.x file
// holds the model records that this program reads (its own files, and the
// files of tools that write the same records), and names what the file is
// for the user when it does not.

#include <wx/string.h>

#include <cstddef>

struct XmiFileShape
{
    bool wellFormed = false;  // the elements looked at parse
    wxString version;         // "xmi.version", else "xmi:version"
    wxString rootName;        // as written, prefix included
    wxString rootNamespace;
    // The namespace the root declares for the prefix "xmi", and whether the
    // version came from "xmi:version".
    wxString xmiNamespace;
    bool prefixedVersion = false;
    // The first element of the content (below an "XMI" root, the first one
    // after its documentation), and its "xmi:type".
    wxString contentName;
    wxString contentNamespace;
    wxString contentType;

    // Whether the content starts with a model record the XMI 2.x reader
    // reads: an element of "xmi:type" "uml:Model" or "uml:Package" (on an
    // import also an element named "uml:Package").
    bool HasModelRecord(bool import) const;
    // Whether the file is XMI in the form of version 2 and later (the XMI
    // elements and attributes in a namespace of their own), whatever
    // version it gives or lacks.
    bool IsXmi2Form() const;
    // "XMI 2.0, root element uml:Model of the namespace http://...", and for
    // an XMI root the element it holds, for a message.
    wxString Describe() const;
};

// Looks at the first elements of a document's text (the rest is not read).
XmiFileShape ProbeXmiFile(const char* text, std::size_t size);
