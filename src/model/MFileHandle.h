#pragma once
// Closing the operating-system file handles that lock model and managed-package
// files.

// Closes the handle: 0 on success, -1 on failure.
int CloseFileHandle(int handle);
