// The shop packet: its PDF as the poppler tools read it, its files when a write fails,
// the Cut List window's menu items and the command-line export.

#include "_common.h"
#include "gui_test_support.h"
#include "isolated_env.h"
#include "tal_elidelabel.h"
#include "tal_except.h"
#include "tal_files.h"
#include "tal_folders.h"
#include "tal_reg.h"
#include "tal_sys.h"
#include "tal_sys_qt.h"
#include "u_cutlist.h"
#include "u_length_text.h"
#include "u_main_projects.h"
#include "u_packet_csv.h"
#include "u_packet_export.h"
#include "u_sheet_cuts.h"
#include "u_sheet_names.h"
#include "u_stock_layout.h"
#include "u_stock_on_sale.h"
#include "u_stock_settings.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QUrl>

#include <cmath>
#include <csignal>
#include <sys/resource.h>
#include <tuple>

namespace {

// Sheets as the settings give them when none are stored: 48 x 96, a kerf of 1/8.
const SheetCutting kStockSheets = CuttingOf(StockSettings{}, Units::Inches);

// Three rows as a wall is often planned: mixed widths, a row of small bins, wide bins.
BinRows ThreeRowPlan() {
    BinRows rows{};
    rows[0] = {12, 10.5f, 8, 8, 12};
    rows[1] = {6, 6, 6, 6, 6, 6, 6, 6};
    rows[2] = {16, 16, 12.25f, 7.75f};
    return rows;
}

void StoreThreeRowSpecs(COM_BINREC& record) {
    record.COM_BINHIGH.assign("7");
    record.COM_BINDEEP.assign("10");
    record.COM_BINMAT.assign("Baltic birch ply");
    record.COM_BINTHK.assign("1/2");
    record.COM_DIVMAT.assign("Hardboard");
    record.COM_DIVTHK.assign("1/4");
    record.COM_BATMAT.assign("Poplar");
    record.COM_BATTHK.assign("3/4");
}

ShopPacket ThreeRowPacket() {
    COM_BINREC record{};
    StoreThreeRowSpecs(record);
    return MakeShopPacket("Garage wall", "2026-03-01", RecordSpecTexts(record, Units::Inches),
                          ThreeRowPlan(), kStockSheets);
}

// Writes the project file of the three rows to `path`; returns its record.
COM_BINREC WriteThreeRowProject(const QString& path) {
    COM_BINREC record{};
    StoreThreeRowSpecs(record);
    record.COM_BINVALS = ThreeRowPlan();
    RecordBytes bytes = EncodeRecord(record);
    WriteFileAtomically(FromQt(path), std::string(bytes.begin(), bytes.end()));
    return record;
}

std::string Today() {
    return FromQt(QDate::currentDate().toString("yyyy-MM-dd"));
}

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

Run RunProgram(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        qFatal("%s did not finish", qPrintable(program));
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// The cells of a row of CSV, split at the commas outside quotes, without the quotes.
QStringList CsvCells(const QString& row) {
    QStringList cells{""};
    bool quoted = false;
    for (QChar c : row) {
        if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted)
            cells.append("");
        else
            cells.back() += c;
    }
    return cells;
}

int PageCount(const QString& pdf) {
    Run info = RunProgram(TEST_PDFINFO, {pdf});
    QRegularExpressionMatch pages = QRegularExpression("Pages:\\s+(\\d+)").match(info.out);
    return pages.hasMatch() ? pages.captured(1).toInt() : -1;
}

// Ten rows of ten bins 4 to 13 3/4 wide: sheets of many small pieces.
BinRows ManySmallBins() {
    BinRows rows{};
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t b = 0; b < rows[r].size(); ++b)
            rows[r][b] = 4 + static_cast<float>((r * 7 + b * 3) % 40) / 4;
    return rows;
}

// The text of a PDF as pdftotext lays it out, ligatures undone, pages parted by \f.
QString PdfText(const QString& pdf) {
    Run text = RunProgram(TEST_PDFTOTEXT, {"-layout", pdf, "-"});
    if (text.exitCode != 0)
        qFatal("pdftotext failed on %s", qPrintable(pdf));
    // The font joins "ff" into one glyph, which pdftotext gives back as one character.
    return text.out.normalized(QString::NormalizationForm_KC);
}

// A word of a PDF page, where pdftotext finds it, in points from the page's top left.
struct PdfWord {
    int page;
    QRectF box;
    QString text;
};

// The words of a PDF, and the width of its pages.
std::pair<std::vector<PdfWord>, qreal> PdfWords(const QString& pdf) {
    Run run = RunProgram(TEST_PDFTOTEXT, {"-bbox", pdf, "-"});
    if (run.exitCode != 0)
        qFatal("pdftotext failed on %s", qPrintable(pdf));
    static const QRegularExpression page("<page width=\"([\\d.]+)\"");
    static const QRegularExpression word("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" "
                                         "xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>");
    std::vector<PdfWord> words;
    int pages = 0;
    qreal width = 0;
    for (const QString& line : run.out.split('\n')) {
        if (QRegularExpressionMatch m = page.match(line); m.hasMatch()) {
            ++pages;
            width = m.captured(1).toDouble();
        } else if (QRegularExpressionMatch m = word.match(line); m.hasMatch()) {
            QPointF from(m.captured(1).toDouble(), m.captured(2).toDouble());
            QPointF to(m.captured(3).toDouble(), m.captured(4).toDouble());
            words.push_back({pages, QRectF(from, to), m.captured(5)});
        }
    }
    return {words, width};
}

