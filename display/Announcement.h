#pragma once

// Tells a screen reader, as speech, what just changed in the drawing area.
// Qt 6.4 has no announcement event, and its description-change event reaches
// AT-SPI without the new text, which screen readers then drop; a name change
// carries its text and is spoken for the focused object. So the drawing
// area's accessible name becomes the news, and a repeated sentence is still
// told (screen readers skip a name that did not change).

#include <QString>

class QWidget;

void AnnounceOn(QWidget& area, const QString& news);

// Where a Gaussian packet of peak amplitude `amplitude` (m^-1/2) stands and
// how tall its density is: "x = 0.52 m, height 1.23 per m".
QString PacketPlaceText(double center, double amplitude);
