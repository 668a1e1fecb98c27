#pragma once

#include <QByteArray>
#include <QRect>

#include <optional>

// A window's geometry in the bytes of QWidget::saveGeometry, the form of the layout files.
// The program's own maximise is not the window system's, so Qt alone would store the
// maximised rectangle as the normal one and no maximised mark; these keep both.
struct SavedGeometry
{
    // The rectangle the window has when not maximised.
    QRect normal;
    bool maximised = false;

    // None when the bytes are not a saved geometry.
    static std::optional<SavedGeometry> read(const QByteArray& saved);
    // Qt's bytes with the normal rectangle and the maximised mark replaced; the bytes
    // unchanged when they are not a saved geometry.
    static QByteArray withNormal(const QByteArray& saved, const QRect& normal, bool maximised);
};
