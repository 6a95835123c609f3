// The drawing of the sheets: the heights it gives before drawing hold what it draws, and
// each piece carries its part and its own size, or a number that the key explains.

#include "buying_example.h"
#include "gui_test_support.h"
#include "tal_sys_qt.h"
#include "u_sheet_drawing.h"
#include "u_stock_drawing.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <functional>

namespace {

constexpr int64_t kInch = 64;

QFont TextFont() {
    QFont font("DejaVu Sans");
    font.setPointSizeF(9);
    return font;
}

// The rows of `image` from `top` down that `draw` leaves marked, first and last; -1 for none.
std::pair<int, int> InkedRows(const std::function<void(QPainter&)>& draw, QImage& image) {
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        draw(painter);
    }
    int first = -1, last = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                first = first < 0 ? y : first;
                last = y;
                break;
            }
    return {first, last};
}

// One sheet of `size` holding `placed`, the pieces `pieces`.
MaterialSheets OneSheet(const SheetSize& size, std::vector<SheetPiece> pieces,
                        std::vector<PlacedPiece> placed) {
    MaterialSheets material;
    material.material = "1/2 Pine";
    material.pieces = std::move(pieces);
    material.packing.sheets = {std::move(placed)};
    material.sheetSizes = {size};
    return material;
}

// The 1/2 Pine of a plan of many small bins, on sheets with their edges trimmed: the
// pieces packed on the trimmed sheet and placed inside its trim.
MaterialSheets TrimmedPine(int64_t trim) {
    SheetCutting packing = kPlywood;
    packing.sheet = {kPlywood.sheet.width - 2 * trim, kPlywood.sheet.length - 2 * trim};
    std::mt19937 random(5);
    MaterialSheets pine = MakeBuyingList(ExampleSpec(), RandomPlan(random), packing).sheetGoods[0];
    for (std::vector<PlacedPiece>& sheet : pine.packing.sheets)
        for (PlacedPiece& piece : sheet) {
            piece.x += trim;
            piece.y += trim;
        }
    pine.sheetSizes.assign(pine.packing.sheets.size(), kPlywood.sheet);
    return pine;
}

} // namespace

