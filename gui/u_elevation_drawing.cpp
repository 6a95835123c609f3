/*
 * Lays out and draws a front view of the wall of bins to scale. ElevationLayout measures text in
 * the given font on the given device, sets aside margins on the left for the height dimension, on
 * the right for the widest row caption and below for the width dimension, and chooses one scale
 * that fits the wall into both the width and maxHeight. WallElevationHeight and DrawWallElevation
 * build the same layout from the same inputs, so the height one reports is the height the other
 * draws. Wall positions and sizes are multiplied by that scale.
 */
#include "u_elevation_drawing.h"

#include "tal_sys_qt.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QRectF>

#include <algorithm>

namespace {

// Where the wall goes in a drawing of a given width, and how large.
struct ElevationLayout {
    qreal line;      // one line of text
    qreal left;      // room for the height dimension
    qreal right;     // room for the row totals
    qreal below;     // room for the width dimension
    qreal scale = 0; // device units per inch

    ElevationLayout(const WallElevation& wall, const QFont& font, QPaintDevice* device, qreal width,
                    qreal maxHeight) {
        QFontMetricsF metrics(font, device);
        line = metrics.height();
        // Leaves room for the height line at 1.6 lines from the left edge, with its upright text
        // beside it.
        left = line * 2.5;
        qreal widest = 0;
        for (const ElevationRow& row : wall.rows)
            widest = std::max(widest, metrics.horizontalAdvance(RowText(row)));
        right = widest + line;
        below = line * 2.6;
        // A wall with no width or height keeps scale 0, so only the margins are drawn and Height
        // gives below + line.
        if (wall.width > 0 && wall.height > 0)
            scale = std::min((width - left - right) / wall.width,
                             (maxHeight - below - line) / wall.height);
        // When the margins take more than the room, the ratio would be negative; it is clamped to
        // 0.
        scale = std::max<qreal>(scale, 0);
    }

    qreal Height(const WallElevation& wall) const { return wall.height * scale + below + line; }

    static QString RowText(const ElevationRow& row) { return "row " + ToQt(row.widthText); }
};

// Writes `text` in `box`: across when it fits, else up the box when that fits, else
// squeezed across.
void DrawBinLabel(QPainter& painter, const QRectF& box, const QString& text) {
    QFontMetricsF metrics(painter.font(), painter.device());
    qreal wide = metrics.horizontalAdvance(text);
    qreal room = box.width() * 0.9;
    painter.save();
    painter.translate(box.center());
    if (wide > room && wide <= box.height() * 0.9 && metrics.height() <= room) {
        painter.rotate(-90);
        painter.drawText(QRectF(-box.height() / 2, -box.width() / 2, box.height(), box.width()),
                         Qt::AlignCenter, text);
    } else {
        // Only the horizontal axis is squeezed. The rectangle is laid out at the full text width
        // so that, after scaling, it spans exactly the room: text 60 wide and room 27 give a
        // factor of 0.45, and 60 becomes 27.
        if (wide > room)
            painter.scale(room / wide, 1);
        qreal drawn = std::max(wide, room);
        painter.drawText(QRectF(-drawn / 2, -box.height() / 2, drawn, box.height()),
                         Qt::AlignCenter, text);
    }
    painter.restore();
}

// A dimension line between two points with ticks at its ends.
void DrawDimension(QPainter& painter, QPointF from, QPointF to, qreal tick) {
    painter.drawLine(from, to);
    // Lines with equal ends in y count as horizontal and get upright ticks; any other line is
    // treated as vertical.
    bool across = from.y() == to.y();
    QPointF half = across ? QPointF(0, tick / 2) : QPointF(tick / 2, 0);
    painter.drawLine(from - half, from + half);
    painter.drawLine(to - half, to + half);
}

} // namespace

qreal WallElevationHeight(const WallElevation& wall, const QFont& font, QPaintDevice* device,
                          qreal width, qreal maxHeight) {
    return ElevationLayout(wall, font, device, width, maxHeight).Height(wall);
}

void DrawWallElevation(QPainter& painter, const QRectF& area, const WallElevation& wall,
                       const QFont& font, qreal maxHeight) {
    ElevationLayout layout(wall, font, painter.device(), area.width(), maxHeight);
    const qreal s = layout.scale;
    // Half a line above the wall is kept free, so the first row's border is not clipped.
    const QPointF origin(area.left() + layout.left, area.top() + layout.line * 0.5);
    painter.save();
    painter.setFont(font);
    // The pen width follows the text size but is never thinner than 1.
    painter.setPen(QPen(Qt::black, std::max<qreal>(layout.line / 14, 1)));
    painter.setBrush(Qt::white);
    for (const ElevationRow& row : wall.rows) {
        qreal top = origin.y() + row.top * s;
        for (const ElevationBin& bin : row.bins) {
            QRectF box(origin.x() + bin.left * s, top, bin.width * s, wall.binHeight * s);
            painter.drawRect(box);
            DrawBinLabel(painter, box, ToQt(bin.widthText));
        }
        // The row's total starts half a line past the right end of that row's bins, inside the
        // right margin measured for it.
        QRectF total(origin.x() + row.width * s + layout.line * 0.5, top, layout.right,
                     wall.binHeight * s);
        painter.drawText(total, Qt::AlignLeft | Qt::AlignVCenter, ElevationLayout::RowText(row));
    }

    const qreal tick = layout.line * 0.6;
    const qreal wallBottom = origin.y() + wall.height * s;
    // The width line sits 0.8 lines below the wall, with its text under the ticks, all within the
    // 2.6 lines set aside below.
    const qreal widthLine = wallBottom + layout.line * 0.8;
    DrawDimension(painter, {origin.x(), widthLine}, {origin.x() + wall.width * s, widthLine}, tick);
    painter.drawText(QRectF(origin.x(), widthLine + tick / 2, wall.width * s, layout.line),
                     Qt::AlignHCenter | Qt::AlignTop, ToQt(wall.widthText));

    const qreal heightLine = area.left() + layout.line * 1.6;
    DrawDimension(painter, {heightLine, origin.y()}, {heightLine, wallBottom}, tick);
    // Moves the origin to the middle of the height line and turns it so the text reads upward,
    // just left of the line; the restore that follows undoes this together with the font, pen and
    // brush.
    painter.translate(heightLine - tick / 2, (origin.y() + wallBottom) / 2);
    painter.rotate(-90);
    painter.drawText(QRectF(-wall.height * s / 2, -layout.line * 1.2, wall.height * s, layout.line),
                     Qt::AlignHCenter | Qt::AlignBottom, ToQt(wall.heightText));
    painter.restore();
}
