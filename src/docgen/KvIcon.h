#pragma once
// The program's icon as PNG bytes, for the HTML report's page headers; kept
// here so that the reports need no bitmap resources of the GUI toolkit.

#include <string>

const std::string& KvIconPng();
