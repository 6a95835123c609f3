#pragma once

// The drawing of the wall of bins from the front, to scale: each bin with its width,
// each row with its total width, and the overall width and height dimensioned.

#include "u_elevation.h"

#include <QFont>
#include <QtGlobal>

class QPaintDevice;
class QPainter;
class QRectF;

// The height the drawing needs at `width`, at most `maxHeight`; its text in `font`,
// measured on `device`.
qreal WallElevationHeight(const WallElevation& wall, const QFont& font, QPaintDevice* device,
                          qreal width, qreal maxHeight);

// Draws the wall into `area`, at the scale WallElevationHeight chose for its width.
void DrawWallElevation(QPainter& painter, const QRectF& area, const WallElevation& wall,
                       const QFont& font, qreal maxHeight);
