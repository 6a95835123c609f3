// The sections of the shop packet. Each is one function that appends its blocks; a new
// section is one more function in the list at the end of this file.

#include "u_packet_pages.h"

#include "tal_sys_qt.h"
#include "u_elevation_drawing.h"
#include "u_length_text.h"
#include "u_sheet_drawing.h"
#include "u_sheet_names.h"
#include "u_stock_drawing.h"
#include "u_stock_layout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QRectF>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// A line's count, "" for one that counts nothing.
QString CountText(const PacketLine& line) {
    return line.count ? QString::number(*line.count) : QString();
}

// ---- Blocks of text and tables ------------------------------------------------------

// Lays out `layout` in lines of `width`, broken between words, and inside a word that is
// wider than a line (a long project name).
void WrapLines(QTextLayout& layout, qreal width) {
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
}

// A paragraph of text in `font`, wrapped at the page's width, with `before` lines of space
// above it; a line of it is as high as a table row.
PacketBlock TextBlock(const PacketStyle& style, const QFont& font, const QString& text,
                      bool keepWithNext = false, qreal before = 0) {
    qreal line = style.Line(font);
    qreal space = style.Line(style.body) * before;
    QPaintDevice* device = style.device;
    auto lines = [=](qreal width) {
        QTextLayout layout(text, font, device);
        WrapLines(layout, width);
        return std::max(1, layout.lineCount());
    };
    return {[=](qreal width) { return space + line * lines(width); },
            [=](QPainter& painter, const QRectF& area) {
                painter.setFont(font);
                painter.setPen(Qt::black);
                QRectF room = area.adjusted(0, space, 0, 0);
                qreal gap = (line - QFontMetricsF(font, device).height()) / 2;
                QTextLayout layout(text, font, device);
                WrapLines(layout, room.width());
                layout.draw(&painter, room.topLeft() + QPointF(0, gap));
            },
            keepWithNext};
}

// What to buy of a material in `font`, then on a line of its own the stock on hand that
// `cost` uses, in the body's font.
void AddToBuyBlocks(const PacketStyle& style, const QFont& font, const std::string& toBuy,
                    const MaterialCost& cost, bool keepWithNext, qreal before,
                    std::vector<PacketBlock>& blocks) {
    blocks.push_back(TextBlock(style, font, ToQt(toBuy), keepWithNext, before));
    if (std::string fromStock = FromStockText(cost); !fromStock.empty())
        blocks.push_back(TextBlock(style, style.body, ToQt(fromStock), keepWithNext));
}

PacketBlock SectionHeading(const PacketStyle& style, const QString& text) {
    return TextBlock(style, style.heading, text, true, 1);
}

// A cell of a table row: its text and where its column starts, as a share of the width.
struct Cell {
    QString text;
    qreal at;
};

// A row of a table, with a hairline under it and, when `tickBox` is above 0, an empty
// box to tick in the column that starts there.
PacketBlock TableRow(const PacketStyle& style, const QFont& font, std::vector<Cell> cells,
                     bool keepWithNext = false, qreal tickBox = 0,
                     size_t header = PacketBlock::kNoHeader) {
    qreal line = style.Line(font);
    return {[=](qreal) { return line; },
            [=](QPainter& painter, const QRectF& area) {
                painter.setFont(font);
                painter.setPen(QPen(Qt::black, line / 30));
                for (const Cell& cell : cells)
                    painter.drawText(QRectF(area.left() + area.width() * cell.at, area.top(),
                                            area.width() * (1 - cell.at), area.height()),
                                     Qt::AlignLeft | Qt::AlignVCenter, cell.text);
                if (tickBox > 0) {
                    qreal side = line * 0.6;
                    painter.setBrush(Qt::NoBrush);
                    painter.drawRect(QRectF(area.left() + area.width() * tickBox,
                                            area.center().y() - side / 2, side, side));
                }
                painter.setPen(QPen(Qt::gray, line / 40));
                painter.drawLine(area.bottomLeft(), area.bottomRight());
            },
            keepWithNext, header};
}

