/*
 * Keeps one process-wide poster in a function-local static. install replaces it, and post hands
 * each operation to it, or warns and drops the operation when none is set.
 */
#include "view/DeferredOps.h"

#include <QtGlobal>

namespace {

DeferredOps::Poster& installedPoster()
{
    // Made empty on first use, so a post before any install finds no poster.
    static DeferredOps::Poster poster;
    return poster;
}

} // namespace

void DeferredOps::install(Poster poster)
{
    installedPoster() = std::move(poster);
}

void DeferredOps::post(Operation operation)
{
    const Poster& poster = installedPoster();
    if (!poster) {
        qWarning("DeferredOps::post: no deferred queue installed; operation dropped");
        return;
    }
    poster(std::move(operation));
}
