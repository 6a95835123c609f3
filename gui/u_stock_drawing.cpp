#include "u_stock_drawing.h"

#include "tal_sys_qt.h"
#include "u_stock_layout.h"

#include <QBrush>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QRectF>

#include <algorithm>

namespace {

// Every measure of the drawing follows from its width, so that its height is known
// before it is drawn, on the screen and on paper alike.
struct Measures {
    qreal text;    // the height of the font
    qreal line;    // one line of text
    qreal bar;     // the height of a board
    qreal board;   // a board, its text line and the gap below
    qreal numbers; // the column of board numbers left of the boards
    qreal outline; // the width of the lines

    explicit Measures(qreal width)
        : text(width / 64), line(text * 1.5), bar(text * 2.4), board(bar + line + text * 0.6),
          numbers(text * 2.5), outline(std::max<qreal>(text / 12, 1)) {}
};

qreal NoteHeight(const std::string& note, const Measures& m) {
    return note.empty() ? 0 : m.line;
}

void SetTextHeight(QPainter& painter, qreal height) {
    QFont font = painter.font();
    font.setPixelSize(std::max(1, qRound(height)));
    painter.setFont(font);
}

// Writes `text` at the left of `area`, squeezed sideways when it is wider.
void DrawTextLine(QPainter& painter, const QRectF& area, const QString& text) {
    qreal wide = QFontMetricsF(painter.font(), painter.device()).horizontalAdvance(text);
    if (wide <= area.width()) {
        painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, text);
        return;
    }
    painter.save();
    painter.translate(area.topLeft());
    painter.scale(area.width() / wide, 1);
    painter.drawText(QRectF(0, 0, wide, area.height()), Qt::AlignLeft | Qt::AlignVCenter, text);
    painter.restore();
}

// Whether `text` fits across `box`.
bool Fits(const QPainter& painter, const QRectF& box, const QString& text) {
    return QFontMetricsF(painter.font(), painter.device()).horizontalAdvance(text) <
           box.width() * 0.9;
}

// Writes `label` centred in `box` when it fits there, else `number`, made smaller where
// it must be.
void LabelOrNumber(QPainter& painter, const QRectF& box, const QString& label,
                   const QString& number) {
    if (Fits(painter, box, label)) {
        painter.drawText(box, Qt::AlignCenter, label);
        return;
    }
    painter.save();
    QFont font = painter.font();
    while (!Fits(painter, box, number) && font.pixelSize() > 1) {
        font.setPixelSize(font.pixelSize() - 1);
        painter.setFont(font);
    }
    painter.drawText(box, Qt::AlignCenter | Qt::TextDontClip, number);
    painter.restore();
}

// The pieces from the left end, each labelled with its own length, the kerf after each
// drawn as a dark gap, then the offcut; `bar` is as long as the longest board on sale.
void DrawBoard(QPainter& painter, QRectF bar, const BoardCut& cut, int64_t longest) {
    const qreal perUnit = bar.width() / static_cast<qreal>(longest);
    bar.setWidth(static_cast<qreal>(cut.boardSteps) * perUnit);
    qreal x = bar.left();
    bool shaded = false;
    for (size_t p = 0; p < cut.pieces.size(); ++p) {
        const BoardPiece& piece = cut.pieces[p];
        QRectF box(x, bar.top(), piece.length * perUnit, bar.height());
        painter.setBrush(shaded ? QBrush(QColor(215, 215, 215)) : QBrush(Qt::white));
        painter.drawRect(box);
        LabelOrNumber(painter, box, ToQt(BoardPieceLabel(piece, cut.units)),
                      QString::number(p + 1));
        QRectF kerf(box.right(), bar.top(), cut.kerf * perUnit, bar.height());
        painter.fillRect(kerf, Qt::black);
        x = kerf.right();
        shaded = !shaded;
    }
    if (cut.offcut > 0) {
        QRectF offcut(x, bar.top(), bar.right() - x, bar.height());
        painter.setBrush(QBrush(Qt::black, Qt::BDiagPattern));
        painter.drawRect(offcut);
        painter.setBrush(Qt::NoBrush);
        QString text = ToQt(LengthText(cut.offcut, cut.units));
        qreal wide = QFontMetricsF(painter.font(), painter.device()).horizontalAdvance(text);
        QRectF label(offcut.center().x() - wide * 0.6, offcut.top() + bar.height() * 0.2,
                     wide * 1.2, bar.height() * 0.6);
        if (label.width() * 1.2 < offcut.width()) {
            painter.fillRect(label, Qt::white);
            painter.drawText(label, Qt::AlignCenter, text);
        }
    }
}

// The drawing's pen and font for `width`.
void SetUp(QPainter& painter, const Measures& m) {
    painter.setPen(QPen(Qt::black, m.outline));
    SetTextHeight(painter, m.text);
}

// The longest board on sale of `plan`, which the drawing of each board is scaled to.
int64_t LongestBoard(const BattenStockPlan& plan) {
    int64_t longest = 1;
    for (const BoardOffer& offer : plan.offers)
        longest = std::max(longest, offer.steps);
    return longest;
}

void DrawNumberedBoard(QPainter& painter, const QRectF& area, const BoardCut& cut, int number,
                       int64_t longest, const Measures& m) {
    const qreal barLeft = area.left() + m.numbers;
    const qreal barWidth = area.right() - barLeft;
    QRectF bar(barLeft, area.top(), barWidth, m.bar);
    painter.drawText(QRectF(area.left(), area.top(), m.numbers, m.bar),
                     Qt::AlignLeft | Qt::AlignVCenter, QString::number(number));
    DrawBoard(painter, bar, cut, longest);
    DrawTextLine(painter, QRectF(barLeft, bar.bottom(), barWidth, m.line),
                 ToQt(BoardLineText(cut)));
}

} // namespace

qreal BattenBoardsHeight(const BattenStockPlan& plan, const std::vector<std::string>& tooLong,
                         qreal width) {
    Measures m(width);
    return NoteHeight(FewestBoardsNote(plan), m) + m.board * plan.boards.size() +
           m.line * tooLong.size();
}

void DrawBattenBoards(QPainter& painter, const QRectF& area, const BattenStockPlan& plan,
                      const std::vector<std::string>& tooLong, Units units, int64_t keepFrom) {
    Measures m(area.width());
    painter.save();
    SetUp(painter, m);
    qreal y = area.top();
    if (std::string note = FewestBoardsNote(plan); !note.empty()) {
        DrawTextLine(painter, QRectF(area.left(), y, area.width(), m.line), ToQt(note));
        y += m.line;
    }
    int number = 0;
    for (const BoardCut& cut : BoardCuts(plan, units, keepFrom)) {
        DrawNumberedBoard(painter, QRectF(area.left(), y, area.width(), m.board), cut, ++number,
                          LongestBoard(plan), m);
        y += m.board;
    }
    for (const std::string& note : tooLong) {
        DrawTextLine(painter, QRectF(area.left(), y, area.width(), m.line), ToQt(note));
        y += m.line;
    }
    painter.restore();
}

qreal BattenBoardHeight(qreal width) {
    return Measures(width).board;
}

void DrawBattenBoard(QPainter& painter, const QRectF& area, const BattenStockPlan& plan,
                     size_t index, Units units, int64_t keepFrom) {
    Measures m(area.width());
    painter.save();
    SetUp(painter, m);
    DrawNumberedBoard(painter, area, BoardCuts(plan, units, keepFrom).at(index),
                      static_cast<int>(index) + 1, LongestBoard(plan), m);
    painter.restore();
}
