#pragma once

// The drawing of the batten boards: each board, to the scale of the longest on sale, with
// the pieces cut from it, as the packing placed them, the kerf between them, and the offcut
// left with its length. A piece too short for its length carries the number of its cut,
// which the line under the board explains ("Cut 3: 6 1/2").

#include "u_cutlist_calc.h"

#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

class QPainter;
class QRectF;

// The height `DrawBattenBoards` needs to draw `plan` and the notes `tooLong` at `width`
// (device units).
qreal BattenBoardsHeight(const BattenStockPlan& plan, const std::vector<std::string>& tooLong,
                         qreal width);

// Draws the boards of `plan`, a plan in `units`, into `area`, black on white, its text
// scaled to the width, with a line for each piece too long for a board (`tooLong`) under
// them; an offcut of at least `keepFrom` is one to keep.
void DrawBattenBoards(QPainter& painter, const QRectF& area, const BattenStockPlan& plan,
                      const std::vector<std::string>& tooLong, Units units,
                      int64_t keepFrom = std::numeric_limits<int64_t>::max());

// One board at a time, for drawings laid out over pages: the height of one board at
// `width`, and board `index` of `plan` drawn, numbered, as DrawBattenBoards draws it.
qreal BattenBoardHeight(qreal width);
void DrawBattenBoard(QPainter& painter, const QRectF& area, const BattenStockPlan& plan,
                     size_t index, Units units,
                     int64_t keepFrom = std::numeric_limits<int64_t>::max());
