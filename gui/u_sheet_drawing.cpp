/*
 * Lays out and paints one material's sheets as they are cut: a drawing of each sheet, the lines of
 * steps under it, and the material's totals. The SheetPlate constructor measures everything up
 * front (piece labels, key columns, and each line's wrapped height) from the font, device and
 * width. Height and DrawingHeight can therefore be read before anything is painted, and a caller
 * can place or split pages with them. DrawLines paints any half-open range of a plate's lines, so
 * steps can go on under a DrawTitle(continued) elsewhere. MaterialDrawing builds one plate per
 * packed sheet at a shared scale, sums their cuts, and paints them top to bottom by the same
 * heights it reports.
 */
#include "u_sheet_drawing.h"

#include "tal_sys_qt.h"
#include "u_money_qt.h"
#include "u_sheet_cuts.h"
#include "u_sheet_names.h"
#include "u_stock_layout.h"

#include <QBrush>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRectF>

#include <algorithm>
#include <utility>

namespace {

const QColor kOffcut(200, 200, 200);
const QColor kTrim(90, 90, 90);
// Text that needs more room than it was given shows that it does.
constexpr int kWrapped = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextDontClip;

QFont Bold(QFont font) {
    font.setBold(true);
    return font;
}

qreal LineOf(const QFont& font, const QPaintDevice* device) {
    return QFontMetricsF(font, device).lineSpacing();
}

// The height of `text` wrapped to `width`.
qreal WrappedHeight(const QFont& font, const QPaintDevice* device, qreal width,
                    const QString& text) {
    // The bounding box is given an effectively unbounded height, so only the wrapping to `width`
    // decides the result.
    return QFontMetricsF(font, device)
        .boundingRect(QRectF(0, 0, width, 1e9), kWrapped, text)
        .height();
}

QString SizeText(const SheetSize& size, Units units) {
    return ToQt(LengthText(size.width, units) + " x " + LengthText(size.length, units));
}

// A dimension: a line along `span` with ticks at its ends, broken in the middle by `text`.
void DrawDimension(QPainter& painter, const QRectF& span, const QString& text, qreal tick) {
    qreal middle = span.center().y();
    qreal wide = QFontMetricsF(painter.font(), painter.device()).horizontalAdvance(text) + tick * 2;
    qreal gapFrom = span.center().x() - wide / 2, gapTo = span.center().x() + wide / 2;
    // When the text and its two tick-wide margins are wider than the span, the line halves are
    // left out and only the end ticks and the text are drawn. For example, a span 100 wide with
    // text 60 wide and tick 5 gives a gap 70 wide, leaving 15 of line on each side.
    if (gapFrom > span.left()) {
        painter.drawLine(QPointF(span.left(), middle), QPointF(gapFrom, middle));
        painter.drawLine(QPointF(gapTo, middle), QPointF(span.right(), middle));
    }
    painter.drawLine(QPointF(span.left(), middle - tick), QPointF(span.left(), middle + tick));
    painter.drawLine(QPointF(span.right(), middle - tick), QPointF(span.right(), middle + tick));
    painter.drawText(span, Qt::AlignCenter, text);
}

// Device units to a step of the sheets' units that fit every sheet of `material` into `width` and
// `maxHeight`; the sheets lie on their sides, their lengths across the drawing.
qreal ScaleOf(const MaterialSheets& material, qreal width, qreal maxHeight) {
    // A scale of 0 means no sheet has been seen yet; with no sheets the result stays 0.
    qreal scale = 0;
    for (const SheetSize& sheet : material.sheetSizes) {
        qreal fits = std::min(width / static_cast<qreal>(sheet.length),
                              maxHeight / static_cast<qreal>(sheet.width));
        // The smallest fit across all sheets wins, so every sheet shares one scale. For example,
        // width 500 and maxHeight 200 with a sheet 96 long and 48 wide give min(5.21, 4.17) =
        // 4.17.
        scale = scale == 0 ? fits : std::min(scale, fits);
    }
    return scale;
}

// A step's number, "12.", and its text after it.
std::pair<QString, QString> NumberAndText(const QString& step) {
    // For "12. Cut rip", dot is 2, so the number is "12." and the text is "Cut rip".
    qsizetype dot = step.indexOf(". ");
    return {step.left(dot + 1), step.mid(dot + 2)};
}

// The room for a sheet's sizes, above it and left of it.
qreal SizesRoom(const QFont& font, const QPaintDevice* device) {
    // DrawDrawing offsets the sheet by this same room to the left and above, and MaterialDrawing
    // takes it off the width before scaling.
    return LineOf(font, device) * 1.3;
}

} // namespace

