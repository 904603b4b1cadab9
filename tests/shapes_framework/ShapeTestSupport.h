#pragma once
// Helpers shared by the shape framework tests: the framework started for the
// whole test binary, fixed text metrics, a handler that records the calls it
// passes on, and mouse events fed to a canvas.

#include "shapes_framework/OglGeometry.h"
#include "shapes_framework/ShapeTextMeasurer.h"
#include "shapes_framework/wxShapeCanvas.h"
#include "shapes_framework/wxShape.h"
#include "shapes_framework/wxShapeEvtHandler.h"

#include <gtest/gtest.h>
#include <wx/event.h>

#include <string>
#include <vector>

namespace shapetest {

// Starts the framework's stock objects before the first test and frees them
// after the last.
class FrameworkEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { wxOGLInitialize(); }
    void TearDown() override { wxOGLCleanUp(); }
};

// A handler in front of a shape that writes down every mouse call it gets and
// then passes it on.
class RecordingHandler : public wxShapeEvtHandler
{
public:
    RecordingHandler(wxShapeEvtHandler* previous, wxShape* shape)
        : wxShapeEvtHandler(previous, shape)
    {
    }
    std::vector<std::string> calls;

    void Log(const char* name, double x, double y, int keys)
    {
        calls.push_back(std::string(name) + "(" + std::to_string(static_cast<int>(x)) + "," +
                        std::to_string(static_cast<int>(y)) + ",k" + std::to_string(keys) + ")");
    }
    void OnLeftClick(double x, double y, int keys, int a) override
    {
        Log("LeftClick", x, y, keys);
        wxShapeEvtHandler::OnLeftClick(x, y, keys, a);
    }
    void OnLeftDoubleClick(double x, double y, int keys, int a) override
    {
        Log("LeftDoubleClick", x, y, keys);
        wxShapeEvtHandler::OnLeftDoubleClick(x, y, keys, a);
    }
    void OnRightClick(double x, double y, int keys, int a) override
    {
        Log("RightClick", x, y, keys);
        wxShapeEvtHandler::OnRightClick(x, y, keys, a);
    }
    void OnBeginDragLeft(double x, double y, int keys, int a) override
    {
        Log("BeginDragLeft", x, y, keys);
        wxShapeEvtHandler::OnBeginDragLeft(x, y, keys, a);
    }
    void OnDragLeft(bool draw, double x, double y, int keys, int a) override
    {
        Log(draw ? "DragLeft+" : "DragLeft-", x, y, keys);
        wxShapeEvtHandler::OnDragLeft(draw, x, y, keys, a);
    }
    void OnEndDragLeft(double x, double y, int keys, int a) override
    {
        Log("EndDragLeft", x, y, keys);
        wxShapeEvtHandler::OnEndDragLeft(x, y, keys, a);
    }
    void OnCancelDragLeft(double x, double y, int keys, int a) override
    {
        Log("CancelDragLeft", x, y, keys);
        wxShapeEvtHandler::OnCancelDragLeft(x, y, keys, a);
    }
    void OnBeginDragRight(double x, double y, int keys, int a) override
    {
        Log("BeginDragRight", x, y, keys);
        wxShapeEvtHandler::OnBeginDragRight(x, y, keys, a);
    }
    void OnDragRight(bool draw, double x, double y, int keys, int a) override
    {
        Log(draw ? "DragRight+" : "DragRight-", x, y, keys);
        wxShapeEvtHandler::OnDragRight(draw, x, y, keys, a);
    }
    void OnEndDragRight(double x, double y, int keys, int a) override
    {
        Log("EndDragRight", x, y, keys);
        wxShapeEvtHandler::OnEndDragRight(x, y, keys, a);
    }
};

// Puts a recording handler in front of the shape; the shape deletes it.
inline RecordingHandler* PushRecorder(wxShape& shape)
{
    auto* handler = new RecordingHandler(shape.GetEventHandler(), &shape);
    shape.SetEventHandler(handler);
    return handler;
}

// Which mouse buttons are held, and modifier keys, for a scripted event.
struct Held
{
    bool left = false;
    bool middle = false;
    bool right = false;
    bool shift = false;
    bool control = false;
    bool alt = false;
};

inline void SendMouse(wxWindow& window, wxEventType type, int x, int y, Held held = Held())
{
    wxMouseEvent event(type);
    event.SetEventObject(&window);
    event.SetPosition(wxPoint(x, y));
    event.SetLeftDown(held.left);
    event.SetMiddleDown(held.middle);
    event.SetRightDown(held.right);
    event.SetShiftDown(held.shift);
    event.SetControlDown(held.control);
    event.SetAltDown(held.alt);
    if (type == wxEVT_LEFT_DOWN || type == wxEVT_LEFT_UP || type == wxEVT_LEFT_DCLICK)
        event.m_clickCount = type == wxEVT_LEFT_DCLICK ? 2 : 1;
    window.GetEventHandler()->ProcessEvent(event);
}

} // namespace shapetest
