/*
 * Lets a GTK print dialog run unattended by polling for it from a timer. The constructor narrows
 * the print backends and starts the timer, Prepare must be applied to the print data before
 * printing, and Notify then answers the dialog while its event loop runs. The destructor stops the
 * polling and restores the backends.
 */
#include "support/ToolkitPrintToFile.h"

#include <wx/filename.h>
#include <wx/time.h>
#if defined(__WXGTK__) && wxUSE_GTKPRINT
#include <wx/gtk/print.h>

#include <dlfcn.h>
#endif

namespace kvtest {

namespace {

#if defined(__WXGTK__) && wxUSE_GTKPRINT
// The toolkit's library is loaded with the program, but its headers are not
// part of the build: its calls are looked up by name.
template <class Function>
Function Lookup(const char* name)
{
    // Gives null when no loaded library has the name, so callers test the result before using it.
    // Nothing checks the signature: the type passed in must match the real function.
    return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

// Mirrors the memory layout of GLib's GList, whose nodes are read directly; the order of the
// fields matters.
struct ToolkitList
{
    void* data;
    ToolkitList* next;
    ToolkitList* prev;
};

// The values of GTK_RESPONSE_OK and GTK_RESPONSE_CANCEL.
constexpr int kResponseOk = -5;
constexpr int kResponseCancel = -6;
// The name the toolkit gives its file printer.
constexpr const char* kFilePrinter = "Print to File";
#endif

} // namespace

ToolkitPrintToFile::ToolkitPrintToFile(const wxString& pdfPath, int deadlineMs)
    : m_path(pdfPath), m_deadlineMs(deadlineMs)
{
#if defined(__WXGTK__) && wxUSE_GTKPRINT
    // Only the file backend: the printer server's backend waits for a server
    // that a test machine need not run.
    auto settings = Lookup<void* (*)()>("gtk_settings_get_default");
    auto get = Lookup<void (*)(void*, const char*, ...)>("g_object_get");
    auto set = Lookup<void (*)(void*, const char*, ...)>("g_object_set");
    auto release = Lookup<void (*)(void*)>("g_free");
    // The default settings are null without a display. Nothing is changed unless every call needed
    // is there.
    if (settings && get && set && release && settings()) {
        char* before = nullptr;
        get(settings(), "gtk-print-backends", &before, nullptr);
        // g_object_get hands out a newly allocated string, so it is copied and then freed.
        m_backendsBefore = wxString::FromUTF8(before ? before : "");
        release(before);
        set(settings(), "gtk-print-backends", "file", nullptr);
        // Without this flag the destructor would write an empty backend list over settings that
        // were never touched.
        m_backendsSet = true;
    }
#endif
    // Repeats every 100 ms until stopped.
    Start(100);
}

ToolkitPrintToFile::~ToolkitPrintToFile()
{
    Stop();
#if defined(__WXGTK__) && wxUSE_GTKPRINT
    auto settings = Lookup<void* (*)()>("gtk_settings_get_default");
    auto set = Lookup<void (*)(void*, const char*, ...)>("g_object_set");
    if (m_backendsSet && settings && set && settings())
        set(settings(), "gtk-print-backends", static_cast<const char*>(m_backendsBefore.utf8_str()),
            nullptr);
#endif
}

void ToolkitPrintToFile::Prepare(wxPrintData& data) const
{
    data.SetPrinterName(kFilePrinter);
    data.SetFilename(m_path);
    data.SetPrintMode(wxPRINT_MODE_FILE);
#if defined(__WXGTK__) && wxUSE_GTKPRINT
    // Creates and fills the native settings from the fields above; the keys below are set
    // afterwards, directly on that native object.
    data.ConvertToNative();
    auto* native = wxDynamicCast(data.GetNativeData(), wxGtkPrintNativeData);
    auto set = Lookup<void (*)(GtkPrintSettings*, const char*, const char*)>("gtk_print_settings_set");
    if (native && native->GetPrintConfig() && set) {
        GtkPrintSettings* config = native->GetPrintConfig();
        set(config, "printer", kFilePrinter);
        set(config, "output-file-format", "pdf");
        set(config, "output-uri", wxFileName::FileNameToURL(wxFileName(m_path)).utf8_str());
    }
#endif
}

void ToolkitPrintToFile::Notify()
{
#if defined(__WXGTK__) && wxUSE_GTKPRINT
    auto toplevels = Lookup<ToolkitList* (*)()>("gtk_window_list_toplevels");
    auto freeList = Lookup<void (*)(ToolkitList*)>("g_list_free");
    auto dialogType = Lookup<unsigned long (*)()>("gtk_print_unix_dialog_get_type");
    auto isA = Lookup<int (*)(void*, unsigned long)>("g_type_check_instance_is_a");
    auto selected = Lookup<void* (*)(void*)>("gtk_print_unix_dialog_get_selected_printer");
    auto printerName = Lookup<const char* (*)(void*)>("gtk_printer_get_name");
    auto respond = Lookup<void (*)(void*, int)>("gtk_dialog_response");
    if (!toplevels || !freeList || !dialogType || !isA || !selected || !printerName || !respond)
        return;
    ToolkitList* list = toplevels();
    void* dialog = nullptr;
    for (ToolkitList* node = list; node && !dialog; node = node->next)
        if (node->data && isA(node->data, dialogType()))
            dialog = node->data;
    // Frees the list nodes only; the windows still belong to the toolkit, so `dialog` stays
    // usable.
    freeList(list);
    if (!dialog) {
        // With no dialog open the wait is forgotten, so the next dialog gets a full deadline of
        // its own.
        m_seenSince = -1;
        return;
    }
    const long long now = wxGetLocalTimeMillis().GetValue();
    if (m_seenSince < 0)
        m_seenSince = now;
    // Null while no printer is selected yet; the dialog is then left alone until a later tick.
    void* printer = selected(dialog);
    if (printer && wxString::FromUTF8(printerName(printer)) == kFilePrinter) {
        // The counter and the wait are settled before responding, because the response runs the
        // dialog's handlers at once.
        ++m_printed;
        m_seenSince = -1;
        respond(dialog, kResponseOk);
    } else if (now - m_seenSince > m_deadlineMs) {
        // The deadline must be exceeded, not just reached: with 1000 ms and a dialog first seen at
        // 5000, a tick at 6000 still waits and one at 6100 cancels.
        ++m_timedOut;
        m_seenSince = -1;
        respond(dialog, kResponseCancel);
    }
#endif
}

} // namespace kvtest
