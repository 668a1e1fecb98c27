// Walls with their openings: jambs, door leaves and swings, sliding panels, window panes.
#include "symbols/DxfExporter.h"

#include "model/HomeDocument.h"
#include "model/HomeDoor.h"
#include "model/HomeWall.h"
#include "model/HomeWindow.h"

#include <dl_dxf.h>

namespace {

// Each opening gets one jamb of this width on each side, outside its width, and door panels are
// this thick.
const float jambWidth = 0.05f;
const float leafWidth = 0.05f;

} // namespace

// The wall body is written as one rectangle along u from p1. Then each attachment that
// HomeDocument::isSaveable accepts gets two jambs, each an outline plus a cross, followed by its
// door or window drawing. The writer and dxf parameters are unused; output goes through the
// members.
void DxfExporter::writeWall(HomeWall* wall, DL_WriterA&, DL_Dxf&)
{
    const Vec2 p1 = wall->position1();
    Vec2 u = wall->position2() - p1;
    // The rest of this function treats u as the unit direction of the wall and length as the
    // wall's length.
    const float length = u.normalize();
    const float t = wall->thickness();
    const float o = wall->offset();
    const Vec2 n = u.perpendicular();
    auto rect = [u](float x0, float x1, float y0, float y1, Vec2 origin) {
        return OrientedBox2D(Vec2(x0, y0), Vec2(x1, y1), u, origin);
    };

    // Across the wall the body spans -t/2 - o to t/2 - o, so the offset moves it off p1's line.
    // For example, t = 0.2 and o = 0.05 give -0.15 to 0.05.
    writeRectOutline(rect(0.0f, length, -t / 2 - o, t / 2 - o, p1));
    for (WallAttachment* attachment : wall->attachments()) {
        if (!HomeDocument::isSaveable(attachment))
            continue;
        const Vec2 start = p1 + u * attachment->positionAlongWall();
        const float w = attachment->width();
        // One jamb runs from -jambWidth to 0 and the other from w to w + jambWidth. With w = 0.9,
        // the second spans 0.9 to 0.95.
        for (const OrientedBox2D& jamb : {rect(-jambWidth, 0.0f, -t / 2 - o, t / 2 - o, start),
                                          rect(w, w + jambWidth, -t / 2 - o, t / 2 - o, start)}) {
            writeRectOutline(jamb);
            writeRectCross(jamb);
        }
        if (attachment->typeId() == TypeHomeDoor)
            // The plan draws doors on the body's middle line, so they follow the wall's offset.
            writeDoor(static_cast<const HomeDoor&>(*attachment), u, start + n * -o, t);
        else if (attachment->typeId() == TypeHomeWindow)
            writeWindow(static_cast<const HomeWindow&>(*attachment), u, start, o);
    }
}

// doorType picks the drawing and openType (side) picks the hinge end and face. Sides 0 and 2 hinge
// a single leaf at the far end, and sides 1 and 3 at start. Sides 0 and 1 put leaves on the
// negative side of the line, and sides 2 and 3 on the positive side. Every arc's start angle
// includes -a.
void DxfExporter::writeDoor(const HomeDoor& door, Vec2 u, Vec2 start, float t)
{
    const float w = door.width();
    const float h = w * 0.5f;
    const float a = u.angle();
    const int side = door.openType();
    auto outline = [&](float x0, float x1, float y0, float y1) {
        writeRectOutline(OrientedBox2D(Vec2(x0, y0), Vec2(x1, y1), u, start));
    };
    const Vec2 far = start + u * w;
    switch (door.doorType()) {
    case 0:
        if (side == 0) {
            outline(w - leafWidth, w, -w, 0.0f);
            writeArc(far, w, 90.0f - a);
        } else if (side == 1) {
            outline(0.0f, leafWidth, -w, 0.0f);
            writeArc(start, w, -a);
        } else if (side == 2) {
            outline(w - leafWidth, w, 0.0f, w);
            writeArc(far, w, -a - 180.0f);
        } else if (side == 3) {
            outline(0.0f, leafWidth, 0.0f, w);
            writeArc(start, w, -a - 90.0f);
        }
        break;
    // Type 1 draws two leaves of half width, one hinged at each end. For example, w = 1.2 gives
    // two 0.6 leaves with arcs of radius 0.6.
    case 1:
        if (side == 0 || side == 1) {
            outline(w - leafWidth, w, -h, 0.0f);
            outline(0.0f, leafWidth, -h, 0.0f);
            writeArc(start, h, -a);
            writeArc(far, h, 90.0f - a);
        } else if (side == 2 || side == 3) {
            outline(w - leafWidth, w, 0.0f, h);
            outline(0.0f, leafWidth, 0.0f, h);
            writeArc(start, h, -a - 90.0f);
            writeArc(far, h, -a - 180.0f);
        }
        break;
    // Type 2 draws two half-width panels that meet at h, placed 0.005 to 0.055 to either side of
    // the line.
    case 2:
        outline(0.0f, h, -0.055f, -0.005f);
        outline(h, w, 0.005f, 0.055f);
        break;
    // Type 3 draws one full-width panel 0.01 to 0.06 beyond a wall face, using the wall thickness
    // t. Sides other than 0 to 3 draw a half-width panel on the line instead.
    case 3:
        if (side == 0 || side == 1)
            outline(0.0f, w, t / 2 + 0.01f, t / 2 + 0.06f);
        else if (side == 2 || side == 3)
            outline(0.0f, w, -t / 2 - 0.06f, -t / 2 - 0.01f);
        else
            outline(0.0f, h, -0.05f, 0.0f);
        break;
    // Other door types leave only the jambs.
    default:
        break;
    }
}

// Unlike doors, the start passed in is on p1's line, so every y here subtracts o. The window's own
// offset v moves the panes further off the line.
void DxfExporter::writeWindow(const HomeWindow& window, Vec2 u, Vec2 start, float o)
{
    const float w = window.width();
    const float h = w * 0.5f;
    const float v = window.offset();
    const Vec2 n = u.perpendicular();
    // When the panes are moved off, a line at each end of the opening joins the line through the
    // body to the panes.
    if (v != 0.0f) {
        writeLine(start + n * -o, start + n * (-o - v));
        writeLine(start + u * w + n * -o, start + u * w + n * (-o - v));
    }
    // The two half-width panes lie on opposite sides of the shifted line and meet at h, the same
    // as door type 2.
    writeRectOutline(OrientedBox2D(Vec2(0.0f, -0.055f - o - v), Vec2(h, -0.005f - o - v), u, start));
    writeRectOutline(OrientedBox2D(Vec2(h, 0.005f - o - v), Vec2(w, 0.055f - o - v), u, start));
}
