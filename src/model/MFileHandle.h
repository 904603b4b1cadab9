#pragma once
// Closing the operating-system file handles that lock model and managed-package
// files. The file utilities give the full definition; the one here only keeps
// the model library whole on its own.

// Closes the handle: 0 on success, -1 on failure.
int CloseFileHandle(int handle);