// ---- One sheet ----------------------------------------------------------------------

SheetPlate::SheetPlate(const MaterialSheets& material, size_t index, const SheetCutting& cutting,
                       const QFont& font, const QPaintDevice* device, qreal width, qreal scale)
    : material_(&material), index_(index), sheet_(material.sheetSizes.at(index)),
      trim_(cutting.edgeTrim), font_(font), bold_(Bold(font)), width_(width), scale_(scale),
      line_(LineOf(font, device)), title_(LineOf(bold_, device) * 1.5),
      sizes_(SizesRoom(font, device)), labels_(LabelSheet(material, index, font, device, scale)) {
    QFontMetricsF metrics(font, device);
    qreal widest = 0;
    for (const QString& entry : labels_.key)
        widest = std::max(widest, metrics.horizontalAdvance(entry));
    // Each key column is its widest entry plus a gap of one and a half lines.
    keyColumn_ = widest + line_ * 1.5;
    // At least one column, even when one entry is wider than the plate.
    size_t columns = std::max<size_t>(1, static_cast<size_t>(width_ / keyColumn_));
    // The number of rows is rounded up, so 7 entries in 3 columns take 3 rows. An empty key gives
    // 0 rows, and DrawKey then never divides by it.
    keyRows_ = (labels_.key.size() + columns - 1) / columns;

    SheetCuts cuts = SheetCutSequence(sheet_, material.packing.sheets.at(index), cutting);
    // The number column is sized for the largest step number plus two spaces, so every step's text
    // starts at one x.
    numbers_ = metrics.horizontalAdvance(QString("%1.  ").arg(cuts.steps.size()));
    for (const SheetCutLine& line :
         SheetCutLines(cuts, material.pieces, labels_.keys, material.units))
        AddLine(ToQt(line.text), line.number > 0 ? LineKind::Step : LineKind::Heading, device);
    std::string kept = OffcutsKeptText(OffcutsKept(cuts, cutting.keepSheet), material.units);
    if (!kept.empty())
        AddLine(ToQt(kept), LineKind::Note, device);
    // Kept so that MaterialDrawing can total cuts and length over all sheets.
    cuts_ = cuts.cuts;
    cutLength_ = cuts.length;
    AddLine(ToQt(SheetCutTotalsText(cuts.cuts, cuts.length, material.units, cuts.settings)),
            LineKind::Totals, device);
}

// A step wraps beside its number; a heading or a note over the whole width.
void SheetPlate::AddLine(const QString& text, LineKind kind, const QPaintDevice* device) {
    // lines_, kinds_ and lineHeights_ grow together and stay index-aligned; DrawLines reads all
    // three by the same index.
    lines_ << text;
    kinds_.push_back(kind);
    switch (kind) {
    case LineKind::Step:
        lineHeights_.push_back(
            WrappedHeight(font_, device, width_ - numbers_, NumberAndText(text).second));
        return;
    case LineKind::Heading:
        lineHeights_.push_back(WrappedHeight(bold_, device, width_, text));
        return;
    case LineKind::Note:
        lineHeights_.push_back(WrappedHeight(font_, device, width_, text));
        return;
    case LineKind::Totals:
        break;
    }
    // Totals are not wrapped; they get a fixed 1.3 bold lines.
    lineHeights_.push_back(LineOf(bold_, device) * 1.3);
}

qreal SheetPlate::DrawingHeight() const {
    qreal key = keyRows_ > 0 ? line_ * (0.3 + static_cast<qreal>(keyRows_)) : 0;
    return title_ + sizes_ + static_cast<qreal>(sheet_.width) * scale_ + key + line_ * 0.4;
}

qreal SheetPlate::Height() const {
    qreal height = DrawingHeight();
    for (qreal line : lineHeights_)
        height += line;
    return height;
}

QString SheetPlate::Title(bool continued) const {
    QString title = QString("%1, sheet %2 of %3")
                        .arg(ToQt(material_->material))
                        .arg(index_ + 1)
                        .arg(material_->packing.sheets.size());
    if (continued)
        return title + ": steps continued";
    title += ": " + SizeText(sheet_, material_->units);
    // The trim note is added only when edges are trimmed, and never on a continued title.
    return trim_ > 0 ? title + ", edges trimmed " + ToQt(LengthText(trim_, material_->units))
                     : title;
}

