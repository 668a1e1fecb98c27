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
constexpr float outputScale = 1.0f;

// One side of the image in float, as the size rule computes it.
float imageSide(float extent)
{
    return extent * pixelsPerMetre * outputScale + 2 * PlanImageExport::margin;
}

} // namespace

PlanImageExport::Result PlanImageExport::check(const BoundingBox2D& box)
{
    if (box.isEmpty())
        return Result::EmptyPlan;
    const Vec2 extent = box.size();
    // Also false for a box that is not finite.
    const auto fits = [](float side) { return side < float(largestSide + 1); };
    if (!fits(imageSide(extent.x)) || !fits(imageSide(extent.y)))
        return Result::TooLarge;
    // The source rectangle's corner must be an int of scene units.
    const auto reachable = [](float coordinate) { return std::fabs(coordinate * pixelsPerMetre) < 1e9f; };
    if (!reachable(box.min.x) || !reachable(box.min.y))
        return Result::TooLarge;
    return Result::Written;
}

QSize PlanImageExport::imageSize(const BoundingBox2D& box)
{
    const Vec2 extent = box.size();
    return QSize(int(imageSide(extent.x)), int(imageSide(extent.y)));
}

QImage PlanImageExport::render(QHomeScene2D* scene, const BoundingBox2D& box)
{
    const QSize size = imageSize(box);
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    image.fill(sceneBackgroundColor);
    const Vec2 scaled = box.size() * pixelsPerMetre;
    const QRectF source(int(box.min.x * pixelsPerMetre), int(box.min.y * pixelsPerMetre), int(scaled.x),
                        int(scaled.y));
    const QRectF target(margin, margin, size.width() - 2 * margin, size.height() - 2 * margin);
    QPainter painter(&image);
    scene->renderPlan(&painter, target, source);
    return image;
}

PlanImageExport::Result PlanImageExport::exportImage(QHomeScene2D* scene, const BoundingBox2D& box,
                                                     const QString& path)
{
    const Result checked = check(box);
    if (checked != Result::Written)
        return checked;
    const QImage image = render(scene, box);
    if (image.isNull())
        return Result::TooLarge;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "png") || !writeFileAtomically(path, png))
        return Result::WriteFailed;
    return Result::Written;
}
