#include "u_sheet_drawing.h"

#include "tal_sys_qt.h"
#include "u_stock_layout.h"

#include <QBrush>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QRectF>

#include <algorithm>

namespace {

constexpr qreal kGapShare = 0.04;   // between sheets, as a share of the width
constexpr qreal kTitleShare = 0.05; // the line above each sheet
const QColor kOffcut(200, 200, 200);

// The sheet lies on its side in the drawing: its length runs across the page.
qreal SheetHeight(const SheetCutting& cutting, qreal width) {
    return width * static_cast<qreal>(cutting.sheet.width) /
           static_cast<qreal>(cutting.sheet.length);
}

qreal StepHeight(const SheetCutting& cutting, qreal width) {
    return width * (kTitleShare + kGapShare) + SheetHeight(cutting, width);
}

QString PieceLabel(const PlacedPiece& placed) {
    return ToQt(LengthText(placed.width) + " x " + LengthText(placed.length));
}

// The largest size up to `most` pixels at which the label fits across the piece on one
// line, with a little room.
int LabelPixels(QFont font, const QString& label, const QRectF& piece, qreal most) {
    int pixels = std::max(1, qRound(std::min(most, piece.height() * 0.8)));
    for (; pixels > 4; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetricsF(font).horizontalAdvance(label) <= piece.width() - 2)
            break;
    }
    return pixels;
}

void DrawSheet(QPainter& painter, const QRectF& sheet, const std::vector<PlacedPiece>& pieces,
               const SheetCutting& cutting) {
    qreal scale = sheet.width() / static_cast<qreal>(cutting.sheet.length);
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(QBrush(kOffcut, Qt::BDiagPattern));
    painter.drawRect(sheet);
    QFont font = painter.font();
    for (const PlacedPiece& placed : pieces) {
        QRectF piece(sheet.left() + static_cast<qreal>(placed.y) * scale,
                     sheet.top() + static_cast<qreal>(placed.x) * scale,
                     static_cast<qreal>(placed.length) * scale,
                     static_cast<qreal>(placed.width) * scale);
        painter.setBrush(Qt::white);
        painter.drawRect(piece);
        QString label = PieceLabel(placed);
        font.setPixelSize(LabelPixels(font, label, piece, sheet.height() / 16));
        painter.setFont(font);
        painter.drawText(piece, Qt::AlignCenter, label);
    }
}

} // namespace

qreal SheetLayoutHeight(const MaterialSheets& material, const SheetCutting& cutting, qreal width) {
    return StepHeight(cutting, width) * static_cast<qreal>(material.packing.sheets.size());
}

void DrawSheetLayout(QPainter& painter, const QRectF& area, const MaterialSheets& material,
                     const SheetCutting& cutting) {
    painter.save();
    qreal width = area.width();
    qreal top = area.top();
    QFont font = painter.font();
    for (size_t s = 0; s < material.packing.sheets.size(); ++s) {
        font.setPixelSize(std::max(1, qRound(width * kTitleShare * 0.7)));
        painter.setFont(font);
        painter.setPen(Qt::black);
        QRectF title(area.left(), top, width, width * kTitleShare);
        painter.drawText(title, Qt::AlignLeft | Qt::AlignVCenter,
                         QString("%1, sheet %2 of %3")
                             .arg(ToQt(material.material))
                             .arg(s + 1)
                             .arg(material.packing.sheets.size()));
        QRectF sheet(area.left(), title.bottom(), width, SheetHeight(cutting, width));
        DrawSheet(painter, sheet, material.packing.sheets[s], cutting);
        top += StepHeight(cutting, width);
    }
    painter.restore();
}