void SheetPlate::DrawTitle(QPainter& painter, const QPointF& topLeft, bool continued) const {
    painter.save();
    painter.setFont(bold_);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(topLeft.x(), topLeft.y(), width_, title_),
                     Qt::AlignLeft | Qt::AlignBottom, Title(continued));
    painter.restore();
}

void SheetPlate::DrawDrawing(QPainter& painter, const QPointF& topLeft) const {
    DrawTitle(painter, topLeft, false);
    // The sheet lies on its side, its length across, placed below the title and right of and below
    // the sizes' room.
    QRectF sheet(topLeft.x() + sizes_, topLeft.y() + title_ + sizes_,
                 static_cast<qreal>(sheet_.length) * scale_,
                 static_cast<qreal>(sheet_.width) * scale_);
    painter.save();
    painter.setFont(font_);
    // The outline is a sixteenth of a line thick, but never thinner than 1 device unit.
    painter.setPen(QPen(Qt::black, std::max<qreal>(line_ / 16, 1)));
    DrawSheet(painter, sheet);
    DrawSizes(painter, sheet);
    // The 0.3-line gap here is the same one counted in DrawingHeight.
    DrawKey(painter, QPointF(topLeft.x(), sheet.bottom() + line_ * 0.3));
    painter.restore();
}

// The sheet hatched as offcut, its trimmed edges dark, and each piece white with its label.
void SheetPlate::DrawSheet(QPainter& painter, const QRectF& sheet) const {
    // The whole sheet is hatched first; pieces are then painted white over it, so only the offcuts
    // stay hatched.
    painter.setBrush(QBrush(kOffcut, Qt::BDiagPattern));
    painter.drawRect(sheet);
    if (trim_ > 0) {
        qreal trim = static_cast<qreal>(trim_) * scale_;
        QPainterPath edges;
        edges.addRect(sheet);
        // With the path's default odd-even fill, only the ring between the outer and inner
        // rectangles is filled.
        edges.addRect(sheet.adjusted(trim, trim, -trim, -trim));
        painter.fillPath(edges, kTrim);
    }
    painter.setBrush(Qt::white);
    const std::vector<PlacedPiece>& placed = material_->packing.sheets.at(index_);
    for (size_t p = 0; p < placed.size(); ++p) {
        // Because the sheet is turned, a piece's y runs across the drawing and its x runs down.
        // labels_.pieces is built in the same order as the placed pieces, so index p matches.
        QRectF piece(sheet.left() + static_cast<qreal>(placed[p].y) * scale_,
                     sheet.top() + static_cast<qreal>(placed[p].x) * scale_,
                     static_cast<qreal>(placed[p].length) * scale_,
                     static_cast<qreal>(placed[p].width) * scale_);
        painter.drawRect(piece);
        DrawPieceLabel(painter, piece, labels_.pieces[p], font_);
    }
}

// The length along the top edge, the width up the left edge.
void SheetPlate::DrawSizes(QPainter& painter, const QRectF& sheet) const {
    const qreal tick = line_ * 0.25;
    DrawDimension(painter, QRectF(sheet.left(), sheet.top() - sizes_, sheet.width(), sizes_),
                  ToQt(LengthText(sheet_.length, material_->units)), tick);
    painter.save();
    // Rotating -90 degrees about the sheet's bottom-left makes the width's dimension read upward
    // along the left edge.
    painter.translate(sheet.left() - sizes_, sheet.bottom());
    painter.rotate(-90);
    DrawDimension(painter, QRectF(0, 0, sheet.height(), sizes_),
                  ToQt(LengthText(sheet_.width, material_->units)), tick);
    painter.restore();
}

// The key in columns, its numbers running down each.
void SheetPlate::DrawKey(QPainter& painter, const QPointF& topLeft) const {
    for (qsizetype k = 0; k < labels_.key.size(); ++k) {
        // Entries fill each column top to bottom before moving right. With 3 rows, entry k = 3
        // goes to column 1, row 0.
        size_t column = static_cast<size_t>(k) / keyRows_, row = static_cast<size_t>(k) % keyRows_;
        painter.drawText(QRectF(topLeft.x() + keyColumn_ * static_cast<qreal>(column),
                                topLeft.y() + line_ * static_cast<qreal>(row), keyColumn_, line_),
                         Qt::AlignLeft | Qt::AlignVCenter, labels_.key[k]);
    }
}

