/*
 * Reads each group title and filter-box text from a picture of the ribbon. Each must sit on the
 * ribbon colour. Its strongest pixel must reach a contrast of at least 7 to 1 against that colour.
 * A check box is measured over its words area only.
 */
#include "support/RibbonTexts.h"

#include "app/QWallOpWidget.h"

#include <QCheckBox>
#include <QImage>
#include <QStyle>
#include <QStyleOptionButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Relative luminance and contrast ratio as readability guidelines define them.
double luminance(const QColor& colour)
{
    // Linearises an sRGB channel in 0..1: 0.5 gives ((0.5 + 0.055) / 1.055)^2.4, about 0.214.
    const auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    // Lighter over darker, each plus 0.05, so the ratio runs from 1 for equal colours to 21 for
    // black on white.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

void expectRibbonTextsReadable(const QWallOpWidget* ribbon, const QImage& ribbonPicture)
{
    const Ui_QWallOpWidget& form = ribbon->form();
    // The background the picture must show at each text's top-left corner.
    const QColor ribbonColour(40, 40, 43);
    const std::vector<QWidget*> texts = {form.label,   form.label_2,  form.label_3,    form.label_4,
                                         form.label_5, form._chWall,  form._chDoor,    form._chWindow,
                                         form._chObject, form._chPillar, form._chText};
    for (QWidget* text : texts) {
        // The text's area in ribbon coordinates, which are the picture's pixel coordinates.
        QRect area(text->mapTo(ribbon, QPoint(0, 0)), text->size());
        if (auto* box = qobject_cast<QCheckBox*>(text)) {
            // Only the words, not the box ticked beside them.
            QStyleOptionButton option;
            option.initFrom(box);
            // subElementRect gives the words area in the box's own coordinates, so it is moved by
            // the box's place on the ribbon.
            area = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box).translated(area.topLeft());
        }
        const QString name = text->objectName();
        // A text not on the ribbon colour would be measured against the wrong background.
        EXPECT_EQ(ribbonPicture.pixelColor(area.topLeft()), ribbonColour) << qPrintable(name) << " is not on the ribbon";
        QColor farthest = ribbonColour;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor pixel = ribbonPicture.pixelColor(x, y);
                // The strongest pixel stands for the text, so soft glyph edges do not count
                // against it.
                if (contrast(pixel, ribbonColour) > contrast(farthest, ribbonColour))
                    farthest = pixel;
            }
        // The failure names that pixel's colour.
        EXPECT_GE(contrast(farthest, ribbonColour), 7.0)
            << qPrintable(name) << " is drawn in " << qPrintable(farthest.name()) << " on the ribbon";
    }
}