// A table's material heading over its row of column titles, in one block, so that a
// table continued on the next page brings both with it.
PacketBlock TableHeading(const PacketStyle& style, const QString& heading,
                         const std::vector<Cell>& titles) {
    PacketBlock above = TextBlock(style, style.bold, heading, true, 0.5);
    PacketBlock row = TableRow(style, style.bold, titles, true);
    return {[=](qreal width) { return above.height(width) + row.height(width); },
            [=](QPainter& painter, const QRectF& area) {
                qreal top = above.height(area.width());
                above.draw(painter, QRectF(area.left(), area.top(), area.width(), top));
                row.draw(painter, area.adjusted(0, top, 0, 0));
            },
            true};
}

// ---- The sections ------------------------------------------------------------------

void CoverSection(const ShopPacket& packet, const PacketStyle& style,
                  std::vector<PacketBlock>& blocks) {
    blocks.push_back(TextBlock(style, style.title, ToQt(packet.project)));
    blocks.push_back(TextBlock(style, style.body, "Shop packet, " + ToQt(packet.date)));
    for (const std::string& line : packet.specLines)
        blocks.push_back(TextBlock(style, style.body, ToQt(line)));
}

void TallySection(const ShopPacket& packet, const PacketStyle& style,
                  std::vector<PacketBlock>& blocks) {
    constexpr qreal widthColumn = 0.12;
    blocks.push_back(SectionHeading(style, "Bins Required"));
    const size_t header = blocks.size();
    blocks.push_back(TableRow(style, style.bold, {{"Qty", 0}, {"Width", widthColumn}}, true));
    int bins = 0;
    for (const TallyRow& row : packet.tally) {
        std::vector<Cell> cells{{QString::number(row.count), 0}, {ToQt(row.width), widthColumn}};
        blocks.push_back(TableRow(style, style.body, cells, false, 0, header));
        bins += row.count;
    }
    blocks.push_back(TableRow(style, style.bold, {{QString("Total: %1 bins").arg(bins), 0}}));
}

void CuttingListsSection(const ShopPacket& packet, const PacketStyle& style,
                         std::vector<PacketBlock>& blocks) {
    const qreal columns[] = {0, 0.22, 0.32, 0.46, 0.60, 0.88};
    blocks.push_back(SectionHeading(style, "Cutting Lists"));
    for (const MaterialGroup& group : packet.groups) {
        QString material = ToQt(group.thickness.text + " " + group.material);
        std::vector<Cell> header;
        const QString titles[] = {"List", "Count", "First size", "Second size", "Material", "Cut"};
        for (size_t c = 0; c < std::size(columns); ++c)
            header.push_back({titles[c], columns[c]});
        const size_t headerBlock = blocks.size();
        blocks.push_back(TableHeading(style, material, header));
        for (const PacketLine& line : group.lines) {
            std::vector<Cell> cells{{ToQt(line.list), columns[0]},
                                    {CountText(line), columns[1]},
                                    {ToQt(LengthText(line.first, packet.units)), columns[2]},
                                    {ToQt(LengthText(line.second, packet.units)), columns[3]},
                                    {material, columns[4]}};
            blocks.push_back(TableRow(style, style.body, cells, false, columns[5], headerBlock));
        }
        blocks.push_back(TableRow(style, style.bold,
                                  {{QString("Total: %1 pieces").arg(group.pieces), columns[0]}}));
    }
}

// One row for each size of stock bought, with its price and cost.
void AddStockRows(const PacketStyle& style, const std::string& material,
                  const std::vector<PacketLine>& lines, const qreal* columns, Units units,
                  size_t header, std::vector<PacketBlock>& blocks) {
    auto money = [](const std::optional<int64_t>& cents) {
        return cents ? ToQt(LocaleMoneyText(*cents)) : QString("no price");
    };
    for (const PacketLine& line : lines) {
        std::vector<Cell> cells{
            {ToQt(material), columns[0]},
            {ToQt(line.list), columns[1]},
            {CountText(line), columns[2]},
            {ToQt(LengthText(line.first, units) + " x " + LengthText(line.second, units)),
             columns[3]},
            {line.fromStock ? "on hand" : money(line.priceCents), columns[4]},
            {line.costCents ? money(line.costCents) : "", columns[5]}};
        blocks.push_back(TableRow(style, style.body, cells, false, 0, header));
    }
}

