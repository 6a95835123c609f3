#include "u_sheet_labels.h"

#include "tal_sys_qt.h"
#include "u_sheet_names.h"
#include "u_stock_layout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRectF>

#include <algorithm>
#include <cmath>

namespace {

// Labels smaller than this share of the text's own size are hard to read on paper.
constexpr qreal kSmallestShare = 0.78;
// The share of a piece's width and height that its label may take.
constexpr qreal kRoom = 0.9;

// The pixel size that writes text as tall as `font` does.
int PixelsOf(const QFont& font, const QPaintDevice* device) {
    QFont probe = font;
    probe.setPixelSize(100);
    return std::max(1, qRound(100 * QFontMetricsF(font, device).height() /
                              QFontMetricsF(probe, device).height()));
}

bool Fits(QFont font, const QPaintDevice* device, const QStringList& lines, int pixels, qreal wide,
          qreal high) {
    font.setPixelSize(pixels);
    QFontMetricsF metrics(font, device);
    qreal widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest <= wide && metrics.height() * lines.size() <= high;
}

// The largest pixel size up to `most` at which `lines` fit in `wide` x `high`; 0 for none.
int FittingPixels(const QFont& font, const QPaintDevice* device, const QStringList& lines, int most,
                  qreal wide, qreal high) {
    QFont probe = font;
    probe.setPixelSize(most);
    QFontMetricsF metrics(probe, device);
    qreal widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    qreal share = std::min({1.0, wide / widest, high / (metrics.height() * lines.size())});
    int pixels = static_cast<int>(std::floor(most * share));
    while (pixels > 0 && !Fits(font, device, lines, pixels, wide, high))
        --pixels;
    return pixels;
}

// The label among `choices` written largest in the piece `wide` x `high`, across before up.
PieceLabel Largest(const QFont& font, const QPaintDevice* device,
                   const std::vector<QStringList>& choices, int most, qreal wide, qreal high) {
    PieceLabel best;
    for (bool turned : {false, true})
        for (const QStringList& lines : choices) {
            int pixels = turned ? FittingPixels(font, device, lines, most, high, wide)
                                : FittingPixels(font, device, lines, most, wide, high);
            if (pixels > best.pixels)
                best = {lines, turned, pixels};
        }
    return best;
}

// The number of `piece` in the key, given it when it is new to the key, its sizes in `units`.
int KeyOf(const SheetPiece& piece, const std::vector<SheetPiece>& pieces, Units units,
          SheetLabels& labels) {
    for (size_t i = 0; i < pieces.size(); ++i) {
        const SheetPiece& other = pieces[i];
        if (labels.keys[i] > 0 && other.part == piece.part &&
            other.size.width == piece.size.width && other.size.length == piece.size.length)
            return labels.keys[i];
    }
    int key = static_cast<int>(labels.key.size()) + 1;
    labels.key << QString("%1: %2").arg(key).arg(ToQt(SheetPieceText(piece, units)));
    return key;
}

} // namespace

SheetLabels LabelSheet(const MaterialSheets& material, size_t index, const QFont& font,
                       const QPaintDevice* device, qreal scale) {
    const int most = PixelsOf(font, device);
    const int least = qRound(most * kSmallestShare);
    SheetLabels labels;
    labels.keys.assign(material.pieces.size(), 0);
    for (const PlacedPiece& placed : material.packing.sheets.at(index)) {
        const SheetPiece& piece = material.pieces.at(placed.piece);
        // The sheet lies on its side: its length runs across the drawing.
        qreal wide = static_cast<qreal>(placed.length) * scale * kRoom;
        qreal high = static_cast<qreal>(placed.width) * scale * kRoom;
        QString part = ToQt(piece.part);
        QString first = ToQt(LengthText(piece.size.width, material.units));
        QString second = ToQt(LengthText(piece.size.length, material.units));
        QString size = first + " x " + second;
        PieceLabel label =
            Largest(font, device, {{part, size}, {part + " " + size}, {part, first + " x", second}},
                    most, wide, high);
        if (label.pixels < least) {
            int key = KeyOf(piece, material.pieces, material.units, labels);
            labels.keys[placed.piece] = key;
            label = Largest(font, device, {{QString::number(key)}}, most, wide, high);
        }
        labels.pieces.push_back(label);
    }
    return labels;
}

void DrawPieceLabel(QPainter& painter, const QRectF& piece, const PieceLabel& label, QFont font) {
    if (label.pixels <= 0)
        return;
    painter.save();
    font.setPixelSize(label.pixels);
    painter.setFont(font);
    painter.translate(piece.center());
    QRectF box(-piece.width() / 2, -piece.height() / 2, piece.width(), piece.height());
    if (label.turned) {
        painter.rotate(-90);
        box = QRectF(-piece.height() / 2, -piece.width() / 2, piece.height(), piece.width());
    }
    painter.drawText(box, Qt::AlignCenter, label.lines.join('\n'));
    painter.restore();
}
