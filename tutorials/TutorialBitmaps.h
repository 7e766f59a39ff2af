#pragma once
// The pictures of the tutorials and the welcome box, by bitmap id: 137 the neuron's equivalent
// circuit, 142 a section of the cable's equivalent circuit, 148 the nerve fibre set-up, 151 a 1 cm
// section of fibre. They are PNG resources made by tools/pictures (at 1x and 2x).
#include <QPixmap>
#include <QSize>
#include <QString>

// The picture for the screen's pixel ratio (its logical size is the bitmap's size); a null
// pixmap for an unknown id.
QPixmap TutorialBitmap(int id, qreal devicePixelRatio = 0);
// The bitmap's size in pixels.
QSize TutorialBitmapSize(int id);
// A short description of the picture for assistive technology.
QString TutorialBitmapDescription(int id);