// Everything to buy, with prices and costs, and what it all costs.
void StockToBuySection(const ShopPacket& packet, const PacketStyle& style,
                       std::vector<PacketBlock>& blocks) {
    const BuyingList& buying = packet.buying;
    if (packet.stockLines.empty() && packet.sheetGoods.empty())
        return;
    const qreal columns[] = {0, 0.26, 0.42, 0.52, 0.72, 0.86};
    blocks.push_back(SectionHeading(style, "Stock to Buy"));
    std::vector<Cell> titles;
    const QString names[] = {"Material", "Stock", "Count", "Size", "Price", "Cost"};
    for (size_t c = 0; c < std::size(columns); ++c)
        titles.push_back({names[c], columns[c]});
    const size_t header = blocks.size();
    // Nothing bought of any material: no table, only what each material says.
    bool bought = !packet.stockLines.empty() ||
                  std::any_of(packet.sheetGoods.begin(), packet.sheetGoods.end(),
                              [](const PacketSheets& sheets) { return !sheets.lines.empty(); });
    if (bought)
        blocks.push_back(TableRow(style, style.bold, titles, true));
    for (const PacketSheets& sheets : packet.sheetGoods)
        AddStockRows(style, sheets.thickness.text + " " + sheets.material, sheets.lines, columns,
                     packet.units, header, blocks);
    AddStockRows(style, packet.stockThickness.text + " " + packet.stockMaterial, packet.stockLines,
                 columns, packet.units, header, blocks);
    // Each material's line, its stock on hand used, and the pieces that nothing on sale holds
    // under it.
    auto toBuy = [&](const std::string& text, const MaterialCost& cost,
                     const std::vector<std::string>& oversize) {
        AddToBuyBlocks(style, style.body, text, cost, !oversize.empty(), 0, blocks);
        for (size_t n = 0; n < oversize.size(); ++n)
            blocks.push_back(
                TextBlock(style, style.body, "    " + ToQt(oversize[n]), n + 1 < oversize.size()));
    };
    for (const MaterialSheets& material : buying.sheetGoods)
        toBuy(SheetsToBuyText(material, LocaleMoneyText), material.cost, TooLargeTexts(material));
    if (!buying.battenMaterial.empty())
        toBuy(BoardsToBuyText(buying, LocaleMoneyText), buying.battenCost, buying.tooLongBattens);
    if (std::string total = TotalCostText(ListCost(buying), LocaleMoneyText); !total.empty())
        blocks.push_back(TextBlock(style, style.bold, ToQt(total)));
}

void ElevationSection(const ShopPacket& packet, const PacketStyle& style,
                      std::vector<PacketBlock>& blocks) {
    const WallElevation& wall = packet.elevation;
    if (wall.rows.empty())
        return;
    blocks.push_back(SectionHeading(style, "Wall Elevation"));
    blocks.push_back(TextBlock(style, style.body,
                               "As seen from the front; each bin with its width, each row with "
                               "its total width.",
                               true));
    const qreal maxHeight = style.pageHeight * 0.8;
    const QFont font = style.body;
    QPaintDevice* device = style.device;
    blocks.push_back({[=, &wall](qreal width) {
                          return WallElevationHeight(wall, font, device, width, maxHeight);
                      },
                      [=, &wall](QPainter& painter, const QRectF& area) {
                          DrawWallElevation(painter, area, wall, font, maxHeight);
                      }});
}

void BattenBoardsSection(const ShopPacket& packet, const PacketStyle& style,
                         std::vector<PacketBlock>& blocks) {
    if (packet.stockLines.empty() && packet.tooLongBattens.empty())
        return;
    blocks.push_back(SectionHeading(style, "Batten Boards"));
    AddToBuyBlocks(style, style.bold, BoardsToBuyText(packet.buying, LocaleMoneyText),
                   packet.buying.battenCost, true, 0, blocks);
    for (const std::string& note : packet.tooLongBattens)
        blocks.push_back(TextBlock(style, style.body, ToQt(note), true));
    const BattenStockPlan& plan = packet.stockPlan;
    for (size_t board = 0; board < plan.boards.size(); ++board)
        blocks.push_back(
            {[](qreal width) { return BattenBoardHeight(width); },
             [&plan, board, units = packet.units,
              keep = packet.sheetCutting.keepBoard](QPainter& painter, const QRectF& area) {
                 DrawBattenBoard(painter, area, plan, board, units, keep);
             }});
}

// The height of the blocks at the end of `blocks` kept with the next.
qreal KeptHeight(const std::vector<PacketBlock>& blocks, qreal width) {
    qreal height = 0;
    for (auto block = blocks.rbegin(); block != blocks.rend() && block->keepWithNext; ++block)
        height += block->height(width);
    return height;
}

