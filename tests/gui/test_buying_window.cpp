#include "../app/metric_example.h"
#include "_common.h"
#include "gui_test_support.h"
#include "tal_reg.h"
#include "tal_sys_qt.h"
#include "u_buying.h"
#include "u_cutlist.h"
#include "u_money_qt.h"
#include "u_stock_on_hand.h"
#include "u_stock_on_sale.h"
#include "u_stock_settings.h"
#include "u_units_menu.h"
#include "u_units_setting.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <random>
#include <thread>

namespace {

// Two rows of four 12-inch bins: 16 sides 6 x 7 1/2, 8 fronts 3 x 12, 8 backs 6 x 11 and
// 8 bases 7 x 11 of 1/2 Pine (2,152 square inches: one sheet of 4,608, 47%); 8 dividers;
// 8 batten pieces of 12 1/8 (97 inches, two boards).
BinRows TwoRowsOfTwelves() {
    BinRows rows{};
    rows[0] = {12, 12, 12, 12};
    rows[1] = {12, 12, 12, 12};
    return rows;
}

// Ninety-nine bins from a fifth to nearly half a batten board wide: many batten and sheet
// pieces.
BinRows NinetyNineWideBins() {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> sixtyFourths(96 * 64 / 5, 96 * 64 * 48 / 100 - 8);
    BinRows rows{};
    int bins = 0;
    for (auto& row : rows)
        for (float& width : row)
            if (bins++ < 99)
                width = static_cast<float>(sixtyFourths(random)) / 64;
    return rows;
}

BuyingSource MetricPlan() {
    return {MetricBuyingSpec(), MetricRows()};
}

// The on-sale text stored for `material`, "" for every material.
std::string StoredSheetsText(const std::string& material) {
    return PeekRegS("Stock", material.empty() ? "Sheets" : "Sheets:" + material);
}

void StoreSpecs(COM_BINREC& record) {
    record.COM_BINHIGH.assign("6");
    record.COM_BINDEEP.assign("8");
    record.COM_BINMAT.assign("Pine");
    record.COM_BINTHK.assign("1/2");
    record.COM_DIVMAT.assign("Hardboard");
    record.COM_DIVTHK.assign("1/4");
    record.COM_BATMAT.assign("Poplar");
    record.COM_BATTHK.assign("3/4");
}

} // namespace

class BuyingWindowTest : public QObject {
    Q_OBJECT

    CutListFixture fixture;
    QStringList trapped;

    QWidget* Buying() { return fixture.window->findChild<TfmBuying*>("fm_Buying"); }
    QString ToBuy() { return FindControl<QPlainTextEdit>(Buying(), "meBuying")->toPlainText(); }
    QLineEdit* Setting(const QString& name) { return FindControl<QLineEdit>(Buying(), name); }
    bool Working() { return !FindControl<QLabel>(Buying(), "lbWorking")->isHidden(); }

    // Opens the window and, unless told not to, waits for its list.
    void OpenBuyingList(bool wait = true) {
        FindControl<QAction>(fixture.window, "miBuying")->trigger();
        QVERIFY(Buying() != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(Buying()));
        Settle();
        if (wait)
            WaitForList();
    }

    void EnterSetting(const QString& name, const QString& text, bool wait = true) {
        Setting(name)->setFocus();
        Setting(name)->selectAll();
        QTest::keyClicks(Setting(name), text);
        QTest::keyClick(Setting(name), Qt::Key_Return);
        Settle();
        if (wait)
            WaitForList();
    }

    void WaitForList() { QTRY_VERIFY_WITH_TIMEOUT(!Working(), 20000); }

    // Types `text` over what row `row` has on sale, as a user edits the table's cell.
    void EnterOnSale(int row, const QString& text) { EnterCell("tbOnSale", row, 2, text); }

    void EnterCell(const QString& name, int row, int column, const QString& text) {
        auto* table = FindControl<QTableWidget>(Buying(), name);
        table->setFocus();
        table->setCurrentCell(row, column);
        QTest::keyClick(table, Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor != nullptr && editor != table);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Delete);
        // A sign such as the euro's is not on the keys the test can press: it is typed in.
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->insert(text);
        else
            QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        Settle();
        WaitForList();
    }

    QString OnSaleShown(int row) {
        return FindControl<QTableWidget>(Buying(), "tbOnSale")->item(row, 2)->text();
    }

    // A heavy plan, whose every list takes a fifth of a second longer to work out.
    void OpenOnNinetyNineWideBins() {
        cleanup();
        TfmBuying::SetListMaker([](const SpecTexts& spec, const BinRows& rows,
                                   const SheetCutting& cutting, const StockOnSale& onSale,
                                   std::stop_token stop) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            return MakeBuyingList(spec, rows, cutting, onSale, stop);
        });
        fixture.Open("heavy", NinetyNineWideBins(), StoreSpecs);
    }

