#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

struct BoundingBox2D;
class QHomeScene2D;

// The plan as a PNG image: 70 pixels per metre over the box of what the plan draws, out
// to whole pixels, with a margin on every side in the scene's background colour.
// Overlays and tool previews are left out.
class PlanImageExport
{
public:
    enum class Result { Written, EmptyPlan, TooLarge, WriteFailed };

    static constexpr int margin = 20;
    // A side of 16,384 pixels already takes a gigabyte of image memory.
    static constexpr int largestSide = 16384;

    // Whether a plan with that contents box can be exported (Written when it can).
    static Result check(const BoundingBox2D& box);
    // The image size for a box that passed the check.
    static QSize imageSize(const BoundingBox2D& box);
    // The scene units the image shows inside its margin, one pixel each: the box out to
    // whole units, so that what is drawn at its edges keeps its pixels.
    static QRect sceneArea(const BoundingBox2D& box);
    // The image for a box that passed the check; null when its memory cannot be had.
    static QImage render(QHomeScene2D* scene, const BoundingBox2D& box);
    // Checks, renders and writes the file (replacing it whole or not at all).
    static Result exportImage(QHomeScene2D* scene, const BoundingBox2D& box, const QString& path);
};
