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

QString PieceLabel(const PlacedPiece& placed) {
    return ToQt(LengthText(placed.width) + " x " + LengthText(placed.length));
}

// The largest size up to `most` pixels at which the label fits across the piece on one
// line, with a little room.
int LabelPixels(QFont font, const QString& label, const QRectF& piece, qreal most) {
    int pixels = std::max(1, qRound(std::min(most, piece.height() * 0.8)));
    for (; pixels > 4; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetricsF(font).horizontalAdvance(label) <= piece.width() * 0.9)
            break;
    }
    return pixels;
}

// The label across the piece, or up it where a narrow piece gives it a larger size so.
void DrawLabel(QPainter& painter, QFont font, const QString& label, const QRectF& piece,
               qreal most) {
    QRectF turned(0, 0, piece.height(), piece.width());
    int across = LabelPixels(font, label, piece, most);
    int up = LabelPixels(font, label, turned, most);
    painter.save();
    font.setPixelSize(std::max(across, up));
    painter.setFont(font);
    if (up > across) {
        painter.translate(piece.center());
        painter.rotate(-90);
        turned.moveCenter(QPointF(0, 0));
        painter.drawText(turned, Qt::AlignCenter, label);
    } else {
        painter.drawText(piece, Qt::AlignCenter, label);
    }
    painter.restore();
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
        DrawLabel(painter, font, PieceLabel(placed), piece, sheet.height() / 16);
    }
}

} // namespace

qreal NumberedSheetHeight(const SheetCutting& cutting, qreal width) {
    return width * (kTitleShare + kGapShare) + SheetHeight(cutting, width);
}

void DrawNumberedSheet(QPainter& painter, const QRectF& area, const MaterialSheets& material,
                       const SheetCutting& cutting, size_t index) {
    painter.save();
    qreal width = area.width();
    // The title fills its line, but stands no more than half as tall again as the
    // painter's font: on a page it is a heading, not a banner.
    QFont font = painter.font();
    qreal most = painter.fontMetrics().height() * 1.5;
    font.setPixelSize(std::max(1, qRound(std::min(width * kTitleShare * 0.7, most))));
    painter.setFont(font);
    painter.setPen(Qt::black);
    QRectF title(area.left(), area.top(), width, width * kTitleShare);
    painter.drawText(title, Qt::AlignLeft | Qt::AlignVCenter,
                     QString("%1, sheet %2 of %3")
                         .arg(ToQt(material.material))
                         .arg(index + 1)
                         .arg(material.packing.sheets.size()));
    QRectF sheet(area.left(), title.bottom(), width, SheetHeight(cutting, width));
    DrawSheet(painter, sheet, material.packing.sheets[index], cutting);
    painter.restore();
}

qreal SheetLayoutHeight(const MaterialSheets& material, const SheetCutting& cutting, qreal width) {
    return NumberedSheetHeight(cutting, width) * static_cast<qreal>(material.packing.sheets.size());
}

void DrawSheetLayout(QPainter& painter, const QRectF& area, const MaterialSheets& material,
                     const SheetCutting& cutting) {
    qreal step = NumberedSheetHeight(cutting, area.width());
    for (size_t s = 0; s < material.packing.sheets.size(); ++s)
        DrawNumberedSheet(
            painter,
            QRectF(area.left(), area.top() + step * static_cast<qreal>(s), area.width(), step),
            material, cutting, s);
}
