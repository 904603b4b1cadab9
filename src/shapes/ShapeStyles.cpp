/*
 * Copies the styles from the settings into class-wide defaults of the shape classes. Several
 * classes share one style, and actions have none of their own: theirs is derived from the activity
 * style on each call. After a change in the settings, ApplyShapeStyles has to run again for the
 * defaults to follow.
 */
#include "shapes/ShapeStyles.h"

#include "shapes/AX_Settings.h"
#include "shapes/AX_ActionShape.h"
#include "shapes/AX_ActivityShape.h"
#include "shapes/AX_ArtifactShape.h"
#include "shapes/AX_BaseRelationshipShape.h"
#include "shapes/AX_BoundaryShape.h"
#include "shapes/AX_ChoiceShape.h"
#include "shapes/AX_ComponentShape.h"
#include "shapes/AX_ControlNodeShape.h"
#include "shapes/AX_ElementShape.h"
#include "shapes/AX_FragmentShape.h"
#include "shapes/AX_InteractionUseShape.h"
#include "shapes/AX_NodeShape.h"
#include "shapes/AX_NoteShape.h"
#include "shapes/AX_PackageShape.h"
#include "shapes/AX_StateShape.h"
#include "shapes/AX_TextShape.h"
#include "shapes/AX_TimelineShape.h"
#include "shapes/AX_UseCaseShape.h"

namespace {

unsigned char Darker(unsigned char channel, int by)
{
    // The threshold keeps the subtraction from wrapping below zero: with 15, a channel of 101
    // becomes 86, while 100 stays 100. A new caller must keep the amount at 101 or less.
    return channel > 100 ? static_cast<unsigned char>(channel - by) : channel;
}

} // namespace

wxColour DarkerActionFill(const wxColour& activityFill)
{
    // For example (255, 255, 200) becomes (240, 240, 190), and (90, 120, 100) becomes (90, 105,
    // 100). The alpha of the activity fill is not carried over; the result is opaque.
    return wxColour(Darker(activityFill.Red(), 15), Darker(activityFill.Green(), 15),
                    Darker(activityFill.Blue(), 10));
}

void ApplyShapeStyles(const AX_Settings& settings)
{
    const AX_Style& element = settings.GetStyle(AX_Settings::kElementStyle);
    AX_ElementShape::SetDefaultStyle(element);
    AX_ChoiceShape::SetDefaultStyle(element);
    AX_UseCaseShape::SetDefaultStyle(element);
    AX_InteractionUseShape::SetDefaultStyle(element);
    AX_ControlNodeShape::SetDefaultStyle(element);

    const AX_Style& line = settings.GetStyle(AX_Settings::kLineStyle);
    AX_BaseRelationshipShape::SetDefaultStyle(line);
    // States take two styles: the line style here for their invariant and their own state style
    // further down.
    AX_StateShape::SetInvariantStyle(line);

    const AX_Style& boundary = settings.GetStyle(AX_Settings::kBoundaryStyle);
    AX_BoundaryShape::SetDefaultStyle(boundary);
    AX_FragmentShape::SetDefaultStyle(boundary);

    const AX_Style& text = settings.GetStyle(AX_Settings::kTextStyle);
    AX_TextShape::SetDefaultStyle(text);
    AX_TimelineShape::SetDefaultStyle(text);

    AX_NoteShape::SetDefaultStyle(settings.GetStyle(AX_Settings::kNoteStyle));
    AX_PackageShape::SetDefaultStyle(settings.GetStyle(AX_Settings::kPackageStyle));
    AX_StateShape::SetDefaultStyle(settings.GetStyle(AX_Settings::kStateStyle));
    AX_ComponentShape::SetDefaultStyle(settings.GetStyle(AX_Settings::kComponentStyle));
    AX_ArtifactShape::SetDefaultStyle(settings.GetStyle(AX_Settings::kArtifactStyle));
    AX_NodeShape::SetDefaultStyle(settings.GetStyle(AX_Settings::kNodeStyle));

    const AX_Style& activity = settings.GetStyle(AX_Settings::kActivityStyle);
    AX_ActivityShape::SetDefaultStyle(activity);
    // Work on a copy, so that the darker fill reaches actions only and all other settings of the
    // style stay those of activities.
    AX_Style action = activity;
    action.SetFillColour(DarkerActionFill(activity.GetFillColour()));
    AX_ActionShape::SetDefaultStyle(action);
}