void SheetPlate::DrawLines(QPainter& painter, const QPointF& topLeft, size_t from,
                           size_t to) const {
    painter.save();
    painter.setPen(Qt::black);
    qreal y = topLeft.y();
    // The range is half-open, and y moves by the stored heights, so the drawn space equals the
    // summed LineHeight values.
    for (size_t l = from; l < to; ++l) {
        const QString& line = lines_[static_cast<qsizetype>(l)];
        const QRectF whole(topLeft.x(), y, width_, lineHeights_[l]);
        switch (kinds_[l]) {
        case LineKind::Step: {
            auto [number, text] = NumberAndText(line);
            painter.setFont(font_);
            painter.drawText(QRectF(topLeft.x(), y, numbers_, lineHeights_[l]), kWrapped, number);
            painter.drawText(QRectF(topLeft.x() + numbers_, y, width_ - numbers_, lineHeights_[l]),
                             kWrapped, text);
            break;
        }
        case LineKind::Heading:
            painter.setFont(bold_);
            painter.drawText(whole, kWrapped, line);
            break;
        case LineKind::Note:
            painter.setFont(font_);
            painter.drawText(whole, kWrapped, line);
            break;
        case LineKind::Totals:
            painter.setFont(bold_);
            painter.drawText(whole, Qt::AlignLeft | Qt::AlignVCenter, line);
            break;
        }
        y += lineHeights_[l];
    }
    painter.restore();
}

// ---- The sheets of a material ----------------------------------------------------------

MaterialDrawing::MaterialDrawing(const MaterialSheets& material, const SheetCutting& cutting,
                                 const QFont& font, const QPaintDevice* device, qreal width,
                                 qreal maxSheetHeight)
    : font_(font), bold_(Bold(font)), width_(width), totalsHeight_(LineOf(bold_, device) * 1.5) {
    for (const std::string& text : TooLargeTexts(material)) {
        tooLarge_ << ToQt(text);
        // Notes are measured once here so that Height and Draw agree.
        noteHeights_.push_back(WrappedHeight(font_, device, width, tooLarge_.back()));
    }
    // The sizes' room is taken off the width, so the sheet plus its left dimension fits within
    // `width`.
    qreal scale = ScaleOf(material, width - SizesRoom(font, device), maxSheetHeight);
    int64_t cuts = 0, length = 0;
    for (size_t s = 0; s < material.packing.sheets.size(); ++s) {
        sheets_.emplace_back(material, s, cutting, font, device, width, scale);
        cuts += sheets_.back().Cuts();
        length += sheets_.back().CutLength();
    }
    size_t count = sheets_.size();
    // A material of which no sheet is bought says why in place of its totals.
    if (count == 0) {
        totals_ = ToQt(SheetsToBuyText(material, LocaleMoneyText));
        return;
    }
    totals_ = QString("%1, %2 sheet%3: %4")
                  .arg(ToQt(material.material))
                  .arg(count)
                  .arg(count == 1 ? "" : "s")
                  .arg(ToQt(SheetCutTotalsText(cuts, length, material.units)));
}

qreal MaterialDrawing::Height() const {
    qreal height = totalsHeight_;
    for (qreal note : noteHeights_)
        height += note;
    for (const SheetPlate& sheet : sheets_)
        height += sheet.Height();
    return height;
}

void MaterialDrawing::Draw(QPainter& painter, const QPointF& topLeft) const {
    painter.save();
    painter.setPen(Qt::black);
    painter.setFont(font_);
    qreal y = topLeft.y();
    for (qsizetype n = 0; n < tooLarge_.size(); ++n) {
        qreal height = noteHeights_[static_cast<size_t>(n)];
        painter.drawText(QRectF(topLeft.x(), y, width_, height), kWrapped, tooLarge_[n]);
        y += height;
    }
    for (const SheetPlate& sheet : sheets_) {
        sheet.DrawDrawing(painter, QPointF(topLeft.x(), y));
        // The y cursor moves by the drawing height, then by the rest of the plate's height, which
        // is its lines. That adds up to SheetPlate::Height, keeping Draw in step with
        // MaterialDrawing::Height.
        y += sheet.DrawingHeight();
        sheet.DrawLines(painter, QPointF(topLeft.x(), y), 0, sheet.Lines().size());
        y += sheet.Height() - sheet.DrawingHeight();
    }
    // The totals come last, in 1.5 bold lines, which Height counts first.
    painter.setFont(bold_);
    painter.drawText(QRectF(topLeft.x(), y, width_, totalsHeight_),
                     Qt::AlignLeft | Qt::AlignVCenter, totals_);
    painter.restore();
}