// `text` without its blanks and the key numbers of its pieces: pdftotext lays out the
// lines of a step wrapped, and the drawing numbers pieces by how large it draws them.
QString Flat(QString text) {
    return text.remove(QRegularExpression("\\s+")).remove(QRegularExpression("\\(#\\d+\\)"));
}

// Each sheet of `packet` in the PDF text `text`: its title once, then each of its steps in
// order and its totals, on the page of the title when `onePage`. A page that goes on with
// a sheet's steps starts with its title, "steps continued".
void CheckSheets(const ShopPacket& packet, const QString& text, bool onePage) {
    const SheetCutting& cutting = packet.sheetCutting;
    for (const PacketSheets& sheets : packet.sheetGoods) {
        const MaterialSheets& layout = sheets.layout;
        for (size_t s = 0; s < layout.packing.sheets.size(); ++s) {
            QString title = QString("%1, sheet %2 of %3")
                                .arg(ToQt(layout.material))
                                .arg(s + 1)
                                .arg(layout.packing.sheets.size());
            QCOMPARE(text.count(title + ": 48 x 96"), 1);
            qsizetype start = text.indexOf(title + ": 48 x 96");
            QString rest = text.mid(start);
            if (onePage)
                rest = rest.section('\f', 0, 0);
            rest = Flat(rest);
            SheetCuts cuts =
                SheetCutSequence(layout.sheetSizes[s], layout.packing.sheets[s], cutting);
            QStringList lines;
            for (const SheetCutLine& line : SheetCutLines(cuts, layout.pieces, {}, Units::Inches))
                lines << ToQt(line.text);
            lines << ToQt(SheetCutTotalsText(cuts.cuts, cuts.length, Units::Inches, cuts.settings));
            qsizetype at = 0;
            for (const QString& line : lines) {
                at = rest.indexOf(Flat(line), at);
                QVERIFY2(at >= 0, qPrintable(title + ": " + line));
            }
        }
    }
    for (const QString& page : text.split('\f')) {
        qsizetype continued = page.indexOf(": steps continued");
        QVERIFY2(continued < 0 || page.left(continued).count('\n') == 0, qPrintable(page));
    }
}

// Limits the size of the files this process writes, as a full disk would; writes
// beyond it fail instead of raising SIGXFSZ.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }

private:
    rlimit saved_{};
};

} // namespace

// The units the program's own settings store, under its own name.
std::string ProgramUnits() {
    std::string testName = AppName();
    SetAppName("Trayloft");
    std::string stored = PeekRegS("Application", "Units");
    SetAppName(testName);
    return stored;
}

// The program's units set to `units` while it lives, and to inches after it.
class ProgramUnitsSet {
public:
    explicit ProgramUnitsSet(const std::string& units) { Store(units); }
    ~ProgramUnitsSet() { Store("in"); }
    ProgramUnitsSet(const ProgramUnitsSet&) = delete;
    ProgramUnitsSet& operator=(const ProgramUnitsSet&) = delete;

private:
    static void Store(const std::string& units) {
        std::string testName = AppName();
        SetAppName("Trayloft");
        SetRegS("Application", "Units", units);
        SetAppName(testName);
    }
};

class PacketTest : public QObject {
    Q_OBJECT

    CutListFixture fixture;
    QStringList trapped;

    QString Folder(const std::string& name) { return ToQt(FreshFolder(name)); }

    void OpenCutList(const std::function<void(COM_BINREC&)>& prepare) {
        fixture.Open("Garage", ThreeRowPlan(), prepare);
    }

    QAction* Item(const QString& name) { return FindControl<QAction>(fixture.window, name); }

    QColor WarnColour() {
        return FindControl<QWidget>(fixture.window, "pnWarn")->palette().color(QPalette::Window);
    }

private slots:
    void initTestCase() { RecordTrappedErrors(trapped); }

    void init() {
        Dialogs().clear();
        trapped.clear();
    }

    void cleanup() {
        fixture.Cleanup();
        QLocale::setDefault(QLocale::c());
        SaveStockSettings(StockSettings{}, Units::Inches);
        QVERIFY2(trapped.isEmpty(), qPrintable(trapped.join('\n')));
    }

    // ---- The PDF -------------------------------------------------------------------

