#pragma once
// Whether one read of a model or package file loads the managed packages it
// links. The first link the read meets settles it; the reads of the package
// files inside it are handed the answer, so one open asks at most once and
// the next open asks again.

struct ManagedPackagesAnswer
{
    bool asked = false;
    bool load = true;
};
