#pragma once

// How each piece on a drawn sheet is labelled: with its part and its own size, in the
// lists' order, at the largest size up to the text's own that fits across or up the
// piece; where that size would be too small to read, with a number that the key under
// the sheet explains.

#include "u_buying_list.h"

#include <QFont>
#include <QStringList>
#include <QtGlobal>

#include <cstddef>
#include <vector>

class QPaintDevice;
class QPainter;
class QRectF;

struct PieceLabel {
    QStringList lines;   // "Side", "12 x 23 1/4"; or the piece's number in the key, "3"
    bool turned = false; // written up the piece
    int pixels = 0;      // the pixel size of its font
};

struct SheetLabels {
    std::vector<PieceLabel> pieces; // one for each piece on the sheet, in the sheet's order
    QStringList key;                // "3: Front 3 x 11 3/4", in the order of the numbers
    std::vector<int> keys;          // each piece's number, by its index; 0 for none
};

// The labels of sheet `index` of `material`, drawn at `scale` device units to a step of its
// units on `device`, their text in `font`, which is also the largest they are written.
SheetLabels LabelSheet(const MaterialSheets& material, size_t index, const QFont& font,
                       const QPaintDevice* device, qreal scale);

// Writes `label` in the middle of `piece`, in `font` at the label's size.
void DrawPieceLabel(QPainter& painter, const QRectF& piece, const PieceLabel& label, QFont font);