private slots:
    // Money in dollars, as a user in the United States sees it.
    void initTestCase() {
        RecordTrappedErrors(trapped);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void init() {
        Dialogs().clear();
        trapped.clear();
        SaveUnits(Units::Inches);
        for (const char* setting : {"SheetWidth", "SheetLength", "Kerf", "EdgeTrim", "RipCapacity",
                                    "KeepSheetWidth", "KeepSheetLength", "KeepBoard"})
            SetRegS("Stock", setting, "");
        for (const char* material :
             {"Sheets", "Sheets:1/2 Pine", "Sheets:1/4 Hardboard", "Boards", "Boards:3/4 Poplar",
              "OnHand:1/2 Pine", "OnHand:1/4 Hardboard", "OnHand:3/4 Poplar"})
            SetRegS("Stock", material, "");
        fixture.Open("buying", TwoRowsOfTwelves(), StoreSpecs);
    }

    void cleanup() {
        fixture.Cleanup();
        TfmBuying::SetListMaker(MakeBuyingList);
    }

    // Stock on hand is typed in a table of its own, a line that cannot be read is refused
    // with the entry that is wrong, and the list uses it first. Mark as cut asks first, takes
    // out what the list used and keeps the offcuts; Undo puts the stock back as it was, and
    // the list with it.
    void usesStockOnHandAndMarksItAsCut() {
        SaveSheetsText({}, "48 x 96 @ 52", Units::Inches);
        SaveBoardsText({}, "96 @ 8.20", Units::Inches);
        OpenBuyingList();
        auto* table = FindControl<QTableWidget>(Buying(), "tbOnHand");
        QCOMPARE(table->rowCount(), 3);
        QCOMPARE(table->item(0, 0)->text(), QString("1/2 Pine"));
        QCOMPARE(table->item(2, 0)->text(), QString("3/4 Poplar"));
        const QString bought = ToBuy();

        EnterCell("tbOnHand", 0, 1, "2 @ 24 x 48; 1 @ 30 x 60");
        EnterCell("tbOnHand", 2, 1, "3 @ 96; 1 @ 52");
        QCOMPARE(table->item(0, 1)->text(), QString("2 @ 24 x 48; 1 @ 30 x 60"));
        QVERIFY2(ToBuy().contains("1/2 Pine: nothing to buy, all from your stock"),
                 qPrintable(ToBuy()));
        QVERIFY2(ToBuy().contains("From your stock: "), qPrintable(ToBuy()));
        const QString summary = FindControl<QPlainTextEdit>(Buying(), "meSummary")->toPlainText();
        QVERIFY2(summary.contains("3/4 Poplar: nothing to buy, all from your stock"),
                 qPrintable(summary));
        const std::string pine = PeekRegS("Stock", "OnHand:1/2 Pine");
        const std::string poplar = PeekRegS("Stock", "OnHand:3/4 Poplar");

        EnterCell("tbOnHand", 0, 1, "2 @ 24 x");
        QCOMPARE(Dialogs().messages.size(), 1);
        QVERIFY2(Dialogs().messages[0].startsWith("The stock on hand \"2 @ 24 x\" cannot be read"),
                 qPrintable(Dialogs().messages[0]));
        QCOMPARE(table->item(0, 1)->text(), QString("2 @ 24 x 48; 1 @ 30 x 60"));

        auto* mark = FindControl<QPushButton>(Buying(), "btnMarkAsCut");
        auto* undo = FindControl<QPushButton>(Buying(), "btnUndoCut");
        QVERIFY(!undo->isEnabled());
        Dialogs().answers = {1};
        mark->click();
        QCOMPARE(Dialogs().questions.size(), 1);
        QVERIFY2(Dialogs().questions[0].contains("Take out of your stock of 1/2 Pine: "),
                 qPrintable(Dialogs().questions[0]));
        QCOMPARE(PeekRegS("Stock", "OnHand:1/2 Pine"), pine);

        Dialogs().answers = {0};
        mark->click();
        Settle();
        WaitForList();
        QVERIFY(PeekRegS("Stock", "OnHand:1/2 Pine") != pine);
        QVERIFY(PeekRegS("Stock", "OnHand:3/4 Poplar") != poplar);
        QVERIFY(undo->isEnabled());
        QCOMPARE(
            table->item(0, 1)->text(),
            ToQt(OnHandTextShown(StockMaterialOf("1/2", "Pine", Units::Inches), Units::Inches)));

        undo->click();
        Settle();
        WaitForList();
        QCOMPARE(PeekRegS("Stock", "OnHand:1/2 Pine"), pine);
        QCOMPARE(PeekRegS("Stock", "OnHand:3/4 Poplar"), poplar);
        QVERIFY(!undo->isEnabled());
        QCOMPARE(table->item(0, 1)->text(), QString("2 @ 24 x 48; 1 @ 30 x 60"));
        QVERIFY2(ToBuy().contains("1/2 Pine: nothing to buy, all from your stock"),
                 qPrintable(ToBuy()));

        EnterCell("tbOnHand", 0, 1, "");
        EnterCell("tbOnHand", 2, 1, "");
        QCOMPARE(ToBuy(), bought);
        QCOMPARE(trapped, QStringList{});
    }

    // In millimetres the settings, what is on sale and the list are written in millimetres;
    // settings stored in inches read as the same lengths. A change of units shows every
    // size again at once.
    void showsEverySizeInTheUnitsShown() {
        SaveUnits(Units::Millimetres);
        StockSettings inchSheets = DefaultStockSettings(Units::Millimetres);
        inchSheets.sheetWidth = "48";
        inchSheets.sheetLength = "96";
        inchSheets.kerf = "1/8";
        SaveStockSettings(inchSheets, Units::Millimetres);
        SaveSheetsText({}, "48 x 96 @ 40", Units::Inches);
        auto* buying = new TfmBuying(fixture.window, MetricPlan);
        buying->show();
        QVERIFY(QTest::qWaitForWindowExposed(buying));
        Settle();
        WaitForList();
        QCOMPARE(Setting("edSheetWidth")->text(), QString("1219.2 mm"));
        QCOMPARE(Setting("edKerf")->text(), QString("3.2 mm"));
        QCOMPARE(OnSaleShown(0), QString("1219.2 x 2438.4 @ $40.00"));
        QVERIFY(FindControl<QLabel>(buying, "lbOnSale")->text().contains("1220 x 2440 @ $45.00"));

        EnterSetting("edSheetWidth", "1220");
        QCOMPARE(LoadStockSettings(Units::Inches).sheetWidth, std::string("1220 mm"));
        QCOMPARE(LoadStockSettings(Units::Inches).sheetLength, std::string("96"));
        EnterSetting("edKerf", "13");
        QCOMPARE(Dialogs().messages, QStringList{"The kerf \"13 mm\" is outside its range: it "
                                                 "must be from 0 to 12.7 mm"});
        QCOMPARE(Setting("edKerf")->text(), QString("3.2 mm"));
        EnterOnSale(0, "2440 x 1220 @ 45");
        QCOMPARE(StoredSheetsText(""), std::string("2440 mm x 1220 mm @ 45.00"));
        QCOMPARE(OnSaleShown(0), QString("2440 x 1220 @ $45.00"));

        TUnitsNotifier::Instance().Change(Units::Inches);
        Settle();
        QCOMPARE(Setting("edSheetWidth")->text(), QString("48 1/32"));
        // What is on sale is read again with the list, off the window's thread.
        WaitForList();
        QCOMPARE(Setting("edSheetLength")->text(), QString("96"));
        QCOMPARE(OnSaleShown(0), QString("96 1/16 x 48 1/32 @ $45.00"));
        QVERIFY(FindControl<QLabel>(buying, "lbOnSale")->text().contains("48 x 96 @ $16.00"));
        TUnitsNotifier::Instance().Change(Units::Millimetres);
        Settle();
        WaitForList();
        QCOMPARE(Setting("edSheetWidth")->text(), QString("1220 mm"));
        QCOMPARE(OnSaleShown(0), QString("2440 x 1220 @ $45.00"));
        QCOMPARE(trapped, QStringList());

        QStringList lines = ToBuy().split('\n');
        QCOMPARE(lines.value(0), QString("12 mm Plywood: 1 sheet of 2440 x 1220 to buy, $45.00, "
                                         "the lowest possible, yield 36%"));
        QVERIFY(lines.contains("    6 @ 250 x 288 Side"));
        QVERIFY(lines.contains("18 mm Pine: 1 board of 253 x 2440 to buy, the fewest possible"));
        QVERIFY(ToBuy().contains("; offcut to keep 328"));
        // The rip capacity and the offcuts kept, never set, follow the units shown.
        QCOMPARE(Setting("edRipCapacity")->text(), QString("610 mm"));
        QCOMPARE(Setting("edKeepSheetWidth")->text(), QString("150 mm"));
        QCOMPARE(Setting("edKeepSheetLength")->text(), QString("300 mm"));
        QCOMPARE(Setting("edKeepBoard")->text(), QString("300 mm"));
    }

    // The rip capacity and the least offcuts kept are shown in the units, stored once set
    // and never before, and the list is worked out with them.
    void cuttingSettingsAreStoredOnceSet() {
        OpenBuyingList();
        QCOMPARE(Setting("edRipCapacity")->text(), QString("24"));
        QCOMPARE(Setting("edKeepSheetWidth")->text(), QString("6"));
        QCOMPARE(Setting("edKeepSheetLength")->text(), QString("12"));
        QCOMPARE(Setting("edKeepBoard")->text(), QString("12"));
        EnterSetting("edKerf", "3/32");
        for (const char* name : {"RipCapacity", "KeepSheetWidth", "KeepSheetLength", "KeepBoard"})
            QCOMPARE(PeekRegS("Stock", name), std::string());
        EnterSetting("edKeepBoard", "144");
        QVERIFY(!ToBuy().contains("; offcut to keep"));
        EnterSetting("edKeepBoard", "1");
        QCOMPARE(PeekRegS("Stock", "KeepBoard"), std::string("1"));
        QVERIFY(ToBuy().contains("; offcut to keep "));
        EnterSetting("edRipCapacity", "30");
        QCOMPARE(LoadStockSettings(Units::Inches).ripCapacity, std::string("30"));
        QCOMPARE(PeekRegS("Stock", "KeepSheetWidth"), std::string());
        QCOMPARE(Dialogs().messages, QStringList());
        QCOMPARE(trapped, QStringList());
    }

    // Qt's locale data gives the money formats that the core's table of prices is written
    // for, and the core writes money as Qt does. Qt carries its own locale data, so these
    // locales need not be installed.
    void localesWriteMoneyAsTheCoreReadsIt() {
        const std::pair<QLocale, MoneyFormat> cases[] = {
            {QLocale(QLocale::English, QLocale::UnitedStates), {"$", true, "", ".", ","}},
            {QLocale(QLocale::German, QLocale::Germany), {"\u20ac", false, "\u00a0", ",", "."}},
            {QLocale(QLocale::French, QLocale::France), {"\u20ac", false, "\u00a0", ",", "\u202f"}},
        };
        for (const auto& [locale, expected] : cases) {
            MoneyFormat format = LocaleMoneyFormat(locale);
            QCOMPARE(format.sign, expected.sign);
            QCOMPARE(format.signFirst, expected.signFirst);
            QCOMPARE(format.gap, expected.gap);
            QCOMPARE(format.point, expected.point);
            QCOMPARE(format.group, expected.group);
            for (int64_t cents : {7, 1290, 123450})
                QCOMPARE(ToQt(FormattedMoney(cents, format)),
                         locale.toCurrencyString(static_cast<double>(cents) / 100));
        }
    }

    // In German, prices are typed and shown as Germans write them; another currency's sign
    // is refused by name; switching units back and forth changes no price and no answer.
    void pricesAreTypedAsTheLocaleWritesThemAndSurviveTheUnits() {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        auto restore = qScopeGuard(
            [] { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); });
        OpenBuyingList();
        QVERIFY(FindControl<QLabel>(Buying(), "lbOnSale")
                    ->text()
                    .contains("48 x 96 @ 16,00\u00a0\u20ac"));
        EnterOnSale(1, "48 x 96 @ 12,90 \u20ac");
        QCOMPARE(StoredSheetsText("1/2 Pine"), std::string("48 x 96 @ 12.90"));
        QCOMPARE(OnSaleShown(1), QString("48 x 96 @ 12,90\u00a0\u20ac"));
        EnterOnSale(4, "96 @ \u20ac 8,20");
        EnterOnSale(2, "48 x 96 @ $58.00");
        QCOMPARE(Dialogs().messages,
                 QStringList{"The entry \"48 x 96 @ $58.00\" cannot be read: \"$58.00\" is a "
                             "price in $; prices here are in \u20ac"});
        QString summary = FindControl<QPlainTextEdit>(Buying(), "meSummary")->toPlainText();
        // The memo gives its no-break spaces back as blanks.
        QVERIFY2(summary.contains("12,90 \u20ac") && summary.contains("Total cost: 37,50 \u20ac"),
                 qPrintable(summary));
        TUnitsNotifier::Instance().Change(Units::Millimetres);
        Settle();
        WaitForList();
        QCOMPARE(OnSaleShown(1), QString("1219.2 x 2438.4 @ 12,90\u00a0\u20ac"));
        QVERIFY(FindControl<QPlainTextEdit>(Buying(), "meSummary")
                    ->toPlainText()
                    .contains("Total cost: 37,50 \u20ac"));
        TUnitsNotifier::Instance().Change(Units::Inches);
        Settle();
        WaitForList();
        QCOMPARE(OnSaleShown(1), QString("48 x 96 @ 12,90\u00a0\u20ac"));
        QCOMPARE(FindControl<QPlainTextEdit>(Buying(), "meSummary")->toPlainText(), summary);
        QCOMPARE(trapped, QStringList());
    }

    void listsWhatToBuyForEachMaterial() {
        OpenBuyingList();
        QStringList lines = ToBuy().split('\n');
        QCOMPARE(lines.value(0), QString("1/2 Pine: 1 sheet of 48 x 96 to buy, the fewest "
                                         "possible, yield 47%"));
        QVERIFY(lines.contains("    16 @ 6 x 7 1/2 Side"));
        QVERIFY(lines.contains("    8 @ 7 x 11 Base"));
        QVERIFY(lines.contains("    8 @ 5 3/8 x 11 1/2 Divider"));
        // Eight bin battens of 12 and two wall battens of 48, each with the kerf.
        QVERIFY(lines.contains("3/4 Poplar: 3 boards of 6 1/8 x 96 to buy, the fewest possible"));
        auto* diagram = FindControl<QScrollArea>(Buying(), "scDiagram");
        QCOMPARE(diagram->accessibleName(), QString("Diagram of the sheets and boards"));
        QCOMPARE(diagram->widget()->accessibleDescription(), ToBuy());
        QCOMPARE(trapped, QStringList());
    }

    // A material of which nothing on sale holds a piece says so on both tabs, each piece
    // named under it with its count and size, and buys nothing.
    void piecesThatNothingOnSaleHoldsAreNamedUnderTheirMaterial() {
        SetRegS("Stock", "Sheets:1/2 Pine", "6 x 6 @ 5.00");
        SetRegS("Stock", "Boards:3/4 Poplar", "10 @ 2.00");
        OpenBuyingList();
        const QString larger = " larger than every sheet on sale";
        const QString longer = " longer than the longest board on sale (10)";
        const QStringList pine{
            "1/2 Pine: nothing on sale holds its pieces", "    16 Sides 6 x 7 1/2 are" + larger,
            "    8 Fronts 3 x 12 are" + larger, "    8 Backs 6 x 11 are" + larger,
            "    8 Bases 7 x 11 are" + larger};
        const QStringList poplar{"3/4 Poplar: nothing on sale holds its battens",
                                 "    8 Battens (Bin) 1 3/4 x 12 are" + longer,
                                 "    2 Battens (Wall) 5 x 48 are" + longer};
        QString summary = FindControl<QPlainTextEdit>(Buying(), "meSummary")->toPlainText();
        QStringList paragraphs = summary.split("\n\n");
        QCOMPARE(paragraphs.size(), 3);
        QCOMPARE(paragraphs[0], pine.join('\n'));
        QVERIFY(paragraphs[1].startsWith("1/4 Hardboard: 1 sheet of 48 x 96 to buy"));
        QCOMPARE(paragraphs[2], poplar.join('\n'));
        QStringList details = ToBuy().split('\n');
        QCOMPARE(details.value(0), pine[0]);
        for (const QString& line : pine + poplar)
            QVERIFY2(details.contains(line), qPrintable(line));
        QVERIFY(!ToBuy().contains("$0.00"));
        QVERIFY(!summary.contains("0 boards"));
        QCOMPARE(trapped, QStringList());
    }

    // The table has a row for every material of the plan; prices typed there are stored as
    // the offers write them, and the list buys at them and adds up what it costs.
    void pricesTypedInTheTableAreStoredAndCosted() {
        OpenBuyingList();
        auto* table = FindControl<QTableWidget>(Buying(), "tbOnSale");
        QStringList materials;
        for (int row = 0; row < table->rowCount(); ++row)
            materials << table->item(row, 0)->text() + " " + table->item(row, 1)->text();
        QCOMPARE(materials, (QStringList{"Every sheet material Sheets", "1/2 Pine Sheets",
                                         "1/4 Hardboard Sheets", "Every board material Boards",
                                         "3/4 Poplar Boards"}));
        EnterOnSale(1, "48x96 @ 52.5");
        EnterOnSale(4, "96 @ 8.2");
        QCOMPARE(StoredSheetsText("1/2 Pine"), std::string("48 x 96 @ 52.50"));
        QCOMPARE(OnSaleShown(4), QString("96 @ $8.20"));
        QStringList lines = ToBuy().split('\n');
        QCOMPARE(lines.value(0), QString("1/2 Pine: 1 sheet of 48 x 96 to buy, $52.50, the lowest "
                                         "possible, yield 47%"));
        QCOMPARE(lines.value(1), QString("    1 sheet of 48 x 96 @ $52.50: $52.50"));
        QVERIFY(lines.contains("3/4 Poplar: 3 boards of 6 1/8 x 96 to buy, $24.60, the lowest "
                               "possible"));
        QVERIFY(lines.contains("    3 boards of 6 1/8 x 96 @ $8.20: $24.60"));
        // The hardboard has no price yet.
        QCOMPARE(lines.last(), QString("Total cost: $77.10 (stock without a price not counted)"));
        QCOMPARE(trapped, QStringList());
    }

    // A text that cannot be read is refused with the entry that is wrong; the stored one
    // stays and is shown again.
    void anOnSaleTextThatCannotBeReadIsRefused() {
        OpenBuyingList();
        EnterOnSale(0, "48 x 96 @ 40");
        Dialogs().clear();
        EnterOnSale(0, "48 x ninety-six");
        QCOMPARE(Dialogs().messages, QStringList{"The entry \"48 x ninety-six\" cannot be read: "
                                                 "\"ninety-six\" is not a tape measurement"});
        QCOMPARE(OnSaleShown(0), QString("48 x 96 @ $40.00"));
        QCOMPARE(StoredSheetsText(""), std::string("48 x 96 @ 40.00"));
        // A blank text lets the material follow the sheet size settings again.
        EnterOnSale(0, "");
        QCOMPARE(StoredSheetsText(""), std::string());
        QVERIFY(ToBuy().startsWith("1/2 Pine: 1 sheet of 48 x 96 to buy, the fewest possible"));
    }

    // A stored text too long for its cell, as a settings file edited by hand may hold, is
    // shown cut short; the cell still holds the whole text to edit.
    void aVeryLongOnSaleTextIsShownCutShort() {
        std::string sizes = "1 @ 1.00";
        for (int length = 2; length <= 144; ++length)
            sizes += "; " + std::to_string(length) + " @ 1.00";
        SetRegS("Stock", "Boards", sizes);
        OpenBuyingList();
        auto* table = FindControl<QTableWidget>(Buying(), "tbOnSale");
        QTableWidgetItem* every = table->item(3, 2);
        QCOMPARE(table->item(3, 0)->text(), QString("Every board material"));
        QString whole = every->data(Qt::EditRole).toString();
        QVERIFY2(whole.startsWith("1 @ $1.00; 2 @ $1.00; "), qPrintable(whole.left(80)));
        QVERIFY(whole.endsWith("; 144 @ $1.00"));
        QVERIFY(every->text().size() < 1000);
        QVERIFY(every->text().endsWith(u'\u2026'));
        QCOMPARE(trapped, QStringList());
    }

    // A smaller sheet takes more of them, and the setting is kept.
    void aChangedSettingIsStoredAndRecomputes() {
        OpenBuyingList();
        EnterSetting("edSheetWidth", "12");
        EnterSetting("edSheetLength", "24");
        QVERIFY(ToBuy().startsWith("1/2 Pine: 11 sheets of 12 x 24 to buy, the fewest possible"));
        QCOMPARE(LoadStockSettings(Units::Inches).sheetLength, std::string("24"));
        FindControl<QCheckBox>(Buying(), "cbRotate")->click();
        Settle();
        WaitForList();
        QCOMPARE(LoadStockSettings(Units::Inches).mayRotate, false);
        QCOMPARE(Dialogs().messages, QStringList());
    }

    void aSettingThatIsNoSizeIsRefused() {
        OpenBuyingList();
        QString before = ToBuy();
        EnterSetting("edKerf", "wide");
        QCOMPARE(Dialogs().messages, QStringList{"The kerf \"wide\" is not a measurement"});
        QCOMPARE(Setting("edKerf")->text(), QString("1/8"));
        QCOMPARE(LoadStockSettings(Units::Inches).kerf, std::string("1/8"));
        QCOMPARE(ToBuy(), before);
    }

    // Each setting keeps to its range; the message says what the range is.
    void aSettingOutsideItsRangeIsRefused_data() {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("too long") << "edSheetLength"
                                  << "1000000000"
                                  << "96"
                                  << "The sheet length \"1000000000\" is outside its range: it "
                                     "must be from 1 to 144 inches";
        QTest::newRow("too narrow") << "edSheetWidth"
                                    << "1/2"
                                    << "48"
                                    << "The sheet width \"1/2\" is outside its range: it must be "
                                       "from 1 to 144 inches";
        QTest::newRow("too wide a kerf") << "edKerf"
                                         << "3/4"
                                         << "1/8"
                                         << "The kerf \"3/4\" is outside its range: it must be "
                                            "from 0 to 1/2 inch";
        QTest::newRow("too small a rip capacity")
            << "edRipCapacity"
            << "1/2"
            << "24"
            << "The rip capacity \"1/2\" is outside its range: it must be from 1 to 144 inches";
        QTest::newRow("too long a board offcut")
            << "edKeepBoard"
            << "145"
            << "12"
            << "The least board offcut \"145\" is outside its range: it must be from 0 to 144 "
               "inches";
        QTest::newRow("longest") << "edSheetLength"
                                 << "144"
                                 << "144"
                                 << "";
        QTest::newRow("no kerf") << "edKerf"
                                 << "0"
                                 << "0"
                                 << "";
    }

    void aSettingOutsideItsRangeIsRefused() {
        QFETCH(QString, setting);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, refusal);
        OpenBuyingList();
        EnterSetting(setting, typed);
        QCOMPARE(Dialogs().messages, refusal.isEmpty() ? QStringList() : QStringList{refusal});
        QCOMPARE(Setting(setting)->text(), shown);
        QVERIFY(ToBuy().startsWith("1/2 Pine: "));
        QCOMPARE(trapped, QStringList());
    }

    // A settings file edited by hand: a stored setting that cannot be used shows its
    // default, and the list is worked out from that and says so.
    void aStoredSettingOutsideItsRangeGivesWayToItsDefault() {
        SaveStockSettings({"48", "1000000000", "wide", true}, Units::Inches);
        OpenBuyingList();
        QCOMPARE(Setting("edSheetLength")->text(), QString("96"));
        QCOMPARE(Setting("edKerf")->text(), QString("1/8"));
        QStringList lines = ToBuy().split('\n');
        QCOMPARE(lines.value(0), QString("The stored sheet length \"1000000000\" is outside its "
                                         "range: it must be from 1 to 144 inches; the default, "
                                         "96, is used instead."));
        QCOMPARE(lines.value(1), QString("The stored kerf \"wide\" is not a measurement; the "
                                         "default, 1/8, is used instead."));
        QVERIFY(lines.value(2).startsWith("1/2 Pine: 1 sheet of 48 x 96 to buy"));
        QCOMPARE(Dialogs().messages, QStringList());
        QCOMPARE(trapped, QStringList());
        EnterSetting("edKerf", "1/4");
        QVERIFY(ToBuy().startsWith("1/2 Pine: 1 sheet"));
        QCOMPARE(LoadStockSettings(Units::Inches).sheetLength, std::string("96"));
    }

    // A bin size that cannot be read is shown in place of the list, not raised: the window
    // works the list out on every activation.
    void anUnreadableSizeIsShownNotRaised() {
        OpenBuyingList();
        QVERIFY(ToBuy().startsWith("1/2 Pine: 1 sheet"));
        FindControl<QLineEdit>(fixture.window, "edBinHigh")->setText("tall");
        fixture.window->activateWindow();
        QTRY_VERIFY(fixture.window->isActiveWindow());
        Buying()->activateWindow();
        QTRY_VERIFY(ToBuy().startsWith("The buying list cannot be worked out: "));
        QCOMPARE(trapped, QStringList());
    }

    // Made active again with the same plan, units and stock, a window keeps its list and works
    // nothing out; a stock setting changed in another Buying List window is worked out when
    // the window is made active.
    void anActivationKeepsTheListUnlessSomethingChanged() {
        static std::atomic<int> made{0};
        made = 0;
        TfmBuying::SetListMaker([](const SpecTexts& spec, const BinRows& rows,
                                   const SheetCutting& cutting, const StockOnSale& onSale,
                                   std::stop_token stop) {
            ++made;
            return MakeBuyingList(spec, rows, cutting, onSale, stop);
        });
        OpenBuyingList();
        auto* first = static_cast<QWidget*>(Buying());
        const int opened = made.load();
        auto makeActive = [](QWidget* window) {
            window->activateWindow();
            QTRY_VERIFY(window->isActiveWindow());
            Settle();
        };
        makeActive(fixture.window);
        makeActive(first);
        QCOMPARE(made.load(), opened);
        QVERIFY(!Working());

        FindControl<QAction>(fixture.window, "miBuying")->trigger();
        QTRY_COMPARE(fixture.window->findChildren<TfmBuying*>("fm_Buying").size(), 2);
        auto* second = fixture.window->findChildren<TfmBuying*>("fm_Buying").last();
        QTRY_VERIFY(FindControl<QLabel>(second, "lbWorking")->isHidden());
        auto* width = FindControl<QLineEdit>(second, "edSheetWidth");
        width->setFocus();
        width->selectAll();
        QTest::keyClicks(width, "24");
        QTest::keyClick(width, Qt::Key_Return);
        QTRY_VERIFY(FindControl<QLabel>(second, "lbWorking")->isHidden());
        const QString secondList = FindControl<QPlainTextEdit>(second, "meBuying")->toPlainText();
        QVERIFY2(secondList.contains(" of 24 x 96"), qPrintable(secondList));
        const int beforeActivation = made.load();
        makeActive(first);
        QTRY_COMPARE(ToBuy(), secondList);
        QVERIFY(made.load() > beforeActivation);
        QCOMPARE(trapped, QStringList());
    }

    // The list follows the Detailed Specifications as the Cut List window holds it.
    void editingThePlanRecomputes() {
        OpenBuyingList();
        QVERIFY(ToBuy().contains("3/4 Poplar"));
        Buying()->close();
        QTRY_VERIFY(Buying() == nullptr);
        auto* batMat = FindControl<QLineEdit>(fixture.window, "edBatMat");
        batMat->clear();
        OpenBuyingList();
        QVERIFY(!ToBuy().contains("Poplar"));
    }

    // The window says it is working while it works the list out, and a setting changed
    // meanwhile shows its own list: the list of the setting before never appears.
    void aSettingChangedWhileWorkingShowsOnlyTheNewerList() {
        OpenOnNinetyNineWideBins();
        OpenBuyingList(false);
        QVERIFY(Working());
        QCOMPARE(FindControl<QLabel>(Buying(), "lbWorking")->text(),
                 QString("Working out what to buy\u2026"));
        QCOMPARE(Buying()->cursor().shape(), Qt::BusyCursor);
        QStringList shown;
        auto* list = FindControl<QPlainTextEdit>(Buying(), "meBuying");
        connect(list, &QPlainTextEdit::textChanged, this,
                [&shown, list] { shown << list->toPlainText(); });
        EnterSetting("edSheetWidth", "24", false);
        QVERIFY(Working());
        WaitForList();
        // The first plan of the newer setting, then its final one.
        QCOMPARE(shown.size(), 2);
        for (const QString& text : shown)
            QVERIFY2(text.startsWith("1/2 Pine: ") && text.contains(" sheets of 24 x 96 "),
                     qPrintable(text));
        QCOMPARE(Buying()->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(trapped, QStringList());
    }

    // Quick changes of setting never work out two lists at once: those asked for meanwhile
    // wait, and only the latest settings are worked out after the one running.
    void quickChangesWorkOutOneListAtATime() {
        OpenOnNinetyNineWideBins();
        static std::atomic<int> running{0}, most{0}, made{0};
        running = most = made = 0;
        TfmBuying::SetListMaker([](const SpecTexts& spec, const BinRows& rows,
                                   const SheetCutting& cutting, const StockOnSale& onSale,
                                   std::stop_token stop) {
            most = std::max(most.load(), ++running);
            // The lists of the searches run to their end: each has a first list before it.
            made += stop.stop_requested() ? 0 : 1;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            BuyingList list = MakeBuyingList(spec, rows, cutting, onSale, stop);
            --running;
            return list;
        });
        OpenBuyingList(false);
        for (const char* width : {"40", "36", "30", "24"})
            EnterSetting("edSheetWidth", width, false);
        WaitForList();
        QCOMPARE(most.load(), 1);
        // Not one for each of the five requests: the first, then the latest (and, on a busy
        // machine, one in between).
        QVERIFY2(made.load() <= 3, qPrintable(QString::number(made.load())));
        QVERIFY2(ToBuy().contains(" sheets of 24 x 96 "), qPrintable(ToBuy()));
        QCOMPARE(trapped, QStringList());
    }

    // The window's thread keeps answering while a heavy plan is worked out.
    void theWindowAnswersWhileWorking() {
        OpenOnNinetyNineWideBins();
        OpenBuyingList(false);
        int ticksWhileWorking = 0;
        QTimer tick;
        tick.setInterval(10);
        connect(&tick, &QTimer::timeout, this, [&] { ticksWhileWorking += Working() ? 1 : 0; });
        tick.start();
        WaitForList();
        QVERIFY(ticksWhileWorking > 0);
        QVERIFY(ToBuy().startsWith("1/2 Pine: "));
    }

    // The window shows the list of the quick plans at once, saying that it is still looking,
    // and then the list of the searches run to their end in its place.
    void showsAFirstPlanThenTheFinalOne() {
        static std::atomic<bool> release{false};
        release = false;
        TfmBuying::SetListMaker([](const SpecTexts& spec, const BinRows& rows,
                                   const SheetCutting& cutting, const StockOnSale& onSale,
                                   std::stop_token stop) {
            if (stop.stop_requested())
                return MakeBuyingList(spec, rows, cutting, onSale, stop);
            for (int wait = 0; wait < 2000 && !release; ++wait)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            BuyingList list = MakeBuyingList(spec, rows, cutting, onSale, stop);
            list.battenMaterial += " (final)";
            return list;
        });
        OpenBuyingList(false);
        auto* working = FindControl<QLabel>(Buying(), "lbWorking");
        QTRY_VERIFY(ToBuy().startsWith("1/2 Pine: "));
        QVERIFY(Working());
        QCOMPARE(working->text(), QString("Still looking for a cheaper plan\u2026"));
        QVERIFY2(ToBuy().contains("3/4 Poplar: ") && !ToBuy().contains("(final)"),
                 qPrintable(ToBuy()));
        release = true;
        WaitForList();
        QVERIFY2(ToBuy().contains("3/4 Poplar (final): "), qPrintable(ToBuy()));
        QCOMPARE(Buying()->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(trapped, QStringList());
    }

    // A changed setting stops the search under way at once, and so does closing the window:
    // nothing goes on working for a window that is gone.
    void aChangedSettingOrClosingStopsTheSearch() {
        static std::atomic<int> started{0}, ended{0};
        started = ended = 0;
        TfmBuying::SetListMaker([](const SpecTexts& spec, const BinRows& rows,
                                   const SheetCutting& cutting, const StockOnSale& onSale,
                                   std::stop_token stop) {
            if (stop.stop_requested())
                return MakeBuyingList(spec, rows, cutting, onSale, stop);
            ++started;
            // Long enough that only a stop request ends it while the test waits.
            for (int wait = 0; wait < 6000 && !stop.stop_requested(); ++wait)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            BuyingList list = MakeBuyingList(spec, rows, cutting, onSale, stop);
            ++ended;
            return list;
        });
        OpenBuyingList(false);
        QTRY_COMPARE(started.load(), 1);
        EnterSetting("edSheetWidth", "24", false);
        QTRY_COMPARE(ended.load(), 1);
        QTRY_COMPARE(started.load(), 2);
        QVERIFY(Working());
        Buying()->close();
        QTRY_VERIFY(Buying() == nullptr);
        QTRY_COMPARE(ended.load(), 2);
        QCOMPARE(started.load(), 2);
        QCOMPARE(trapped, QStringList());
    }

    // Closing the window while it works returns at once; the list that arrives afterwards
    // is dropped, and the window opened again works its own list out.
    void closingWhileWorkingIsSafe() {
        OpenOnNinetyNineWideBins();
        OpenBuyingList(false);
        QVERIFY(Working());
        Buying()->close();
        QTRY_VERIFY(Buying() == nullptr);
        OpenBuyingList();
        QVERIFY(ToBuy().startsWith("1/2 Pine: "));
        Buying()->close();
        QTRY_VERIFY(Buying() == nullptr);
        QCOMPARE(trapped, QStringList());
    }
};

TRAYLOFT_GUI_TEST_MAIN(BuyingWindowTest)
#include "test_buying_window.moc"
