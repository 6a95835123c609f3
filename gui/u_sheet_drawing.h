#pragma once

// The drawing of the sheets of one material: each stock sheet with the pieces laid out on
// it, each labelled with its size, and the offcuts shaded.

#include "u_buying_list.h"

#include <QtGlobal>

#include <cstddef>

class QPainter;
class QRectF;

// The height `DrawSheetLayout` needs to draw the sheets of `material` at `width`.
qreal SheetLayoutHeight(const MaterialSheets& material, const SheetCutting& cutting, qreal width);

// The height `DrawNumberedSheet` needs at `width`: the title, the sheet and a gap under it.
qreal NumberedSheetHeight(const SheetCutting& cutting, qreal width);

// Draws sheet `index` of `material` into `area` under its title, "1/2 Pine, sheet 2 of 3".
void DrawNumberedSheet(QPainter& painter, const QRectF& area, const MaterialSheets& material,
                       const SheetCutting& cutting, size_t index);

// Draws the sheets of `material` into `area`, one below the other, numbered.
void DrawSheetLayout(QPainter& painter, const QRectF& area, const MaterialSheets& material,
                     const SheetCutting& cutting);
