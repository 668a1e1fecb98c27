#pragma once

class QImage;
class QWallOpWidget;

// The ribbon's group titles and the words of its filter boxes, on a picture of the
// ribbon as drawn: within each text, the colour farthest from the ribbon's is read
// against it as readability guidelines ask of body text.
void expectRibbonTextsReadable(const QWallOpWidget* ribbon, const QImage& ribbonPicture);