// One sheet: its drawing with as many of its lines (its steps, then its totals) as fit in
// `room`, and the lines beyond that under its title on pages of their own. A sheet whose
// drawing and lines fit in `room` is never parted from them.
void SheetBlocks(const std::shared_ptr<const MaterialDrawing>& drawing, size_t index, qreal room,
                 qreal pageHeight, std::vector<PacketBlock>& blocks) {
    const SheetPlate& sheet = drawing->Sheets()[index];
    const size_t lines = sheet.Lines().size();
    size_t from = 0;
    bool first = true;
    do {
        qreal height = first ? sheet.DrawingHeight() : sheet.TitleHeight();
        size_t to = from;
        // Each page of lines takes at least one, however tall.
        while (to < lines && (height + sheet.LineHeight(to) <= room || (!first && to == from)))
            height += sheet.LineHeight(to++);
        blocks.push_back(
            {[height](qreal) { return height; },
             [drawing, &sheet, first, from, to](QPainter& painter, const QRectF& area) {
                 QPointF at = area.topLeft();
                 if (first)
                     sheet.DrawDrawing(painter, at);
                 else
                     sheet.DrawTitle(painter, at, true);
                 at.ry() += first ? sheet.DrawingHeight() : sheet.TitleHeight();
                 sheet.DrawLines(painter, at, from, to);
             }});
        from = to;
        first = false;
        room = pageHeight;
    } while (from < lines);
}

// The sheets of `layout` drawn as large as lets each of them, with all its lines, fit on a
// page (the first under the blocks kept with it, `kept` high), down to a smallest size;
// at full size when even that leaves a sheet's steps going on over another page.
std::shared_ptr<const MaterialDrawing> FittedDrawing(const MaterialSheets& layout,
                                                     const SheetCutting& cutting,
                                                     const PacketStyle& style, qreal kept) {
    auto drawing = [&](qreal share) {
        return std::make_shared<const MaterialDrawing>(layout, cutting, style.body, style.device,
                                                       style.pageWidth, style.pageHeight * share);
    };
    for (qreal share : {0.45, 0.4, 0.35, 0.3, 0.25, 0.2}) {
        std::shared_ptr<const MaterialDrawing> fitted = drawing(share);
        const std::vector<SheetPlate>& sheets = fitted->Sheets();
        bool fit = std::all_of(sheets.begin(), sheets.end(), [&](const SheetPlate& sheet) {
            return sheet.Height() <= style.pageHeight - (&sheet == &sheets.front() ? kept : 0);
        });
        if (fit)
            return fitted;
    }
    return drawing(0.45);
}

void SheetGoodsSection(const ShopPacket& packet, const PacketStyle& style,
                       std::vector<PacketBlock>& blocks) {
    if (packet.sheetGoods.empty())
        return;
    blocks.push_back(SectionHeading(style, "Sheet Goods"));
    blocks.push_back(TextBlock(style, style.body,
                               "A rip sets the fence, a crosscut the stop block, to the width "
                               "of the part between it and the blade; a guided cut is marked "
                               "at that width from the part's edge.",
                               true));
    for (const PacketSheets& sheets : packet.sheetGoods) {
        AddToBuyBlocks(style, style.bold, SheetsToBuyText(sheets.layout, LocaleMoneyText),
                       sheets.layout.cost, true, 0.5, blocks);
        for (const std::string& tooLarge : TooLargeTexts(sheets.layout))
            blocks.push_back(TextBlock(style, style.body, ToQt(tooLarge), true));
        const qreal kept = KeptHeight(blocks, style.pageWidth);
        auto drawing = FittedDrawing(sheets.layout, packet.sheetCutting, style, kept);
        for (size_t sheet = 0; sheet < drawing->Sheets().size(); ++sheet)
            SheetBlocks(drawing, sheet, style.pageHeight - (sheet == 0 ? kept : 0),
                        style.pageHeight, blocks);
        if (!drawing->Sheets().empty())
            blocks.push_back(TextBlock(style, style.bold, drawing->Totals()));
    }
}

} // namespace

const std::vector<PacketSection>& PacketSections() {
    static const std::vector<PacketSection> sections = {
        CoverSection,     TallySection,        CuttingListsSection, StockToBuySection,
        ElevationSection, BattenBoardsSection, SheetGoodsSection,
    };
    return sections;
}