class SheetDrawingTest : public QObject {
    Q_OBJECT

private slots:
    // What each part draws lies within the height it gave, and reaches its end: the
    // packet lays its pages out with these heights before it draws.
    void drawsWithinTheHeightsItGives_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("trim");
        QTest::newRow("wide") << 900 << 0;
        QTest::newRow("narrow, steps wrapped") << 320 << 0;
        QTest::newRow("narrower") << 210 << 0;
        QTest::newRow("trimmed") << 700 << static_cast<int>(kInch / 2);
    }

    void drawsWithinTheHeightsItGives() {
        QFETCH(int, width);
        QFETCH(int, trim);
        MaterialSheets pine = TrimmedPine(trim);
        SheetCutting cutting = kPlywood;
        cutting.edgeTrim = trim;
        QImage image(width + 20, 4000, QImage::Format_RGB32);
        MaterialDrawing drawing(pine, cutting, TextFont(), &image, width, 1e9);
        const qreal line = QFontMetricsF(TextFont(), &image).lineSpacing();
        for (const SheetPlate& sheet : drawing.Sheets()) {
            auto [top, bottom] = InkedRows(
                [&](QPainter& painter) { sheet.DrawDrawing(painter, QPointF(10, 10)); }, image);
            QVERIFY(top >= 10);
            QVERIFY2(bottom < 10 + sheet.DrawingHeight(), qPrintable(QString::number(bottom)));
            // Each line, a step wrapped over several or the totals, ends in its own height.
            for (size_t l = 0; l < static_cast<size_t>(sheet.Lines().size()); ++l) {
                QImage band(width + 20, qCeil(sheet.LineHeight(l)) + 60, QImage::Format_RGB32);
                std::tie(top, bottom) = InkedRows(
                    [&](QPainter& painter) { sheet.DrawLines(painter, QPointF(10, 10), l, l + 1); },
                    band);
                QVERIFY(top >= 10);
                QVERIFY2(bottom < 10 + sheet.LineHeight(l) &&
                             bottom > 10 + sheet.LineHeight(l) - line * 1.5,
                         qPrintable(sheet.Lines()[static_cast<qsizetype>(l)]));
            }
        }
        image = QImage(width + 20, qCeil(drawing.Height()) + 200, QImage::Format_RGB32);
        auto [top, bottom] =
            InkedRows([&](QPainter& painter) { drawing.Draw(painter, QPointF(10, 10)); }, image);
        QVERIFY(bottom < 10 + drawing.Height() && bottom > 10 + drawing.Height() - line * 1.5);
        QVERIFY(drawing.Totals().startsWith("1/2 Pine, 2 sheets: "));
    }

    // A Side laid turned still reads as the lists give it, first size first.
    void namesEachPieceByPartAndOwnSize() {
        MaterialSheets material =
            OneSheet({48 * kInch, 96 * kInch}, {{"Side", {12 * kInch, 23 * kInch + 16}}},
                     {{0, 0, 0, 23 * kInch + 16, 12 * kInch}});
        QImage image(10, 10, QImage::Format_RGB32);
        SheetPlate sheet(material, 0, kPlywood, TextFont(), &image, 800, 8.0 / kInch);
        QCOMPARE(sheet.Labels().pieces.size(), size_t(1));
        QCOMPARE(sheet.Labels().pieces[0].lines, (QStringList{"Side", "12 x 23 1/4"}));
        QVERIFY(sheet.Labels().key.isEmpty());
        QCOMPARE(sheet.Title(false), QString("1/2 Pine, sheet 1 of 1: 48 x 96"));
        QCOMPARE(sheet.Lines(),
                 (QStringList{"1. Rip the sheet, fence at 23 1/4: strip A 23 1/4 x 96; the rest "
                              "is offcut",
                              "2. Crosscut strip A, stop block at 12: frees Side 12 x 23 1/4; "
                              "the rest is offcut",
                              "Offcuts to keep: 24 5/8 x 96, 23 1/4 x 83 7/8",
                              "2 cuts, 119 1/4 in of cut, 2 settings"}));
    }

    // A sheet measured in millimetres, in steps of 0.1 mm, with its edges trimmed: its
    // title, labels, steps and totals are written in millimetres.
    void writesMillimetresOnAMetricSheet() {
        MaterialSheets material =
            OneSheet({12200, 24400}, {{"Side", {2500, 2880}}}, {{0, 100, 100, 2880, 2500}});
        material.units = Units::Millimetres;
        const SheetCutting metric{{12200, 24400}, 30, true, 100};
        QImage image(10, 10, QImage::Format_RGB32);
        SheetPlate sheet(material, 0, metric, TextFont(), &image, 800, 0.03);
        QCOMPARE(sheet.Title(false),
                 QString("1/2 Pine, sheet 1 of 1: 1220 x 2440, edges trimmed 10"));
        QCOMPARE(sheet.Labels().pieces[0].lines, (QStringList{"Side", "250 x 288"}));
        QCOMPARE(sheet.Lines().first(),
                 QString("1. Rip the sheet, fence at 1210: trims a factory edge"));
        QVERIFY2(sheet.Lines().join('\n').contains("frees Side 250 x 288"),
                 qPrintable(sheet.Lines().join('\n')));
        QVERIFY2(sheet.Lines().last().contains(" mm of cut, ") &&
                     !sheet.Lines().last().contains('/'),
                 qPrintable(sheet.Lines().last()));
    }

    // Pieces too small for their names at a readable size carry numbers, one for each
    // kind of piece, which the key under the sheet and the steps give.
    // A batten piece too short for its length carries the number of its cut, which the
    // line under the board gives ("Cut 2: 1 7/8").
    void numbersBoardPiecesTooShortToLabel() {
        BattenStockPlan plan;
        plan.pieces = {{0, 90 * kInch, false}, {0, 2 * kInch, false}};
        plan.offers = {{96 * kInch, std::nullopt}};
        plan.boards = {{0, 1}};
        plan.offerOf = {0};
        const qreal width = 640; // text 10 high, the numbers' column 25 wide
        QImage image(qCeil(width), qCeil(BattenBoardHeight(width)), QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            DrawBattenBoard(painter, QRectF(0, 0, width, image.height()), plan, 0, Units::Inches);
        }
        // The second piece, 1 7/8 long, between the first piece's kerf and the offcut.
        const qreal perStep = (width - 25) / (96 * kInch);
        const int left = qCeil(25 + 90 * kInch * perStep) + 2;
        const int right = qFloor(25 + (92 * kInch - 8) * perStep) - 2;
        int inked = 0;
        for (int y = 4; y < 20; ++y)
            for (int x = left; x < right; ++x)
                inked += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        QVERIFY2(inked > 5, qPrintable(QString::number(inked)));
    }

    void numbersPiecesTooSmallToName() {
        const int64_t front = 11 * kInch + 48;
        MaterialSheets material = OneSheet({48 * kInch, 96 * kInch},
                                           {{"Side", {12 * kInch, 23 * kInch + 16}},
                                            {"Front", {3 * kInch, front}},
                                            {"Front", {3 * kInch, front}},
                                            {"Back", {3 * kInch, front}}},
                                           {{0, 0, 0, 12 * kInch, 23 * kInch + 16},
                                            {1, 0, 24 * kInch, 3 * kInch, front},
                                            {2, 3 * kInch + 8, 24 * kInch, 3 * kInch, front},
                                            {3, 6 * kInch + 16, 24 * kInch, 3 * kInch, front}});
        QImage image(10, 10, QImage::Format_RGB32);
        SheetPlate sheet(material, 0, kPlywood, TextFont(), &image, 400, 4.0 / kInch);
        const std::vector<PieceLabel>& labels = sheet.Labels().pieces;
        QCOMPARE(labels[0].lines.first(), QString("Side"));
        QCOMPARE(labels[1].lines, QStringList{"1"});
        QCOMPARE(labels[2].lines, QStringList{"1"});
        QCOMPARE(labels[3].lines, QStringList{"2"});
        for (const PieceLabel& label : labels)
            QVERIFY(label.pixels > 0);
        QCOMPARE(sheet.Labels().key, (QStringList{"1: Front 3 x 11 3/4", "2: Back 3 x 11 3/4"}));
        QVERIFY2(sheet.Lines().join('\n').contains("frees Front 3 x 11 3/4 (#1) and Back 3 x 11 "
                                                   "3/4 (#2)"),
                 qPrintable(sheet.Lines().join('\n')));
    }
};

TRAYLOFT_GUI_TEST_MAIN(SheetDrawingTest)
#include "test_sheet_drawing.moc"
