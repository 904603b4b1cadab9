#pragma once
// The dialogs library's side of the shapes' dialog seam: the property dialog
// of a shape's element, the attribute picker and the diagram picker, over the
// main window. The application installs it at start-up.

class IShapeDialogs;

IShapeDialogs& ShapePropertyDialogs();