    void thePdfHoldsEveryListLineAndRendersEveryPage() {
        QString folder = Folder("pdf");
        QString pdf = folder + "/packet.pdf";
        ShopPacket packet = ThreeRowPacket();
        WritePacket(packet, PacketFormat::Pdf, pdf);

        // Six pages of A4, the same each time the packet is written: the lists, the stock to
        // buy and the drawings of the wall and the boards on three, each sheet with its steps
        // on one more.
        QCOMPARE(PageCount(pdf), 6);
        WritePacket(packet, PacketFormat::Pdf, pdf);
        QCOMPARE(PageCount(pdf), 6);
        QVERIFY(RunProgram(TEST_PDFINFO, {pdf}).out.contains("(A4)"));

        QCOMPARE(RunProgram(TEST_PDFTOPPM, {"-r", "40", "-png", pdf, folder + "/page"}).exitCode,
                 0);
        QStringList pages = QDir(folder).entryList({"page-*.png"});
        QCOMPARE(pages.size(), 6);
        for (const QString& page : pages)
            QVERIFY2(QFileInfo(folder + "/" + page).size() > 1000, qPrintable(page));

        Run text = RunProgram(TEST_PDFTOTEXT, {"-layout", pdf, "-"});
        QCOMPARE(text.exitCode, 0);
        // The font joins "ff" into one glyph, which pdftotext gives back as one character.
        text.out = text.out.normalized(QString::NormalizationForm_KC);
        QVERIFY(text.out.contains("Garage wall"));
        QVERIFY(text.out.contains("Page 6 of 6"));
        int lines = 0;
        for (const MaterialGroup& group : packet.groups) {
            QString material = ToQt(group.thickness.text + " " + group.material);
            for (const PacketLine& line : group.lines) {
                QStringList cells{ToQt(line.list), QString::number(line.count.value_or(0)),
                                  ToQt(LengthText(line.first, packet.units)),
                                  ToQt(LengthText(line.second, packet.units)), material};
                for (QString& cell : cells)
                    cell = QRegularExpression::escape(cell);
                QRegularExpression row("(^|\\n)[ \\f]*" + cells.join(" {2,}") + " *\\n");
                QVERIFY2(text.out.contains(row), qPrintable(cells.join(" | ")));
                ++lines;
            }
        }
        QCOMPARE(lines, 37);
        // The divider table goes on over the page under its material heading and column
        // titles again.
        QString secondPage = text.out.section('\f', 1, 1);
        QVERIFY2(secondPage.contains(QRegularExpression(
                     "^ *1/4 Hardboard *\n+ *List +Count +First size +Second size +"
                     "Material +Cut *\n *Dividers ")),
                 qPrintable(secondPage.left(400)));
        // The three wall battens of 52 are bought with the bin battens, each piece labelled
        // with its own length and each board's cuts listed in order.
        QVERIFY(text.out.contains("3/4 Poplar: 4 boards of 7 1/8 x 96 to buy, the fewest "
                                  "possible"));
        QVERIFY(text.out.contains("Cut 1: 52 (wall), Cut 2: 16, Cut 3: 16, Cut 4: 10 1/2; "
                                  "offcut 1\n"));
        for (const char* withKerf : {"52 1/8", "16 1/8", "10 5/8"})
            QVERIFY2(!text.out.contains(withKerf), withKerf);
        QVERIFY(text.out.contains("row 50 1/2"));

        // The sheets to buy of each material, each sheet on one page with its steps.
        QVERIFY(text.out.contains(QRegularExpression("[\\n\\f] *Sheet Goods *\\n")));
        QCOMPARE(packet.sheetGoods.size(), size_t(2));
        for (const PacketSheets& sheets : packet.sheetGoods) {
            QString toBuy = ToQt(SheetsToBuyText(sheets.layout, LocaleMoneyText));
            QVERIFY2(text.out.contains(toBuy), qPrintable(toBuy));
        }
        CheckSheets(packet, text.out, true);
    }

    // On Letter, shorter than A4, the first sheet of the three rows has more steps and
    // settings than its page holds under the drawing at its smallest: they go on over the
    // next page under its title, none lost, and the second sheet shares its page with all
    // its steps.
    void usLocalesPrintOnLetter() {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QString pdf = Folder("letter") + "/packet.pdf";
        ShopPacket packet = ThreeRowPacket();
        WritePacket(packet, PacketFormat::Pdf, pdf);
        QVERIFY(RunProgram(TEST_PDFINFO, {pdf}).out.contains("(letter)"));
        QString text = PdfText(pdf);
        CheckSheets(packet, text, false);
        QCOMPARE(text.count(": steps continued"), 1);
        QVERIFY(text.contains("1/2 Baltic birch ply, sheet 1 of 2: steps continued"));
    }

    void aLongNameFitsThePages_data() {
        QTest::addColumn<bool>("letter");
        QTest::addColumn<QString>("name");
        // The longest that can be typed, in the widest letter; and a project file named
        // elsewhere, as long as a file name may be, with spaces.
        const QString typed(kProjectNameLimit, 'W');
        QString named;
        while (named.size() < 251)
            named += "Garage wall by the back door ";
        named.truncate(251);
        QTest::newRow("typed, Letter") << true << typed;
        QTest::newRow("typed, A4") << false << typed;
        QTest::newRow("file name, Letter") << true << named;
        QTest::newRow("file name, A4") << false << named;
    }

