#pragma once

// The shop packet on paper: sections of blocks that flow down the pages, never split
// over two, with the project name and "Page N of M" in every footer.

#include "u_packet.h"

#include <QFont>
#include <QLocale>
#include <QPageSize>
#include <QString>

#include <functional>
#include <vector>

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;
class QRectF;

// The fonts of the packet on one paint device, and the room a page gives.
struct PacketStyle {
    explicit PacketStyle(QPaintDevice& device, qreal pageHeight);

    QPaintDevice* device;
    qreal pageWidth;  // the width of a page's body, the device's
    qreal pageHeight; // the height of a page's body, above the footer
    QFont body, bold, heading, title;

    // The height of one line of `font`.
    qreal Line(const QFont& font) const;
    // The width of `text` in `font`.
    qreal Width(const QFont& font, const QString& text) const;
};

// A part of the packet that is never split over two pages.
struct PacketBlock {
    // The height it needs at the width of the page.
    std::function<qreal(qreal width)> height;
    // Draws it into a rectangle of the page's width and the height it asked for.
    std::function<void(QPainter& painter, const QRectF& area)> draw;
    // A heading stays on the page of the block after it.
    bool keepWithNext = false;
    // The row of column titles that a table row brings with it to the top of a new page:
    // its place among the blocks, or kNoHeader.
    size_t header = kNoHeader;

    static constexpr size_t kNoHeader = static_cast<size_t>(-1);
};

// A section of the packet appends its blocks, in order.
using PacketSection =
    std::function<void(const ShopPacket&, const PacketStyle&, std::vector<PacketBlock>&)>;

// The packet's sections, in order: cover, bins tally, cutting lists, stock to buy, wall
// elevation, batten boards, sheet goods.
const std::vector<PacketSection>& PacketSections();

// Paper of the locale: Letter where it measures in US units, A4 elsewhere.
QPageSize::PageSizeId PacketPaper(const QLocale& locale);

// Sets the paper and margins of the packet on `device`.
void SetUpPacketPages(QPagedPaintDevice& device);

// Draws the packet on `device`, page after page, with `painter` begun on it. Returns
// the number of pages.
int PaintPacket(const ShopPacket& packet, QPagedPaintDevice& device, QPainter& painter);
