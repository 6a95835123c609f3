/*
 * Lays the packet out on paged devices. PaintPacket first measures the footer with a probe style,
 * builds the real style with the body height left above it, gathers the blocks of every section,
 * and lets Paginate give each block a page and a top. It then draws the blocks in order, drawing a
 * page's footer just before each newPage and once more after the last block. SetUpPacketPages sets
 * the paper and margins whose width and height the device then reports.
 */
#include "u_packet_pages.h"

#include "tal_sys_qt.h"

#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>
#include <QRectF>

namespace {

constexpr qreal kMarginMillimetres = 15;

// The style hint lets a substitute sans font stand in where the named family is missing.
QFont FontOf(qreal points, bool bold) {
    QFont font("DejaVu Sans");
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// The blocks of every section, in order.
std::vector<PacketBlock> Blocks(const ShopPacket& packet, const PacketStyle& style) {
    std::vector<PacketBlock> blocks;
    for (const PacketSection& section : PacketSections())
        section(packet, style, blocks);
    return blocks;
}

// Which blocks go on which page: the first block of each page, and its height.
struct PlacedBlock {
    size_t block;
    int page;
    qreal top;
    qreal height;
};

// A new page starts only when the current one already holds something, so a block taller than a
// page sits alone on its page and runs past its body. With a page 1000 high and y at 900, a 50
// high heading kept with an 80 high row needs 130 and moves to the next page.
std::vector<PlacedBlock> Paginate(const std::vector<PacketBlock>& blocks, qreal width,
                                  qreal pageHeight) {
    std::vector<qreal> heights;
    for (const PacketBlock& block : blocks)
        heights.push_back(block.height(width));
    std::vector<PlacedBlock> placed;
    int page = 0;
    qreal y = 0;
    for (size_t i = 0; i < blocks.size(); ++i) {
        // A heading needs room for the blocks it is kept with.
        qreal needed = heights[i];
        // Adds each block after i while the one before it is kept with the next, so the first
        // block not kept ends the run.
        for (size_t next = i; next + 1 < blocks.size() && blocks[next].keepWithNext; ++next)
            needed += heights[next + 1];
        if (y > 0 && y + needed > pageHeight) {
            ++page;
            y = 0;
            // A table goes on under its column titles.
            if (size_t header = blocks[i].header; header != PacketBlock::kNoHeader) {
                placed.push_back({header, page, y, heights[header]});
                y += heights[header];
            }
        }
        placed.push_back({i, page, y, heights[i]});
        y += heights[i];
    }
    return placed;
}

void DrawFooter(QPainter& painter, const PacketStyle& style, const QRectF& footer,
                const QString& project, int page, int pages) {
    painter.save();
    painter.setPen(QPen(Qt::black, style.Line(style.body) / 20));
    painter.drawLine(footer.topLeft(), footer.topRight());
    painter.setFont(style.body);
    QRectF text = footer.adjusted(0, style.Line(style.body) * 0.3, 0, 0);
    QString count = QString("Page %1 of %2").arg(page).arg(pages);
    // The name gives way to the page count: a long one ends in an ellipsis.
    qreal room = text.width() - style.Width(style.body, count) - style.Width(style.body, "MM");
    QString name =
        QFontMetricsF(style.body, style.device).elidedText(project, Qt::ElideRight, room);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignTop, name);
    painter.drawText(text, Qt::AlignRight | Qt::AlignTop, count);
    painter.restore();
}

} // namespace

PacketStyle::PacketStyle(QPaintDevice& device, qreal pageHeight)
    : device(&device), pageWidth(device.width()), pageHeight(pageHeight), body(FontOf(9, false)),
      bold(FontOf(9, true)), heading(FontOf(12, true)), title(FontOf(18, true)) {}

qreal PacketStyle::Line(const QFont& font) const {
    // A line is the font's height with 30% leading.
    return QFontMetricsF(font, device).height() * 1.3;
}

qreal PacketStyle::Width(const QFont& font, const QString& text) const {
    return QFontMetricsF(font, device).horizontalAdvance(text);
}

QPageSize::PageSizeId PacketPaper(const QLocale& locale) {
    return locale.measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                   : QPageSize::A4;
}

void SetUpPacketPages(QPagedPaintDevice& device) {
    QMarginsF margins(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres,
                      kMarginMillimetres);
    device.setPageLayout(QPageLayout(QPageSize(PacketPaper(QLocale())), QPageLayout::Portrait,
                                     margins, QPageLayout::Millimeter));
}

int PaintPacket(const ShopPacket& packet, QPagedPaintDevice& device, QPainter& painter) {
    // A probe with no page height only measures the body line, since the page height depends on
    // the footer it sizes.
    PacketStyle probe(device, 0);
    const qreal footerHeight = probe.Line(probe.body) * 1.5;
    PacketStyle style(device, device.height() - footerHeight);
    const qreal width = style.pageWidth;

    std::vector<PacketBlock> blocks = Blocks(packet, style);
    std::vector<PlacedBlock> placed = Paginate(blocks, width, style.pageHeight);
    // With no blocks there is still one page, drawn with its footer.
    const int pages = placed.empty() ? 1 : placed.back().page + 1;
    const QRectF footer(0, style.pageHeight, width, footerHeight);
    const QString project = ToQt(packet.project);

    int page = 0;
    for (const PlacedBlock& block : placed) {
        if (block.page != page) {
            DrawFooter(painter, style, footer, project, page + 1, pages);
            device.newPage();
            page = block.page;
        }
        blocks[block.block].draw(painter, QRectF(0, block.top, width, block.height));
    }
    DrawFooter(painter, style, footer, project, page + 1, pages);
    return pages;
}