    // The title wraps whole inside the page; each footer gives the name the room that
    // "Page N of M" leaves, ending it in an ellipsis.
    void aLongNameFitsThePages() {
        QFETCH(bool, letter);
        QFETCH(QString, name);
        if (letter)
            QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QString pdf = Folder("long name") + "/packet.pdf";
        ShopPacket packet = ThreeRowPacket();
        packet.project = FromQt(name);
        WritePacket(packet, PacketFormat::Pdf, pdf);
        const auto [words, width] = PdfWords(pdf);
        const qreal margin = 15 / 25.4 * 72;
        for (const PdfWord& word : words)
            QVERIFY2(word.box.left() >= margin - 1 && word.box.right() <= width - margin + 1,
                     qPrintable(word.text));

        QString title;
        qreal below = 0;
        for (const PdfWord& word : words) {
            if (word.page == 1 && word.text == "Shop")
                below = word.box.top();
        }
        for (const PdfWord& word : words)
            if (word.page == 1 && word.box.bottom() <= below)
                title += word.text;
        QCOMPARE(title, QString(name).remove(' '));

        const int pages = PageCount(pdf);
        for (int page = 1; page <= pages; ++page) {
            std::vector<PdfWord> footer;
            for (const PdfWord& word : words)
                if (word.page == page && word.box.top() > words.back().box.top() - 1)
                    footer.push_back(word);
            QVERIFY2(footer.size() > 4, qPrintable(QString::number(page)));
            const PdfWord& count = footer[footer.size() - 4];
            QCOMPARE(count.text, QString("Page"));
            QCOMPARE(footer.back().text, QString::number(pages));
            const PdfWord& end = footer[footer.size() - 5];
            QVERIFY2(end.text.endsWith(QChar(0x2026)), qPrintable(end.text));
            QVERIFY(end.box.right() < count.box.left());
        }
    }

    // Sheets of many small pieces have more steps than a page holds: the steps go on
    // over the next page under the sheet's title, none lost, on Letter and on A4.
    void longStepListsGoOnUnderTheSheetsTitle_data() {
        QTest::addColumn<bool>("letter");
        QTest::newRow("Letter") << true;
        QTest::newRow("A4") << false;
    }

    void longStepListsGoOnUnderTheSheetsTitle() {
        QFETCH(bool, letter);
        if (letter)
            QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        COM_BINREC record{};
        StoreThreeRowSpecs(record);
        record.COM_BINHIGH.assign("6");
        record.COM_BINDEEP.assign("8");
        ShopPacket packet =
            MakeShopPacket("Small parts", "2026-03-01", RecordSpecTexts(record, Units::Inches),
                           ManySmallBins(), kStockSheets);
        QString pdf = Folder("long") + "/packet.pdf";
        WritePacket(packet, PacketFormat::Pdf, pdf);
        QString text = PdfText(pdf);
        QVERIFY(text.contains(": steps continued"));
        CheckSheets(packet, text, false);
    }

    // Stock on sale that holds none of a material's pieces: the packet says so of each
    // material, never "0 sheets" or "0 boards" to buy, and names every piece too large or too
    // long under its material in the stock to buy and again over its sheets or boards, on
    // Letter and on A4.
    void piecesThatNothingOnSaleHoldsAreNamed_data() {
        QTest::addColumn<bool>("letter");
        QTest::newRow("Letter") << true;
        QTest::newRow("A4") << false;
    }

    void piecesThatNothingOnSaleHoldsAreNamed() {
        QFETCH(bool, letter);
        if (letter)
            QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        COM_BINREC record{};
        StoreThreeRowSpecs(record);
        SpecTexts spec = RecordSpecTexts(record, Units::Inches);
        BuyingMaterials materials = MaterialsToBuy(spec);
        StockOnSale onSale;
        for (const StockMaterial& material : materials.sheets)
            onSale.sheetsOf[material.stored] = ReadSheetOffers("3 x 3 @ 5.00", Units::Inches);
        onSale.boardsOf[materials.boards.at(0).stored] = ReadBoardOffers("5 @ 2.00", Units::Inches);
        ShopPacket packet = MakeShopPacket("Nothing fits", "2026-03-01", spec, ThreeRowPlan(),
                                           kStockSheets, onSale);
        QString pdf = Folder(letter ? "oversize-letter" : "oversize-a4") + "/packet.pdf";
        WritePacket(packet, PacketFormat::Pdf, pdf);
        QVERIFY(RunProgram(TEST_PDFINFO, {pdf}).out.contains(letter ? "(letter)" : "(A4)"));
        QString text = Flat(PdfText(pdf));

        QStringList named;
        for (const MaterialSheets& layout : packet.buying.sheetGoods) {
            QCOMPARE(SheetsToBuyText(layout, LocaleMoneyText),
                     layout.material + ": nothing on sale holds its pieces");
            for (const std::string& tooLarge : TooLargeTexts(layout))
                named << ToQt(tooLarge);
        }
        QCOMPARE(BoardsToBuyText(packet.buying, LocaleMoneyText),
                 packet.buying.battenMaterial + ": nothing on sale holds its battens");
        for (const std::string& tooLong : packet.buying.tooLongBattens)
            named << ToQt(tooLong);
        QVERIFY(named.size() > 3);
        for (const QString& pieces : named)
            QVERIFY2(text.count(Flat(pieces)) == 2, qPrintable(pieces));
        QVERIFY(text.contains(Flat("nothing on sale holds its battens")));
        QVERIFY(!text.contains(Flat("0 sheets")) && !text.contains(Flat("0 boards")));
        QVERIFY(!text.contains(Flat("the lowest possible")));
    }

