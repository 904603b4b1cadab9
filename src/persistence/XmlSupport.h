#pragma once
// Start-up and shut-down of the XML library under the XMI readers: the
// application sets it up once before the first file is read and releases its
// global state once at the end of the run.

void InitXmlSupport();
void CleanupXmlSupport();
