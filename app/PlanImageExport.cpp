/*
 * Turns a plan's contents box into an image. check turns away empty boxes and boxes whose pixel
 * coordinates or image sides are too large. sceneArea scales the box to whole pixels, and render
 * draws the scene's plan into that area inside a margin. exportImage runs these in order, then
 * encodes the PNG in memory and writes the file in one go.
 */
#include "app/PlanImageExport.h"

#include "model/AtomicFile.h"
#include "model/BoundingBox2D.h"
#include "view/PlanColors.h"
#include "view/QHomeScene2D.h"

#include <QBuffer>
#include <QPainter>

#include <cmath>

namespace {

constexpr float pixelsPerMetre = 70.0f;

// Beyond this a scene coordinate is no int any more.
bool reachable(float metres)
{
    return std::fabs(metres * pixelsPerMetre) < 1e9f;
}

} // namespace

QRect PlanImageExport::sceneArea(const BoundingBox2D& box)
{
    // Floor on the low corner and ceil on the high one widen the box to whole pixels: min.x 0.01 m
    // is 0.7 px and starts at 0; max.x 1.01 m is 70.7 px and ends at 71.
    const int left = int(std::floor(box.min.x * pixelsPerMetre));
    const int top = int(std::floor(box.min.y * pixelsPerMetre));
    const int right = int(std::ceil(box.max.x * pixelsPerMetre));
    const int bottom = int(std::ceil(box.max.y * pixelsPerMetre));
    return QRect(left, top, right - left, bottom - top);
}

PlanImageExport::Result PlanImageExport::check(const BoundingBox2D& box)
{
    if (box.isEmpty())
        return Result::EmptyPlan;
    // Also false for a box that is not finite.
    if (!reachable(box.min.x) || !reachable(box.min.y) || !reachable(box.max.x) || !reachable(box.max.y))
        return Result::TooLarge;
    const QSize size = imageSize(box);
    if (size.width() > largestSide || size.height() > largestSide)
        return Result::TooLarge;
    return Result::Written;
}

QSize PlanImageExport::imageSize(const BoundingBox2D& box)
{
    // A box 2 m wide gives 140 pixels plus 40 of margin, 180 in all.
    return sceneArea(box).size() + QSize(2 * margin, 2 * margin);
}

QImage PlanImageExport::render(QHomeScene2D* scene, const BoundingBox2D& box)
{
    const QRect source = sceneArea(box);
    QImage image(source.size() + QSize(2 * margin, 2 * margin), QImage::Format_RGB32);
    if (image.isNull())
        return image;
    image.fill(sceneBackgroundColor);
    const QRectF target(margin, margin, source.width(), source.height());
    QPainter painter(&image);
    scene->renderPlan(&painter, target, QRectF(source));
    return image;
}

PlanImageExport::Result PlanImageExport::exportImage(QHomeScene2D* scene, const BoundingBox2D& box,
                                                     const QString& path)
{
    const Result checked = check(box);
    if (checked != Result::Written)
        return checked;
    const QImage image = render(scene, box);
    // A null image means its memory could not be had, and that is reported as TooLarge.
    if (image.isNull())
        return Result::TooLarge;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "png") || !writeFileAtomically(path, png))
        return Result::WriteFailed;
    return Result::Written;
}