    // ---- Failed writes -------------------------------------------------------------

    void aFailedWriteKeepsTheOldFile_data() {
        QTest::addColumn<bool>("pdf");
        QTest::newRow("pdf") << true;
        QTest::newRow("csv") << false;
    }

    void aFailedWriteKeepsTheOldFile() {
        QFETCH(bool, pdf);
        PacketFormat format = pdf ? PacketFormat::Pdf : PacketFormat::Csv;
        QString folder = Folder("full");
        QString path = folder + "/packet.out";
        WriteFileAtomically(FromQt(path), "the old packet");
        {
            FileSizeLimit full(200);
            QVERIFY_THROWS_EXCEPTION(InOutError, WritePacket(ThreeRowPacket(), format, path));
        }
        QCOMPARE(FileBytes(FromQt(path)), std::string("the old packet"));
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"packet.out"});
    }

    // ---- The Cut List window's menu --------------------------------------------------

    void theFileMenuOffersThePacketByKeyboard() {
        OpenCutList(StoreThreeRowSpecs);
        const std::pair<const char*, const char*> items[] = {
            {"miPrint", "Print..."},
            {"miExportPdf", "Export PDF..."},
            {"miExportCsv", "Export CSV..."},
        };
        for (const auto& [name, text] : items) {
            QCOMPARE(Item(name)->text(), QString(text));
            QVERIFY2(!Item(name)->shortcut().isEmpty(), name);
        }
        Dialogs().printTo = Folder("printed") + "/printed.pdf";
        QTest::keySequence(fixture.window, Item("miPrint")->shortcut());
        // The packet is made off the window's thread; its items wait for it meanwhile.
        for (const auto& [name, text] : items)
            QVERIFY2(!Item(name)->isEnabled(), name);
        QTRY_COMPARE(Dialogs().previews, 1);
        QCOMPARE(PageCount(Dialogs().printTo), 6);
        for (const auto& [name, text] : items)
            QVERIFY2(Item(name)->isEnabled(), name);
    }

    void anExportBeforeACalculationCalculatesFirst() {
        OpenCutList(StoreThreeRowSpecs);
        QString csv = ToQt(fixture.project.COM_PATH) + "/chosen.csv";
        Dialogs().saveAs = {csv};
        Item("miExportCsv")->trigger();

        QTRY_COMPARE(Dialogs().saveStarts,
                     QStringList{QDir(ToQt(fixture.project.COM_PATH)).filePath("Garage.csv")});
        QCOMPARE(WarnColour(), QColor(0, 255, 0));
        QCOMPARE(FindControl<QLineEdit>(fixture.window, "edBatStock")->text(),
                 QString("2 @ 7 1/8 x 96"));
        ShopPacket packet = MakeShopPacket(
            "Garage", Today(), RecordSpecTexts(fixture.project.COM_BINDATA, Units::Inches),
            ThreeRowPlan(), kStockSheets);
        QCOMPARE(FileBytes(FromQt(csv)), PacketCsv(packet));
        QVERIFY(Dialogs().messages.isEmpty());
    }

    void anExportSaysWhereItWroteTheFile_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("file");
        QTest::newRow("PDF") << "miExportPdf"
                             << "Garage packet.pdf";
        QTest::newRow("CSV") << "miExportCsv"
                             << "Garage packet.csv";
    }

    // The window's status line, under its designed client, says where the file went, and
    // opens it or its folder.
    void anExportSaysWhereItWroteTheFile() {
        QFETCH(QString, item);
        QFETCH(QString, file);
        OpenCutList(StoreThreeRowSpecs);
        QVERIFY(fixture.window->findChild<QWidget*>("pnWritten") == nullptr);
        auto* window = static_cast<QMainWindow*>(fixture.window.data());
        const int clientHeight = window->centralWidget()->height();
        QString folder = ToQt(fixture.project.COM_PATH) + "/exports";
        QVERIFY(QDir().mkpath(folder));
        QString path = folder + "/" + file;
        Dialogs().saveAs = {path};
        Item(item)->trigger();
        QTRY_VERIFY(QFileInfo(path).isFile());

        auto* line = FindControl<QWidget>(window, "pnWritten");
        QTRY_VERIFY(line->isVisible());
        QCOMPARE(FindControl<TElideLabel>(line, "lbWritten")->Caption(),
                 "Wrote " + file + " in " + QDir::toNativeSeparators(folder));
        // The window's own status boxes stay at the foot of its client, above the line.
        QTRY_COMPARE(window->centralWidget()->height(), clientHeight);
        QCOMPARE(FindControl<QWidget>(window, "MyStatusBar")->geometry().bottom() + 1,
                 clientHeight);
        QCOMPARE(Dialogs().messages, QStringList{});

        QTest::mouseClick(FindControl<QPushButton>(line, "btnOpenWritten"), Qt::LeftButton);
        QTest::mouseClick(FindControl<QPushButton>(line, "btnOpenWrittenFolder"), Qt::LeftButton);
        QCOMPARE(Dialogs().opened,
                 (QStringList{QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded),
                              QUrl::fromLocalFile(folder).toString(QUrl::FullyEncoded)}));
        Dialogs().browserStarts = false;
        QTest::mouseClick(FindControl<QPushButton>(line, "btnOpenWritten"), Qt::LeftButton);
        QCOMPARE(Dialogs().messages, QStringList{"No program to open \"" +
                                                 QDir::toNativeSeparators(path) + "\" was found."});

        // A second export says where it went, on the same line.
        Dialogs().saveAs = {ToQt(fixture.project.COM_PATH) + "/again." + QFileInfo(file).suffix()};
        Item(item)->trigger();
        QTRY_VERIFY(
            FindControl<TElideLabel>(line, "lbWritten")->Caption().startsWith("Wrote again."));
        QCOMPARE(window->findChildren<QWidget*>("pnWritten").size(), 1);
    }

    // Closing the window while its packet is made drops the packet: nothing is asked or
    // written for a window that is gone.
    void closingWhileThePacketIsMadeIsSafe() {
        OpenCutList(StoreThreeRowSpecs);
        Dialogs().saveAs = {ToQt(fixture.project.COM_PATH) + "/late.csv"};
        Item("miExportCsv")->trigger();
        fixture.window->close();
        QTRY_VERIFY(fixture.window.isNull());
        QTest::qWait(300);
        QVERIFY(Dialogs().saveStarts.isEmpty());
        QVERIFY(!QFileInfo::exists(ToQt(fixture.project.COM_PATH) + "/late.csv"));
        QCOMPARE(trapped, QStringList());
    }

    void aRefusedCalculationStopsTheExport() {
        OpenCutList([](COM_BINREC& record) {
            StoreThreeRowSpecs(record);
            record.COM_BINMAT.assign("0");
        });
        Dialogs().saveAs = {ToQt(fixture.project.COM_PATH) + "/never.pdf"};
        Item("miExportPdf")->trigger();
        QCOMPARE(Dialogs().messages, QStringList{"Required field"});
        QVERIFY(Dialogs().saveStarts.isEmpty());
        QCOMPARE(WarnColour(), QColor(255, 0, 0));
    }

    // A stock setting that cannot be read stops the export with what is wrong with it.
    void anUnreadableStockSettingStopsTheExport() {
        OpenCutList(StoreThreeRowSpecs);
        SetRegS(STOCK_SECTION, "Kerf", "wide");
        Dialogs().saveAs = {ToQt(fixture.project.COM_PATH) + "/never.pdf"};
        Item("miExportPdf")->trigger();
        QTRY_COMPARE(Dialogs().messages, QStringList{"The kerf \"wide\" is not a measurement"});
        QVERIFY(Dialogs().saveStarts.isEmpty());
    }

    void aFailedExportSaysSoAndNamesThePath() {
        OpenCutList(StoreThreeRowSpecs);
        QString path = ToQt(fixture.project.COM_PATH) + "/no such folder/Garage.pdf";
        Dialogs().saveAs = {path};
        Item("miExportPdf")->trigger();
        QTRY_COMPARE(Dialogs().warnings.size(), 1);
        QVERIFY2(Dialogs().warnings[0].contains(QDir::toNativeSeparators(path)),
                 qPrintable(Dialogs().warnings[0]));
        QVERIFY(fixture.window->findChild<QWidget*>("pnWritten") == nullptr);
    }

    // ---- The command line ----------------------------------------------------------

    void theCommandLineWritesTheProjectOfTheDataFolder() {
        QString folder = Folder("command");
        COM_BINREC record = WriteThreeRowProject(folder + "/Garage.dat");
        // The program reads its own settings, under its own name.
        std::string testName = AppName();
        SetAppName("Trayloft");
        SetRegS("Data", "Path", FromQt(folder));
        SetAppName(testName);

        QString csv = folder + "/out.csv";
        Run run = RunProgram(TRAYLOFT_EXE, {"--export", "csv", "Garage", csv});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.err, QString());
        ShopPacket packet =
            MakeShopPacket("Garage", Today(), RecordSpecTexts(record, Units::Inches),
                           ThreeRowPlan(), kStockSheets);
        QCOMPARE(FileBytes(FromQt(csv)), PacketCsv(packet));

        QString pdf = folder + "/out.pdf";
        run = RunProgram(TRAYLOFT_EXE, {"--export", "pdf", folder + "/Garage.dat", pdf});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(PageCount(pdf), 6);
    }

    void theCommandLineSaysWhatFailed() {
        QString folder = Folder("failing");
        QString missing = folder + "/Missing.dat";
        Run run = RunProgram(TRAYLOFT_EXE, {"--export", "pdf", missing, folder + "/out.pdf"});
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.err, "Trayloft: Project file not found: " + missing + "\n");
        QVERIFY(!QFile::exists(folder + "/out.pdf"));

        QString project = folder + "/Garage.dat";
        WriteThreeRowProject(project);
        QString unwritable = folder + "/no such folder/out.csv";
        run = RunProgram(TRAYLOFT_EXE, {"--export", "csv", project, unwritable});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.startsWith("Trayloft: Cannot write " + unwritable + ": "),
                 qPrintable(run.err));
        QCOMPARE(run.err.count('\n'), 1);
        QVERIFY(run.err.endsWith('\n'));

        run = RunProgram(TRAYLOFT_EXE, {"--export", "html", project, folder + "/out.html"});
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.err,
                 QString("Trayloft: usage: Trayloft --export pdf|csv [--units in|mm] PROJECT "
                         "OUTPUT\n"));
    }

    // "--units" chooses the units of the export; without it the export takes the stored
    // units. The export never writes the setting.
    void theCommandLineWritesInTheUnitsAskedFor() {
        QString folder = Folder("units");
        QString project = folder + "/Garage.dat";
        COM_BINREC record = WriteThreeRowProject(project);
        std::string inchCsv =
            PacketCsv(MakeShopPacket("Garage", Today(), RecordSpecTexts(record, Units::Inches),
                                     ThreeRowPlan(), kStockSheets));
        struct Export {
            Run run;
            std::string csv;
        };
        int exports = 0;
        auto exportCsv = [&](const QStringList& units) {
            QString csv = folder + QString("/out%1.csv").arg(++exports);
            Run run = RunProgram(TRAYLOFT_EXE, QStringList{"--export", "csv"} + units +
                                                   QStringList{project, csv});
            return Export{run, QFile::exists(csv) ? FileBytes(FromQt(csv)) : std::string()};
        };

        Export inches = exportCsv({"--units", "in"});
        QCOMPARE(inches.run.exitCode, 0);
        QCOMPARE(inches.csv, inchCsv);
        QCOMPARE(ProgramUnits(), std::string());

        ProgramUnitsSet millimetresStored("mm");
        Export stored = exportCsv({});
        Export millimetres = exportCsv({"--units", "mm"});
        QCOMPARE(stored.run.exitCode, millimetres.run.exitCode);
        QCOMPARE(stored.run.err, millimetres.run.err);
        QCOMPARE(stored.csv, millimetres.csv);
        QVERIFY(stored.csv != inchCsv);
        QCOMPARE(exportCsv({"--units", "in"}).csv, inchCsv);
        QCOMPARE(ProgramUnits(), std::string("mm"));
    }

    // The same priced plan exported in inches and in millimetres buys the same stock at the
    // same cost, and no export writes a setting.
    void theSamePlanBuysTheSameStockInEitherUnitsAndTheExportWritesNoSettings() {
        QString folder = Folder("either");
        QString project = folder + "/Garage.dat";
        WriteThreeRowProject(project);
        std::string testName = AppName();
        SetAppName("Trayloft");
        SaveSheetsText(StockMaterialOf("1/2", "Pine", Units::Inches),
                       "24 x 48 @ 9.50; 48 x 96 @ 16.00", Units::Inches);
        SaveSheetsText({}, "1219.2 x 2438.4 @ 12,50", Units::Millimetres);
        SaveBoardsText({}, "96 @ 8.20; 120 @ 10.90", Units::Inches);
        SetAppName(testName);
        const std::string settingsFile = ConfigFolder() + "/Tallowmere/Trayloft.reg";
        const std::string settings = FileBytes(settingsFile);
        QVERIFY(!settings.empty());

        // The count, the price and the cost of each row of stock to buy, and the total.
        auto bought = [&](const QString& units) {
            QString csv = folder + "/" + units + ".csv";
            Run run = RunProgram(TRAYLOFT_EXE, {"--export", "csv", "--units", units, project, csv});
            std::vector<std::tuple<std::string, std::string, std::string, std::string>> rows;
            QStringList lines = ToQt(FileBytes(FromQt(csv))).split("\r\n");
            QStringList header = lines.value(0).split(',');
            // Counted from the end: a quoted note may hold commas.
            qsizetype price = header.size() - header.indexOf("Price");
            qsizetype cost = header.size() - header.indexOf("Cost");
            for (const QString& line : lines) {
                QStringList fields = line.split(',');
                if (line.startsWith("Sheet Stock") || line.startsWith("Batten Stock") ||
                    line.startsWith("Total Cost"))
                    rows.emplace_back(FromQt(fields[0]), FromQt(fields[1]),
                                      FromQt(fields[fields.size() - price]),
                                      FromQt(fields[fields.size() - cost]));
            }
            return run.exitCode == 0 ? rows : decltype(rows){};
        };
        auto inches = bought("in");
        QVERIFY(inches.size() >= 4); // sheets of two materials, boards, the total
        QCOMPARE(std::get<3>(inches.back()).empty(), false);
        QCOMPARE(bought("mm"), inches);
        QString pdf = folder + "/out.pdf";
        QCOMPARE(
            RunProgram(TRAYLOFT_EXE, {"--export", "pdf", "--units", "mm", project, pdf}).exitCode,
            0);
        QCOMPARE(FileBytes(settingsFile), settings);
    }

    // A project planned in millimetres, exported in millimetres: every size of the CSV and
    // of the PDF in millimetres, the CSV's decimal columns in both units.
    void aMetricProjectExportsInMillimetres() {
        QString folder = Folder("metric");
        QString project = folder + "/Shed.dat";
        auto mm = [](int64_t n) { return RecordInches(Length::Millimetres(n)); };
        COM_BINREC record{};
        record.COM_BINHIGH.assign("300 mm");
        record.COM_BINDEEP.assign("250 mm");
        record.COM_BINMAT.assign("Birch ply");
        record.COM_BINTHK.assign("12 mm");
        record.COM_DIVMAT.assign("Hardboard");
        record.COM_DIVTHK.assign("6 mm");
        record.COM_BATMAT.assign("Pine");
        record.COM_BATTHK.assign("18 mm");
        record.COM_BINVALS[0][0] = mm(300);
        record.COM_BINVALS[0][1] = mm(300);
        record.COM_BINVALS[0][2] = mm(450);
        RecordBytes bytes = EncodeRecord(record);
        WriteFileAtomically(FromQt(project), std::string(bytes.begin(), bytes.end()));

        QString csv = folder + "/out.csv";
        Run run = RunProgram(TRAYLOFT_EXE, {"--export", "csv", "--units", "mm", project, csv});
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        QStringList rows = ToQt(FileBytes(FromQt(csv))).split("\r\n", Qt::SkipEmptyParts);
        QCOMPARE(rows.front(), QString("List,Count,First size,Second size,First size (in),Second "
                                       "size (in),Material,Thickness,Thickness (in),Note,Price,"
                                       "Cost,First size (mm),Second size (mm),Thickness (mm),"
                                       "Sheet,Board,Operation"));
        QVERIFY(rows.contains(QRegularExpression("^Sides,\\d+,[\\d.]+,[\\d.]+,[\\d.]+,[\\d.]+,"
                                                 "Birch ply,12 mm,0.472441,.*,12,,,$")));
        for (const QString& row : rows.mid(1, rows.size() - 2)) {
            QStringList cells = CsvCells(row);
            // Each size as the packet writes it is its own millimetre column, and the inch
            // column the same length.
            for (auto [text, inches, millimetres] : {std::tuple{2, 4, 12}, std::tuple{3, 5, 13}}) {
                if (cells[text].isEmpty())
                    continue;
                QCOMPARE(cells[millimetres], cells[text]);
                QVERIFY2(std::abs(cells[inches].toDouble() * 25.4 - cells[text].toDouble()) < 0.05,
                         qPrintable(row));
            }
        }

        QString pdf = folder + "/out.pdf";
        run = RunProgram(TRAYLOFT_EXE, {"--export", "pdf", "--units", "mm", project, pdf});
        QCOMPARE(run.exitCode, 0);
        QString text = PdfText(pdf);
        for (const QString& line : {"Height: 300 mm", "Depth: 250 mm", "Bins: 12 mm Birch ply",
                                    "Dividers: 6 mm Hardboard", "Battens: 18 mm Pine", "row 1050"})
            QVERIFY2(text.contains(line), qPrintable(line));
        QVERIFY2(!text.contains(QRegularExpression("\\d/\\d")), qPrintable(text)); // no tape text
    }

    // Units that are neither "in" nor "mm", or "--units" without them or twice, are a
    // malformed command line: nothing is written.
    void theCommandLineRefusesUnitsItDoesNotKnow() {
        QString folder = Folder("bad units");
        QString project = folder + "/Garage.dat";
        WriteThreeRowProject(project);
        QString out = folder + "/out.csv";
        const QString usage =
            "Trayloft: usage: Trayloft --export pdf|csv [--units in|mm] PROJECT OUTPUT\n";
        const std::pair<QStringList, QString> cases[] = {
            {{"--export", "csv", "--units", "cm", project, out},
             "Trayloft: --units: \"cm\" names no units: use in or mm\n"},
            {{"--export", "csv", project, out, "--units", "inches"},
             "Trayloft: --units: \"inches\" names no units: use in or mm\n"},
            {{"--export", "csv", project, out, "--units"}, usage},
            {{"--export", "csv", "--units", "mm", "--units", "in", project, out}, usage},
            {{"--export", "--units", "mm", "csv", project, out}, usage},
        };
        for (const auto& [arguments, message] : cases) {
            Run run = RunProgram(TRAYLOFT_EXE, arguments);
            QCOMPARE(run.exitCode, 2);
            QCOMPARE(run.err, message);
            QVERIFY(!QFile::exists(out));
        }
    }
};

TRAYLOFT_GUI_TEST_MAIN(PacketTest)

#include "test_packet.moc"
