#pragma once

// The drawing of the sheets of one material, each as it is cut at the saw: the sheet with
// its size along its edges and the trim of its factory edges shaded dark, its pieces
// labelled (see u_sheet_labels.h), its offcuts hatched; under it the key to its numbered
// pieces, the steps that cut it up (those at one setting under its heading), the offcuts
// worth keeping, and its count and length of cut and count of settings. Every measure
// follows from the width, the font and the device, so that each height is known before
// anything is drawn, on the screen and on paper alike.

#include "u_buying_list.h"
#include "u_sheet_labels.h"

#include <QFont>
#include <QStringList>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <vector>

class QPaintDevice;
class QPainter;
class QPointF;
class QRectF;

// One sheet drawn `width` wide: first the drawing (its title, the sheet with its sizes,
// the key), then the lines under it (each step or heading, the offcuts to keep, then the
// totals), between which a page may end.
class SheetPlate {
public:
    // Sheet `index` of `material`, at `scale` device units to a step of its units, its text
    // in `font` on `device`, its sizes in the units of `material`.
    SheetPlate(const MaterialSheets& material, size_t index, const SheetCutting& cutting,
               const QFont& font, const QPaintDevice* device, qreal width, qreal scale);

    // The title, the sheet with its sizes, and the key.
    qreal DrawingHeight() const;
    const QStringList& Lines() const { return lines_; }
    qreal LineHeight(size_t line) const { return lineHeights_.at(line); }
    // The drawing and every line.
    qreal Height() const;
    const SheetLabels& Labels() const { return labels_; }
    int64_t Cuts() const { return cuts_; }
    int64_t CutLength() const { return cutLength_; }

    // "1/2 Pine, sheet 2 of 3: 48 x 96" (", edges trimmed 1/2" after it when they are);
    // "1/2 Pine, sheet 2 of 3: steps continued" over steps that go on on another page.
    QString Title(bool continued) const;
    qreal TitleHeight() const { return title_; }
    void DrawTitle(QPainter& painter, const QPointF& topLeft, bool continued) const;
    void DrawDrawing(QPainter& painter, const QPointF& topLeft) const;
    // Lines `from` up to `to`, the first at `topLeft`.
    void DrawLines(QPainter& painter, const QPointF& topLeft, size_t from, size_t to) const;

private:
    void DrawSheet(QPainter& painter, const QRectF& sheet) const;
    void DrawSizes(QPainter& painter, const QRectF& sheet) const;
    void DrawKey(QPainter& painter, const QPointF& topLeft) const;

    const MaterialSheets* material_;
    size_t index_;
    SheetSize sheet_;
    int64_t trim_;
    QFont font_, bold_;
    qreal width_, scale_;
    qreal line_;      // a line of text
    qreal title_;     // the title's line
    qreal sizes_;     // the room for the sizes above the sheet and left of it
    qreal keyColumn_; // the width of a column of the key
    size_t keyRows_;  // the key's rows
    qreal numbers_;   // the width of the steps' numbers
    // What a line under the sheet is, and so how it is written.
    enum class LineKind { Step, Heading, Note, Totals };
    void AddLine(const QString& text, LineKind kind, const QPaintDevice* device);

    SheetLabels labels_;
    QStringList lines_;
    std::vector<qreal> lineHeights_;
    std::vector<LineKind> kinds_;
    int64_t cuts_ = 0, cutLength_ = 0;
};

// The sheets of one material, at one scale so that their sizes compare and no sheet is
// taller than `maxSheetHeight`: above them each kind of piece too large for every sheet,
// under them the count and length of cut of all of them.
class MaterialDrawing {
public:
    MaterialDrawing(const MaterialSheets& material, const SheetCutting& cutting, const QFont& font,
                    const QPaintDevice* device, qreal width, qreal maxSheetHeight);

    const std::vector<SheetPlate>& Sheets() const { return sheets_; }
    // "1/2 Pine, 3 sheets: 212 cuts, 3030 in of cut".
    const QString& Totals() const { return totals_; }

    // The notes, the sheets with all their lines, and the totals, one below the other.
    qreal Height() const;
    void Draw(QPainter& painter, const QPointF& topLeft) const;

private:
    QFont font_, bold_;
    qreal width_;
    qreal totalsHeight_;
    QStringList tooLarge_;
    std::vector<qreal> noteHeights_;
    std::vector<SheetPlate> sheets_;
    QString totals_;
};
