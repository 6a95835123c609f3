/*
 * Drives the cut list window through a CutListFixture. Each case opens the window on a new project
 * with a bin plan and an optionally edited record, types into its eight specification edits,
 * presses Calculate, and compares the shown lists, captions, warn panel colour, and the record in
 * memory against the one in the project file. A red panel goes with "Lists are not saved" and
 * bright green with "Lists are up to date", and the cases use that to tell whether an edit or a
 * units change counts as a change. Errors sent to the trap are collected in trapped from
 * initTestCase on. init clears them and the recorded dialogs. cleanup closes the window through
 * the fixture and puts the stored units back to inches, since several cases switch to millimetres.
 */
#include "../app/metric_example.h"
#include "_common.h"
#include "gui_test_support.h"
#include "tal_elidelabel.h"
#include "tal_files.h"
#include "tal_sys_qt.h"
#include "u_application.h"
#include "u_cutlist.h"
#include "u_layout.h"
#include "u_length.h"
#include "u_length_text.h"
#include "u_main_projects.h"
#include "u_units_menu.h"
#include "u_units_setting.h"

#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QTest>
#include <QTextEdit>

#include <filesystem>
#include <functional>
#include <tuple>
#include <vector>

namespace {

// Rows 0 and 1 of the plan: 6, 4 1/2, 4 and 4, 6, 6.
BinRows ExamplePlan() {
    // With these two rows the tally counts 4 1/2 once, 4 twice and 6 three times, which is the
    // meQty "1 2 3" against meWidth "4 1/2 4 6" that the worked example checks.
    BinRows rows{};
    rows[0] = {6, 4.5f, 4};
    rows[1] = {4, 6, 6};
    return rows;
}

// The record fields of the eight edits, in their tab order.
struct SpecValues {
    std::string binHigh, binDeep, binMat, binThk, divMat, divThk, batMat, batThk;
};

// Writes the eight texts into the record in SpecValues order; the prepare callbacks passed to Open
// use it to set a project up before the window reads it.
void StoreSpecs(COM_BINREC& record, const SpecValues& specs) {
    record.COM_BINHIGH.assign(specs.binHigh);
    record.COM_BINDEEP.assign(specs.binDeep);
    record.COM_BINMAT.assign(specs.binMat);
    record.COM_BINTHK.assign(specs.binThk);
    record.COM_DIVMAT.assign(specs.divMat);
    record.COM_DIVTHK.assign(specs.divThk);
    record.COM_BATMAT.assign(specs.batMat);
    record.COM_BATTHK.assign(specs.batThk);
}

// The worked example's texts, the same ones theWorkedExampleThroughTheEdits types; many cases
// start from them so that Calculate succeeds without any typing.
const SpecValues kExampleSpecs{"6", "8", "Pine", "1/2", "Hardboard", "1/4", "Poplar", "3/4"};

// Index for index with SpecValues' fields, so the zero-field and stored-measurement cases can pick
// both an edit and a field with one number.
const QStringList kSpecEdits{"edBinHigh", "edBinDeep", "edBinMat", "edBinThk",
                             "edDivMat",  "edDivThk",  "edBatMat", "edBatThk"};

// A project made in millimetres: bins 150 high and 200 deep of 12 mm plywood, dividers
// of 6 mm hardboard, battens of 18 mm pine.
const SpecValues kMetricSpecs{"150 mm",    "200 mm", "plywood", "12 mm",
                              "hardboard", "6 mm",   "pine",    "18 mm"};

// The warn panel's Window colour: red while the lists are not saved, bright green once a
// calculation has saved them.
const QColor kRed(255, 0, 0);
const QColor kBrightGreen(0, 255, 0);
const QString kZeroRefusal = "Cannot have a zero or null value - please try again";

} // namespace

class CutListWindowTest : public QObject {
    Q_OBJECT

    CutListFixture fixture;
    // Trapped error texts, filled through RecordTrappedErrors from initTestCase and emptied in
    // init.
    QStringList trapped;

    template <typename T> T* Find(const QString& name) {
        return FindControl<T>(fixture.window, name);
    }
    // The record the window edits in memory, as against FileRecord(), which is what the project
    // file holds.
    COM_BINREC& Record() { return fixture.project.COM_BINDATA; }

    QLineEdit* Edit(const QString& name) { return Find<QLineEdit>(name); }
    QString Memo(const QString& name) { return Find<QTextEdit>(name)->toPlainText(); }
    QString Caption(const QString& name) { return Find<QLabel>(name)->text(); }
    // The warn panel's background, read from its palette's Window role.
    QColor WarnColour() { return Find<QWidget>("pnWarn")->palette().color(QPalette::Window); }

    // Opens the window on a new project, with the record edited by `prepare` first.
    void Open(const std::string& name, const BinRows& rows,
              const std::function<void(COM_BINREC&)>& prepare = {}) {
        fixture.Open(name, rows, prepare);
    }

    void CloseWindow() { fixture.CloseWindow(); }

    // Types `text` into an edit as the user does, leaving the focus in it.
    void Type(const QString& edit, const QString& text) {
        // Selecting all first makes the typed keys replace the old text; with nothing to type,
        // Delete removes the selection so the edit ends empty. No Tab is sent, so the edit's exit
        // handler has not yet run.
        Edit(edit)->setFocus();
        Edit(edit)->selectAll();
        QTest::keyClicks(Edit(edit), text);
        if (text.isEmpty())
            QTest::keyClick(Edit(edit), Qt::Key_Delete);
    }

    // Types `text` into an edit and leaves it with the Tab key.
    void Enter(const QString& edit, const QString& text) {
        Type(edit, text);
        // Leaving with Tab is what runs the edit's checks and stores its text in the record.
        QTest::keyClick(Edit(edit), Qt::Key_Tab);
    }

    void Calculate() { QTest::mouseClick(Find<QPushButton>("btnDoCalcs"), Qt::LeftButton); }

    std::string FileRecord() { return fixture.FileRecord(); }

    // All that a calculation shows, and what it saves.
    QStringList Results() {
        // Latin-1 maps each byte to one character, so two records compare byte for byte even where
        // a byte is not valid UTF-8.
        auto bytes = [](const std::string& record) {
            return QString::fromLatin1(record.data(), static_cast<qsizetype>(record.size()));
        };
        // The file's record comes first, then the memory record's text; Lists() drops exactly
        // these two.
        QStringList results{bytes(FileRecord()), bytes(RecordText(Record()))};
        for (const char* edit : {"edSide", "edBatStock", "edBattenW"})
            results << Edit(edit)->text();
        for (const char* memo : {"meFront", "meBack", "meBase", "meDivider", "meBattenB"})
            results << Memo(memo);
        return results;
    }

private slots:
    // Installed once for the whole class; init empties the list before each case.
    void initTestCase() { RecordTrappedErrors(trapped); }

    void init() {
        Dialogs().clear();
        trapped.clear();
    }

    void cleanup() {
        fixture.Cleanup();
        // The units setting is stored and outlives the window, so every case starts again in
        // inches.
        SaveUnits(Units::Inches);
    }

    void ChooseUnits(const char* item) {
        // Triggers a units item in the cut list window's own menu, then lets the window settle
        // before anything is read.
        FindControl<QAction>(fixture.window, item)->trigger();
        Settle();
    }

    // The eight edits' texts in tab order, so a whole set can be compared after a units change.
    QStringList SpecFields() {
        QStringList texts;
        for (const QString& edit : kSpecEdits)
            texts << Edit(edit)->text();
        return texts;
    }

    // The lists as they are shown, without the record.
    QStringList Lists() { return Results().mid(2); }

    // Materials as long as the record holds: each caption is cut short inside its own
    // column, and its whole text is its hint.
    void longCaptionsAreCutShortRatherThanOverlap() {
        // The three materials are 20, 20 and 19 characters long, enough to overflow their columns
        // at the window's design widths.
        Open("captions", ExamplePlan(), [](COM_BINREC& record) {
            StoreSpecs(record, {"6", "8", "Baltic birch plywood", "1/2", "Tempered hardboard x",
                                "1/4", "Clear select poplar", "3/4"});
        });
        Calculate();
        const QList<QStringList> rows{{"lbSide", "lbBatMat", "lbBattenW"},
                                      {"lbFront", "lbBack", "lbBase", "lbDivider", "lbBattenB"}};
        // Each line of each caption must fit its label's width, and each label must end left of
        // the next one in its row.
        for (const QStringList& row : rows) {
            for (int i = 0; i < row.size(); ++i) {
                auto* label = Find<QLabel>(row[i]);
                for (const QString& line : label->text().split('\n'))
                    QVERIFY2(label->fontMetrics().horizontalAdvance(line) <= label->width(),
                             qPrintable(row[i] + ": " + line));
                if (i + 1 < row.size())
                    QVERIFY2(label->geometry().right() < Find<QLabel>(row[i + 1])->x(),
                             qPrintable(row[i] + " reaches " + row[i + 1]));
            }
        }
        // The caption joins its parts with \r\n and ends in an ellipsis, while the tooltip holds
        // the whole text joined with a plain \n.
        QVERIFY(Caption("lbSide").startsWith("Sides: \r\n1/2 Baltic"));
        QVERIFY(Caption("lbSide").endsWith(QChar(0x2026)));
        QCOMPARE(Find<QLabel>("lbSide")->toolTip(), QString("Sides: \n1/2 Baltic birch plywood"));
        QCOMPARE(Find<QLabel>("lbDivider")->toolTip(),
                 QString("Dividers: \n1/4 Tempered hardboard x"));
        QCOMPARE(Find<QLabel>("lbBattenB")->toolTip(),
                 QString("Batten (Bin):\n3/4 Clear select poplar"));
    }

    void theWorkedExampleThroughTheEdits() {
        Open("example", ExamplePlan());
        // Before any typing the plan's tally is shown, the blank record's thickness reads 0.5 and
        // Calculate holds the focus.
        QCOMPARE(Memo("meQty"), QString("1\n2\n3"));
        QCOMPARE(Memo("meWidth"), QString("4 1/2\n4\n6"));
        QCOMPARE(Edit("edBinThk")->text(), QString("0.5"));
        QVERIFY(Find<QPushButton>("btnDoCalcs")->hasFocus());

        const QStringList typed{"6", "8", "Pine", "1/2", "Hardboard", "1/4", "Poplar", "3/4"};
        // Each text is typed and left with Tab in tab order, as a user fills the form.
        for (int i = 0; i < kSpecEdits.size(); ++i)
            Enter(kSpecEdits[i], typed[i]);
        Calculate();

        // A good set of entries must produce neither a message nor a trapped error.
        QCOMPARE(Dialogs().messages, QStringList());
        QCOMPARE(trapped, QStringList());
        QCOMPARE(Caption("lbSide"), QString("Sides: \r\n1/2 Pine"));
        QCOMPARE(Find<QLabel>("lbSide")->toolTip(), QString()); // shown whole: no hint
        // 12 sides are two for each of the 1 + 2 + 3 = 6 bins, each 6 high, the bin height, by 7
        // 1/2.
        QCOMPARE(Edit("edSide")->text(), QString("12 @ 6 x 7 1/2"));
        QCOMPARE(Caption("lbFront"), QString("Front: \r\n1/2 Pine"));
        QCOMPARE(Memo("meFront"), QString("1 @ 3 x 4 1/2\n2 @ 3 x 4\n3 @ 3 x 6"));
        QCOMPARE(Caption("lbBack"), QString("Back: \r\n1/2 Pine"));
        QCOMPARE(Memo("meBack"), QString("1 @ 6 x 3 1/2\n2 @ 6 x 3\n3 @ 6 x 5"));
        QCOMPARE(Caption("lbBase"), QString("Base: \r\n1/2 Pine"));
        QCOMPARE(Memo("meBase"), QString("1 @ 7 x 3 1/2\n2 @ 7 x 3\n3 @ 7 x 5"));
        QCOMPARE(Caption("lbDivider"), QString("Dividers: \r\n1/4 Hardboard"));
        QCOMPARE(Memo("meDivider"), QString("1 @ 5 3/8 x 4\n2 @ 5 3/8 x 3 1/2\n3 @ 5 3/8 x 5 1/2"));
        QCOMPARE(Caption("lbBatMat"), QString("Batten Stock:\r\n3/4 Poplar"));
        QCOMPARE(Edit("edBatStock")->text(), QString("1 @ 6 1/8 x 96"));
        QCOMPARE(Caption("lbBattenW"), QString("Batten (Wall):\r\n3/4 Poplar"));
        QCOMPARE(Edit("edBattenW")->text(), QString("2 @ 5 x 16"));
        QCOMPARE(Caption("lbBattenB"), QString("Batten (Bin):\r\n3/4 Poplar"));
        QCOMPARE(Memo("meBattenB"), QString("1 @ 1 3/4 x 4 1/2\n2 @ 1 3/4 x 4\n3 @ 1 3/4 x 6"));

        // Calculating saves: the panel turns green and the file's record matches the memory record
        // byte for byte. The thickness keeps the typed text 1/2, not the 0.5 it opened with.
        QCOMPARE(WarnColour(), kBrightGreen);
        QCOMPARE(Record().COM_BINTHK.text(), std::string("1/2"));
        QCOMPARE(Record().COM_DIVMAT.text(), std::string("Hardboard"));
        QCOMPARE(FileRecord(), RecordText(Record()));
    }

    void anEmptyPlanListsOnlyTheSides() {
        // A plan with no bins still lists sides, with a count of 0 and the blank record's sizes;
        // every per-bin memo stays empty and the divider caption reads N/A.
        Open("empty", BinRows{});
        Calculate();
        QCOMPARE(Dialogs().messages, QStringList());
        QCOMPARE(Memo("meQty"), QString());
        QCOMPARE(Edit("edSide")->text(), QString("0 @ 4 x 5 1/2"));
        for (const char* memo : {"meFront", "meBack", "meBase", "meDivider", "meBattenB"})
            QCOMPARE(Memo(memo), QString());
        QCOMPARE(Caption("lbDivider"), QString("Dividers:\r\nN/A"));
        QCOMPARE(Edit("edBatStock")->text(), QString("0 @ 4 1/8 x 96"));
        QCOMPARE(Edit("edBattenW")->text(), QString("0 @ 3 x 0"));
        QCOMPARE(WarnColour(), kBrightGreen);
    }

    void beforeACalculationTheListsShowTheirDesignCaptions() {
        // Until Calculate, the list captions keep their design texts, the side edit is empty and
        // the panel is red.
        Open("design", ExamplePlan());
        QCOMPARE(Caption("lbSide"), QString("Side"));
        QCOMPARE(Caption("lbBattenB"), QString("Batten (Bin)"));
        QCOMPARE(Edit("edSide")->text(), QString());
        QCOMPARE(WarnColour(), kRed);
        QCOMPARE(fixture.window->windowTitle(),
                 QString("gui_cutlist_window_tests - Part 2: Detailed Specifications and CutList"));
    }

    void theFirstZeroFieldStopsTheCalculation_data() {
        // One row per edit, named after it and holding its index in kSpecEdits.
        QTest::addColumn<int>("failing");
        for (int i = 0; i < kSpecEdits.size(); ++i)
            QTest::newRow(qPrintable(kSpecEdits[i])) << i;
    }

    void theFirstZeroFieldStopsTheCalculation() {
        QFETCH(int, failing);
        // The failing field and every field after it are set to "0", so all fields before it are
        // good and the first bad one is the failing one. For failing 2, binMat through batThk are
        // all "0" and the focus must land in edBinMat.
        Open("order", ExamplePlan(), [failing](COM_BINREC& record) {
            SpecValues specs = kExampleSpecs;
            std::string* fields[] = {&specs.binHigh, &specs.binDeep, &specs.binMat, &specs.binThk,
                                     &specs.divMat,  &specs.divThk,  &specs.batMat, &specs.batThk};
            for (int i = failing; i < 8; ++i)
                fields[i]->assign(1, '0');
            StoreSpecs(record, specs);
        });
        // The file's record before Calculate; a refused calculation must leave it unwritten.
        std::string saved = FileRecord();
        Calculate();
        QCOMPARE(Dialogs().messages, QStringList{"Required field"});
        QVERIFY(Edit(kSpecEdits[failing])->hasFocus());
        QCOMPARE(Edit("edSide")->text(), QString());
        QCOMPARE(WarnColour(), kRed);
        QCOMPARE(FileRecord(), saved);
    }

    void zeroThicknessesPassWithoutTheirMaterials() {
        // Divider and batten thicknesses of 0, with an empty or blank material, are accepted:
        // their captions read N/a or N/A and the wall batten list stays empty.
        Open("nomaterials", ExamplePlan(), [](COM_BINREC& record) {
            StoreSpecs(record, {"6", "8", "Pine", "1/2", "", "0", " ", "0"});
        });
        Calculate();
        QCOMPARE(Dialogs().messages, QStringList());
        QCOMPARE(Caption("lbBatMat"), QString("Batten Material:\r\nN/a"));
        QCOMPARE(Caption("lbBattenW"), QString("Batten (Wall):\r\nN/A"));
        QCOMPARE(Edit("edBattenW")->text(), QString());
    }

    void theSaveStateIsAnnounced() {
        // The button's accessible description carries the save state. It reads not saved after
        // opening, up to date after Calculate, and not saved again once edBinMat becomes Oak. The
        // warn panel carries the same description.
        Open("announced", ExamplePlan(),
             [](COM_BINREC& record) { StoreSpecs(record, kExampleSpecs); });
        auto description = [this] {
            return Find<QPushButton>("btnDoCalcs")->accessibleDescription();
        };
        QCOMPARE(description(), QString("Lists are not saved"));
        Calculate();
        QCOMPARE(description(), QString("Lists are up to date"));
        QCOMPARE(Find<QWidget>("pnWarn")->accessibleDescription(), description());
        Enter("edBinMat", "Oak");
        QCOMPARE(description(), QString("Lists are not saved"));
    }

    void closingTheAboutWindowReloadsTheEdits() {
        // setText changes the edit without leaving it, so nothing is stored; after About closes,
        // the edit shows the record's text again.
        Open("about", ExamplePlan(), [](COM_BINREC& record) { StoreSpecs(record, kExampleSpecs); });
        QString stored = Edit("edBinHigh")->text();
        Edit("edBinHigh")->setText("99");
        WhileModal([this] { fixture.window->findChild<QAction*>("miAbout")->trigger(); },
                   [](QWidget* about) { about->close(); });
        QCOMPARE(Edit("edBinHigh")->text(), stored);
    }

    void onlyARealChangeTurnsThePanelRed() {
        // Text that reads to the same value is no change: spaces around Pine or 6 leave the panel
        // green and the record's Pine as it was. A change of case is a real change and turns the
        // panel red.
        Open("changes", ExamplePlan(),
             [](COM_BINREC& record) { StoreSpecs(record, kExampleSpecs); });
        Calculate();
        QCOMPARE(WarnColour(), kBrightGreen);

        Enter("edBinMat", "  Pine ");
        Enter("edBinHigh", " 6 ");
        Enter("edBinHigh", "6");
        QCOMPARE(WarnColour(), kBrightGreen);
        QCOMPARE(Record().COM_BINMAT.text(), std::string("Pine"));

        Enter("edBinMat", "pine");
        QCOMPARE(WarnColour(), kRed);
        QCOMPARE(Record().COM_BINMAT.text(), std::string("pine"));
        QCOMPARE(Dialogs().messages, QStringList());
    }

    void leavingAMeasurementStoresItsTapeText() {
        Open("tape", ExamplePlan());
        Calculate();
        Enter("edBinThk", "0.5"); // the blank record's text: the same value, new text
        // The same length comes back as the tape text 1/2 in both the edit and the record, and
        // since the record's text changed, the panel turns red.
        QCOMPARE(Edit("edBinThk")->text(), QString("1/2"));
        QCOMPARE(Record().COM_BINTHK.text(), std::string("1/2"));
        QCOMPARE(WarnColour(), kRed);

        // 12.75 is stored as the tape text 12 3/4.
        Enter("edBinDeep", "12.75");
        QCOMPARE(Record().COM_BINDEEP.text(), std::string("12 3/4"));
    }

    // A material's name cannot be typed longer than its field holds, and the longest is stored
    // whole; a name whose letters take two bytes each is refused rather than cut.
    void aLongMaterialIsNeverStoredCut() {
        Open("long", ExamplePlan());
        const std::string binMaterial = Record().COM_BINMAT.text();
        // The edit stops taking keys at 20 characters, so " B/BB" is dropped and the 20-character
        // name is stored whole.
        Enter("edBatMat", "Baltic birch plywood B/BB");
        QCOMPARE(Edit("edBatMat")->text(), QString("Baltic birch plywood"));
        QCOMPARE(Record().COM_BATMAT.text(), std::string("Baltic birch plywood"));
        // Typed as a keyboard of umlauts types them.
        Edit("edBinMat")->setFocus();
        // The message quotes the name as the edit kept it, 20 characters with a single ä; that ä
        // takes two bytes, making 21, so the name is refused and the record keeps its old
        // material.
        Edit("edBinMat")->setText("Fichte Dreischicht \u00e4\u00e4");
        QTest::keyClick(Edit("edBinMat"), Qt::Key_Tab);
        QCOMPARE(Dialogs().messages,
                 QStringList{"\"Fichte Dreischicht \u00e4\" is too long for the project, "
                             "which holds names of up to 20 bytes (a letter such as \u00e4 takes "
                             "two)."});
        QCOMPARE(Record().COM_BINMAT.text(), binMaterial);
    }

    // A millimetre length whose text would not fit its field is refused as it is typed,
    // naming the longest; the longest is stored and read back exactly.
    void aLengthLongerThanItsFieldIsRefused() {
        Open("field", ExamplePlan());
        const std::string deep = Record().COM_BINDEEP.text();
        // TUnitsNotifier switches the window to millimetres directly, and the case puts inches
        // back itself at the end. 123456.7 is refused, and 99999.9, the longest the message names,
        // is stored as "99999.9 mm".
        TUnitsNotifier::Instance().Change(Units::Millimetres);
        Settle();
        Enter("edBinDeep", "123456.7");
        QCOMPARE(Dialogs().messages,
                 QStringList{"\"123456.7 mm\" is too long for the project, which holds lengths "
                             "up to 99999.9 mm."});
        QCOMPARE(Record().COM_BINDEEP.text(), deep);
        Dialogs().clear();
        Enter("edBinDeep", "99999.9");
        QCOMPARE(Dialogs().messages, QStringList());
        QCOMPARE(Record().COM_BINDEEP.text(), std::string("99999.9 mm"));
        TUnitsNotifier::Instance().Change(Units::Inches);
        Settle();
    }

    void refusedEntriesKeepTheRecordAndTheFocus_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // Each row gives an edit, the text typed into it and the one message expected; a blank
        // material gets "Required field", zero and empty measurements get the zero refusal, and
        // 1/128 is refused as tape text.
        QTest::newRow("empty height") << "edBinHigh"
                                      << "" << kZeroRefusal;
        QTest::newRow("zero depth") << "edBinDeep"
                                    << "0" << kZeroRefusal;
        QTest::newRow("zero thickness") << "edBinThk"
                                        << " 0/4" << kZeroRefusal;
        QTest::newRow("zero batten thickness") << "edBatThk"
                                               << "0" << kZeroRefusal;
        QTest::newRow("blank material") << "edBinMat"
                                        << "  "
                                        << "Required field";
        QTest::newRow("no tape fraction") << "edBinHigh"
                                          << "1/128"
                                          << "Invalid Tape Measurement!";
    }

    void refusedEntriesKeepTheRecordAndTheFocus() {
        QFETCH(QString, edit);
        QFETCH(QString, text);
        QFETCH(QString, message);
        Open("refused", ExamplePlan(),
             [](COM_BINREC& record) { StoreSpecs(record, kExampleSpecs); });
        // Calculated first, so a refusal can be seen to leave the record unchanged and the panel
        // green.
        Calculate();
        std::string before = RecordText(Record());
        Enter(edit, text);
        QCOMPARE(Dialogs().messages, QStringList{message});
        QVERIFY(Edit(edit)->hasFocus());
        QCOMPARE(RecordText(Record()), before);
        QCOMPARE(WarnColour(), kBrightGreen);
    }

    void twoRefusingEditsDoNotPassTheFocusBackAndForth() {
        // edBinDeep is emptied with setText, so its exit handler has not run. When the focus moves
        // from the empty edBinHigh to it, edBinHigh's refusal takes the focus back, and
        // edBinDeep's own empty text must not refuse in turn. The result is one message, the focus
        // in edBinHigh and the record's height still 4.
        Open("bounce", ExamplePlan());
        Edit("edBinDeep")->setText("");
        Type("edBinHigh", "");
        Edit("edBinDeep")->setFocus();
        QCOMPARE(Dialogs().messages, QStringList{kZeroRefusal});
        QVERIFY(Edit("edBinHigh")->hasFocus());
        QCOMPARE(Record().COM_BINHIGH.text(), std::string("4"));
    }

    void aMaterialOfZeroPassesItsEditButNotTheCalculation() {
        Open("zeromat", ExamplePlan(),
             [](COM_BINREC& record) { StoreSpecs(record, kExampleSpecs); });
        // A material of "0" is text and passes its edit, but Calculate treats it as a zero field
        // and sends the focus back to it.
        Enter("edBatMat", "0");
        QCOMPARE(Dialogs().messages, QStringList());
        QCOMPARE(Record().COM_BATMAT.text(), std::string("0"));
        Calculate();
        QCOMPARE(Dialogs().messages, QStringList{"Required field"});
        QVERIFY(Edit("edBatMat")->hasFocus());
    }

    void aZeroDividerThicknessWaitsForItsMaterial() {
        Open("divider", ExamplePlan(), [](COM_BINREC& record) {
            StoreSpecs(record, {"6", "8", "Pine", "1/2", "", "1/4", "Poplar", "3/4"});
        });
        // With no divider material, a divider thickness of 0 is accepted. Once a material is
        // typed, though not left with Tab, Calculate refuses the zero thickness, focuses it and
        // lists nothing.
        Enter("edDivThk", "0");
        QCOMPARE(Dialogs().messages, QStringList());
        QCOMPARE(Record().COM_DIVTHK.text(), std::string("0"));
        Type("edDivMat", "Hardboard");
        Calculate();
        QCOMPARE(Dialogs().messages, QStringList{"Required field"});
        QVERIFY(Edit("edDivThk")->hasFocus());
        QCOMPARE(Edit("edSide")->text(), QString());
    }

    void unreadableTextReachesTheTrapAndNoList() {
        Open("unreadable", ExamplePlan(),
             [](COM_BINREC& record) { StoreSpecs(record, kExampleSpecs); });
        Calculate();
        QStringList before = Results();
        // six is not read as a number: the exit handler sends it to the trap, the edit keeps six
        // and the record keeps 6.
        Enter("edBinHigh", "six");
        QCOMPARE(trapped, QStringList{"CE-Trap: \"six\" is an invalid float"});
        QCOMPARE(Edit("edBinHigh")->text(), QString("six"));
        QCOMPARE(Record().COM_BINHIGH.text(), std::string("6"));

        const QStringList refusal{"The bin height \"six\" is not a tape measurement"};

        // The lists are saved, so the packet would be made from them as the edits stand.
        fixture.window->findChild<QAction*>("miExportCsv")->trigger();
        // The export is refused with the bin height named, no save is started and the focus goes
        // to the bad edit.
        QCOMPARE(Dialogs().messages, refusal);
        QVERIFY(Dialogs().saveStarts.isEmpty());
        QVERIFY(Edit("edBinHigh")->hasFocus());

        Dialogs().clear();
        Calculate(); // leaving the edit runs its exit handler again
        // There are now two trapped errors, one for each time the edit was left; the lists and
        // both records are as before and the panel stays green.
        QCOMPARE(trapped.size(), 2);
        QCOMPARE(Dialogs().messages, refusal);
        QVERIFY(Edit("edBinHigh")->hasFocus());
        QCOMPARE(Results(), before);
        QCOMPARE(WarnColour(), kBrightGreen);

        // Once 7 is typed, the sides are 7 high and the fronts 3 1/2, half of 7, as 6 gave 3; no
        // further error is trapped.
        Enter("edBinHigh", "7");
        QCOMPARE(Record().COM_BINHIGH.text(), std::string("7"));
        Calculate();
        QCOMPARE(Edit("edSide")->text(), QString("12 @ 7 x 7 1/2"));
        QCOMPARE(Memo("meFront"), QString("1 @ 3 1/2 x 4 1/2\n2 @ 3 1/2 x 4\n3 @ 3 1/2 x 6"));
        QCOMPARE(trapped.size(), 2);
    }

    // A project file written otherwise may hold any text in a measurement field.
    void aStoredMeasurementThatCannotBeReadStopsTheCalculation_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // Field indexes follow kSpecEdits: 0 is bin height, 1 depth, 3 bin thickness, 5 divider
        // thickness and 7 batten thickness; each text is one the tape reader refuses.
        const std::tuple<int, const char*, const char*> rows[] = {
            {0, "six", "The bin height \"six\" is not a tape measurement"},
            {1, "1/2/3", "The bin depth \"1/2/3\" is not a tape measurement"},
            {3, "12.1", "The bin thickness \"12.1\" is not a tape measurement"},
            {5, "1 2", "The divider thickness \"1 2\" is not a tape measurement"},
            {7, "3/0", "The batten thickness \"3/0\" is not a tape measurement"},
        };
        for (const auto& [field, text, message] : rows)
            QTest::newRow(text) << field << text << message;
    }

    void aStoredMeasurementThatCannotBeReadStopsTheCalculation() {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        Open("stored", ExamplePlan(), [&](COM_BINREC& record) {
            SpecValues specs = kExampleSpecs;
            std::string* fields[] = {&specs.binHigh, &specs.binDeep, &specs.binMat, &specs.binThk,
                                     &specs.divMat,  &specs.divThk,  &specs.batMat, &specs.batThk};
            *fields[field] = FromQt(text);
            // Only the chosen field is replaced; the other seven keep the worked example's texts.
            StoreSpecs(record, specs);
        });
        QStringList before = Results();
        Calculate();
        QCOMPARE(Dialogs().messages, QStringList{message});
        // A stored text is checked at Calculate rather than by an exit handler, so nothing is
        // trapped. The message names the field, the focus goes to its edit, and the red panel and
        // unchanged results show nothing was saved.
        QCOMPARE(trapped, QStringList());
        QVERIFY(Edit(kSpecEdits[field])->hasFocus());
        QCOMPARE(Results(), before);
        QCOMPARE(WarnColour(), kRed);
    }

    void tapeTextAsCommonlyWrittenIsStoredAsTheTapeWritesIt() {
        Open("inchmarks", ExamplePlan(),
             [](COM_BINREC& record) { StoreSpecs(record, kExampleSpecs); });
        // An inch mark, an "in" suffix and a hyphen between whole and fraction are all read and
        // rewritten as plain tape text; the side is then 7 3/4 long, half an inch under the depth,
        // as 7 1/2 was under 8.
        Enter("edBinHigh", "6 1/2\"");
        Enter("edBinDeep", "8-1/4 in");
        Calculate();
        QCOMPARE(Dialogs().messages, QStringList());
        QCOMPARE(Edit("edBinHigh")->text(), QString("6 1/2"));
        QCOMPARE(Record().COM_BINHIGH.text(), std::string("6 1/2"));
        QCOMPARE(Record().COM_BINDEEP.text(), std::string("8 1/4"));
        QCOMPARE(Edit("edSide")->text(), QString("12 @ 6 1/2 x 7 3/4"));
    }

    void f5AndCtrlRRecalculateAsTheButtonDoes() {
        Open("keys", ExamplePlan(), [](COM_BINREC& record) { StoreSpecs(record, kExampleSpecs); });
        // The tooltip names both keys. Type leaves the edit unexited, so each key must store the
        // pending text before calculating.
        QVERIFY(Find<QPushButton>("btnDoCalcs")->toolTip().contains("F5 or Ctrl+R"));
        Type("edBinHigh", "7"); // the focus stays in the edit
        QTest::keyClick(Edit("edBinHigh"), Qt::Key_F5);
        QCOMPARE(Record().COM_BINHIGH.text(), std::string("7"));
        QCOMPARE(Edit("edSide")->text(), QString("12 @ 7 x 7 1/2"));
        QCOMPARE(WarnColour(), kBrightGreen);
        QCOMPARE(FileRecord(), RecordText(Record()));

        Type("edBinHigh", "5");
        QTest::keyClick(Edit("edBinHigh"), Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(Edit("edSide")->text(), QString("12 @ 5 x 7 1/2"));
        QCOMPARE(FileRecord(), RecordText(Record()));

        // A zero typed and then F5: the refusal comes first, the record keeps 5 and the last lists
        // stay.
        Type("edBinHigh", "0");
        QTest::keyClick(Edit("edBinHigh"), Qt::Key_F5);
        QVERIFY(!Dialogs().messages.isEmpty());
        QCOMPARE(Dialogs().messages.first(), kZeroRefusal);
        QCOMPARE(Record().COM_BINHIGH.text(), std::string("5"));
        QCOMPARE(Edit("edSide")->text(), QString("12 @ 5 x 7 1/2"));
    }

    void impossibleSizesAreToldOnce() {
        // Two bins 1 wide and one 6 wide. A width of 1 leaves the back 0 across, as 4 1/2 left 3
        // 1/2 in the worked example, and the base fails too, yet a single message names both. The
        // lists are still saved, so the panel is green.
        Open("impossible", [] {
            BinRows rows{};
            rows[0] = {1, 1, 6};
            return rows;
        }());
        Calculate();
        QCOMPARE(Dialogs().messages.size(), 1);
        QVERIFY(Dialogs().messages[0].contains("Back"));
        QVERIFY(Dialogs().messages[0].contains("Base"));
        QCOMPARE(Memo("meBack"), QString("2 @ 4 x 0\n1 @ 4 x 5"));
        QCOMPARE(WarnColour(), kBrightGreen);
    }

    void closingSavesOnlyWhatNoCalculationSaved() {
        // While the panel is red, closing writes the record, including a change only the memory
        // record holds. After a Calculate, closing writes nothing: neither the file's record nor
        // its modification time changes.
        Open("closered", ExamplePlan());
        Record().COM_BINVALS[5][0] = 9; // a change that only the record holds
        CloseWindow();
        QCOMPARE(FileRecord(), RecordText(Record()));
        fixture.project.COM_BINFILE.close();

        Open("closegreen", ExamplePlan());
        Calculate();
        std::string saved = FileRecord();
        auto written = std::filesystem::last_write_time(fixture.project.COM_PRJFILE);
        Record().COM_BINVALS[5][0] = 9;
        CloseWindow();
        QCOMPARE(FileRecord(), saved);
        QVERIFY(std::filesystem::last_write_time(fixture.project.COM_PRJFILE) == written);
    }

    void closingWithAnInvalidChangeTellsItAndCloses() {
        Open("pending", ExamplePlan(),
             [](COM_BINREC& record) { StoreSpecs(record, kExampleSpecs); });
        Calculate();
        // A zero left pending in edBinDeep is refused as the window closes; the window still
        // closes and the record keeps 8.
        Type("edBinDeep", "0");
        CloseWindow();
        QCOMPARE(Dialogs().messages, QStringList{kZeroRefusal});
        QCOMPARE(Record().COM_BINDEEP.text(), std::string("8"));
    }

    void closingStoresAPendingChange() {
        Open("pendingok", ExamplePlan(),
             [](COM_BINREC& record) { StoreSpecs(record, kExampleSpecs); });
        Calculate();
        // Oak, pending and never left with Tab, is stored and written as the window closes.
        Type("edBinMat", "Oak");
        CloseWindow();
        fixture.project.COM_BINFILE.close();
        QCOMPARE(Record().COM_BINMAT.text(), std::string("Oak"));
        QCOMPARE(FileRecord(), RecordText(Record()));
    }

    void aWindowThatIsNotActiveStillStoresThePendingChange() {
        Open("inactive", ExamplePlan(),
             [](COM_BINREC& record) { StoreSpecs(record, kExampleSpecs); });
        // The height is left pending while another window takes the activation, then btnDoCalcs is
        // clicked directly. The height is still stored and the wall batten follows: 4 1/4 at
        // height 5 1/4, against 5 at height 6 in the worked example.
        Type("edBinHigh", "5 1/4");
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        Find<QPushButton>("btnDoCalcs")->click();
        QCOMPARE(Record().COM_BINHIGH.text(), std::string("5 1/4"));
        QCOMPARE(Edit("edBattenW")->text(), QString("2 @ 4 1/4 x 16"));

        // Back in the cut list, an empty height is left pending and another window is activated;
        // closing still runs the check, refuses it and keeps 5 1/4.
        Find<QWidget>("client")->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fixture.window));
        Type("edBinHigh", "");
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        CloseWindow();
        QCOMPARE(Dialogs().messages, QStringList{kZeroRefusal});
        QCOMPARE(Record().COM_BINHIGH.text(), std::string("5 1/4"));
    }

    void aFailedSaveKeepsTheWindowOpen() {
        Open("nosave", ExamplePlan());
        // With the project file closed, the save on close fails: one error is trapped and the
        // window stays open. The file is reopened so the fixture can close the window afterwards.
        fixture.project.COM_BINFILE.close();
        fixture.window->close();
        Settle();
        QCOMPARE(trapped.size(), 1);
        QVERIFY(fixture.window && fixture.window->isVisible());
        fixture.project.COM_BINFILE.open();
        CloseWindow();
    }

    void theTabKeyVisitsTheEditsInOrder() {
        Open("tabs", ExamplePlan());
        Edit("edBinHigh")->setFocus();
        // Eight Tabs from edBinHigh visit every edit in kSpecEdits order and then wrap around to
        // edBinHigh.
        QStringList visited{QApplication::focusWidget()->objectName()};
        for (int i = 0; i < kSpecEdits.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited.append(QApplication::focusWidget()->objectName());
        }
        QCOMPARE(visited, kSpecEdits + QStringList{"edBinHigh"});
    }

    void theResultsAreReadOnlyYetNamed() {
        Open("readonly", ExamplePlan());
        // Result edits and memos take no focus and cannot be edited, yet each has an accessible
        // name.
        for (const char* name : {"edSide", "edBatStock", "edBattenW"}) {
            QCOMPARE(Edit(name)->focusPolicy(), Qt::NoFocus);
            QVERIFY(Edit(name)->isReadOnly());
        }
        for (const char* name :
             {"meQty", "meWidth", "meFront", "meBack", "meBase", "meDivider", "meBattenB"}) {
            QCOMPARE(Find<QTextEdit>(name)->focusPolicy(), Qt::NoFocus);
            QVERIFY(Find<QTextEdit>(name)->isReadOnly());
        }
        auto name = [](QWidget* widget) {
            return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
        };
        QCOMPARE(name(Edit("edBinHigh")), QString("Bins: Height"));
        QCOMPARE(name(Edit("edBatThk")), QString("Battens: Thickness"));
        // The captions repeat from group to group; the names read to the user do not.
        QSet<QString> specNames;
        for (const QString& edit : kSpecEdits)
            specNames.insert(name(Edit(edit)));
        // Eight edits need eight distinct names; a smaller set means two of them read alike.
        QCOMPARE(specNames.size(), kSpecEdits.size());
        QCOMPARE(name(Find<QTextEdit>("meFront")), QString("Front"));
        QCOMPARE(name(Find<QTextEdit>("meWidth")), QString("Width:"));
    }

    // The window fits whichever face the system gives it: a narrow or a wide one.
    void theLabelsClearTheirEdits_data() {
        QTest::addColumn<QString>("family");
        for (const char* family : {"DejaVu Sans", "DejaVu Serif", "DejaVu Sans Mono"})
            QTest::newRow(family) << family;
    }

    void theLabelsClearTheirEdits() {
        QFETCH(QString, family);
        // The system font is kept and put back by the scope guard, which runs even when a failed
        // check returns from the case early.
        const QFont systemFont = QApplication::font();
        QApplication::setFont(QFont(family));
        auto restoreFont = qScopeGuard([&] { QApplication::setFont(systemFont); });
        Open("labels", ExamplePlan());
        const char* fieldLabels[] = {"lbDetBinHigh",  "lbDetBinDeep", "lbDetBinMat",
                                     "lbDetBinThick", "lbDetDivMat",  "lbDetDivThick",
                                     "lbDetBatMat",   "lbDetBatThick"};
        // Each label is the buddy of its edit and ends to the left of it.
        for (int i = 0; i < kSpecEdits.size(); ++i) {
            QRect label = Find<QLabel>(fieldLabels[i])->geometry();
            QCOMPARE(Find<QLabel>(fieldLabels[i])->buddy(), Edit(kSpecEdits[i]));
            QVERIFY2(label.right() < Edit(kSpecEdits[i])->x(), fieldLabels[i]);
        }
        // Pairs that share a row: the left item must end before the right one starts.
        const std::pair<const char*, const char*> rows[] = {
            {"lbDetBinDim", "lbDetBinHigh"}, {"lbDetBinCon", "lbDetBinMat"},
            {"lbDetDivCon", "lbDetDivMat"},  {"lbDetBatCon", "lbDetBatMat"},
            {"edBinHigh", "lbDetBinDeep"},   {"edBinMat", "lbDetBinThick"},
            {"edDivMat", "lbDetDivThick"},   {"edBatMat", "lbDetBatThick"}};
        for (const auto& [left, right] : rows)
            QVERIFY2(Find<QWidget>(left)->geometry().right() < Find<QWidget>(right)->x(), left);
        QVERIFY(Find<QLabel>("lbProj")->geometry().right() < Find<QLabel>("lbProject")->x());
    }

    // The longest name a project can be given ends in an ellipsis inside the window.
    void theLongestProjectNameKeepsInsideTheWindow() {
        // A name of kProjectNameLimit letters: the shown text is elided, while the tooltip and the
        // accessible name keep the whole name.
        const QString name(kProjectNameLimit, 'W');
        Open(FromQt(name), ExamplePlan());
        auto* label = Find<TElideLabel>("lbProject");
        QVERIFY(label->geometry().right() < Find<QWidget>("client")->width());
        QVERIFY(label->text().endsWith(QChar(0x2026)));
        QCOMPARE(label->toolTip(), name);
        QCOMPARE(label->accessibleName(), name);
    }

    void resizingStretchesTheListsDownwards() {
        Open("resize", ExamplePlan());
        QWidget* client = Find<QWidget>("client");
        // The design client is 645 x 565. Adding 100 pixels of height makes the client 665 high,
        // and the cut list panel and the last memo take the extra height, at 665 - 328 and 665 -
        // 435. Shrinking below the design size leaves the client at 645 x 565 and the front memo
        // at 130.
        QCOMPARE(client->size(), QSize(645, 565));
        fixture.window->resize(700, fixture.window->height() + 100);
        Settle();
        QCOMPARE(Find<QWidget>("pnCutList")->height(), 665 - 328);
        QCOMPARE(Find<QTextEdit>("meBattenB")->height(), 665 - 435);
        fixture.window->resize(300, 300);
        Settle();
        QCOMPARE(client->size(), QSize(645, 565));
        QCOMPARE(Find<QTextEdit>("meFront")->height(), 130);
    }

    void aMetricPlanTypedInMillimetres() {
        // The stored units are millimetres before Open, so the edits take plain numbers and add
        // the mm mark.
        SaveUnits(Units::Millimetres);
        Open("metric", MetricRows());
        QCOMPARE(Memo("meWidth"), QString("300\n450"));
        const QStringList typed{"150", "200", "plywood", "12", "hardboard", "6", "pine", "18"};
        for (int i = 0; i < kSpecEdits.size(); ++i)
            Enter(kSpecEdits[i], typed[i]);
        QCOMPARE(SpecFields(), (QStringList{"150 mm", "200 mm", "plywood", "12 mm", "hardboard",
                                            "6 mm", "pine", "18 mm"}));
        QCOMPARE(Record().COM_BINTHK.text(), std::string("12 mm"));
        Calculate();
        QCOMPARE(Dialogs().messages, QStringList());
        QCOMPARE(Caption("lbSide"), QString("Sides: \r\n12 mm plywood"));
        // Six sides of 150 x 188: 188 is 200 less the 12 mm thickness, as 7 1/2 was 8 less 1/2 in
        // inches.
        const QStringList metricLists{"6 @ 150 x 188",
                                      "1 @ 153 x 2440",
                                      "1 @ 125 x 1050",
                                      "2 @ 75 x 300\n1 @ 75 x 450",
                                      "2 @ 150 x 276\n1 @ 150 x 426",
                                      "2 @ 176 x 276\n1 @ 176 x 426",
                                      "2 @ 135 x 289\n1 @ 135 x 439",
                                      "2 @ 43 x 300\n1 @ 43 x 450"};
        QCOMPARE(Lists(), metricLists);
        std::string saved = FileRecord();

        // In inches every size is at its nearest 64th, and nothing is stored.
        ChooseUnits("miInches");
        // 150 mm is 5.9055 in, or 377.95 64ths, so it shows as 378/64 = 5 29/32; 12 mm is 30.24
        // 64ths, so 30/64 = 15/32. Showing in inches stores nothing, so the panel stays green.
        QCOMPARE(SpecFields(), (QStringList{"5 29/32", "7 7/8", "plywood", "15/32", "hardboard",
                                            "15/64", "pine", "45/64"}));
        QCOMPARE(Memo("meWidth"), QString("11 13/16\n17 23/32"));
        QCOMPARE(Edit("edSide")->text(), QString("6 @ 5 29/32 x 7 13/32"));
        QCOMPARE(WarnColour(), kBrightGreen);

        // Back in millimetres each size is as typed.
        ChooseUnits("miMillimetres");
        // Back in millimetres, the lists, both records and the file are exactly as before, and no
        // error is trapped.
        QCOMPARE(SpecFields()[3], QString("12 mm"));
        QCOMPARE(Lists(), metricLists);
        QCOMPARE(WarnColour(), kBrightGreen);
        QCOMPARE(RecordText(Record()), saved);
        QCOMPARE(FileRecord(), saved);
        QCOMPARE(trapped, QStringList());
    }

    // A project made in millimetres opened in inches: each size within 1/64 inch, the
    // record as it was until a field is changed.
    // Millimetres with their mark are wider than tape text: each measurement shows whole, and
    // in inches the fields are back at their design rows, around their design places and as
    // wide as the longest tape text needs.
    void millimetresShowWholeInTheirFields() {
        SaveUnits(Units::Millimetres);
        Open("metric", MetricRows());
        // 1234.5 mm in every measurement edit gives each its widest text; each must fit the edit's
        // text area.
        const QStringList widest{"1234.5",    "1234.5", "plywood", "1234.5",
                                 "hardboard", "1234.5", "pine",    "1234.5"};
        for (int i = 0; i < kSpecEdits.size(); ++i)
            Enter(kSpecEdits[i], widest[i]);
        for (const QString& name : kSpecEdits) {
            QLineEdit* edit = Edit(name);
            // A line edit keeps two pixels free on each side of its text.
            int room = edit->contentsRect().width() - 4;
            QVERIFY2(edit->fontMetrics().horizontalAdvance(edit->text()) <= room,
                     qPrintable(name + " cuts " + edit->text()));
        }
        ChooseUnits("miInches");
        // In inches, edBinDeep and edBinThk return to their design top and height and cover at
        // least their design span.
        for (auto [name, place] : {std::pair{"edBinDeep", QRect(431, 40, 50, 23)},
                                   std::pair{"edBinThk", QRect(432, 90, 50, 23)}}) {
            QRect shown = Edit(name)->geometry();
            QCOMPARE(shown.top(), place.top());
            QCOMPARE(shown.height(), place.height());
            QVERIFY2(shown.left() <= place.left() && shown.right() >= place.right(), name);
        }
    }

    void aMetricProjectOpenedInInches() {
        Open("metricininches", MetricRows(),
             [](COM_BINREC& record) { StoreSpecs(record, kMetricSpecs); });
        // made is the record as written in millimetres; entering the shown inch thickness again
        // and calculating must leave both the record and the file as made.
        std::string made = RecordText(Record());
        const char* stored[] = {"150 mm", "200 mm", "12 mm", "6 mm", "18 mm"};
        const char* edits[] = {"edBinHigh", "edBinDeep", "edBinThk", "edDivThk", "edBatThk"};
        for (size_t i = 0; i < std::size(edits); ++i) {
            Length shown = ReadLength(FromQt(Edit(edits[i])->text()), Units::Inches);
            Length exact = ReadLength(stored[i], Units::Millimetres);
            Length apart = shown > exact ? shown - exact : exact - shown;
            // apart * 2 <= 1/64 keeps each shown size within half a 64th of the exact one, which
            // is what the nearest 64th gives.
            QVERIFY2(apart * 2 <= Length::SixtyFourths(1), edits[i]); // the nearest 64th
        }
        Enter("edBinThk", Edit("edBinThk")->text());
        Calculate();
        QCOMPARE(RecordText(Record()), made);
        QCOMPARE(FileRecord(), made);
        ChooseUnits("miMillimetres");
        QCOMPARE(SpecFields(), (QStringList{"150 mm", "200 mm", "plywood", "12 mm", "hardboard",
                                            "6 mm", "pine", "18 mm"}));
        QCOMPARE(Memo("meWidth"), QString("300\n450"));
    }

    // An inch project shown in millimetres is unchanged on disk until a field is changed;
    // saved in inches it is byte for byte as it was.
    void anInchProjectShownInMillimetres() {
        Open("inchesinmm", ExamplePlan(),
             [](COM_BINREC& record) { StoreSpecs(record, kExampleSpecs); });
        std::string made = RecordText(Record());
        Calculate();
        QCOMPARE(FileRecord(), made);
        QStringList inchLists = Lists();

        ChooseUnits("miMillimetres");
        // 6 in is 152.4 mm; 1/4 in is 6.35 mm, shown as 6.4; 3/4 in is 19.05 mm, shown as 19.1.
        QCOMPARE(SpecFields(), (QStringList{"152.4 mm", "203.2 mm", "Pine", "12.7 mm", "Hardboard",
                                            "6.4 mm", "Poplar", "19.1 mm"}));
        QCOMPARE(Memo("meWidth"), QString("101.6\n114.3\n152.4"));
        QCOMPARE(Edit("edSide")->text(), QString("12 @ 152.4 x 190.5"));
        // Entering each shown text again is no change, even where the mm text is rounded: the
        // panel stays green and the record stays as made.
        for (const QString& edit : kSpecEdits)
            Enter(edit, Edit(edit)->text());
        QCOMPARE(WarnColour(), kBrightGreen);
        QCOMPARE(RecordText(Record()), made);
        Calculate();
        QCOMPARE(FileRecord(), made);

        // 13 mm is a real change and is stored with the mm mark; in inches it shows 33/64, since
        // 13 mm is 32.76 64ths. Entering 1/2 again and calculating brings back the original bytes
        // and lists.
        Enter("edBinThk", "13");
        QCOMPARE(Record().COM_BINTHK.text(), std::string("13 mm"));
        QCOMPARE(WarnColour(), kRed);
        ChooseUnits("miInches");
        QCOMPARE(Edit("edBinThk")->text(), QString("33/64"));
        QCOMPARE(Edit("edBinHigh")->text(), QString("6"));
        Enter("edBinThk", "1/2");
        Calculate();
        QCOMPARE(FileRecord(), made);
        QCOMPARE(Lists(), inchLists);
    }

    void theLayoutWindowOpensTheCutList() {
        OpenNewProject(fixture.project, "fromlayout", BinRows{});
        fixture.project.COM_BINFILE.close();
        QPointer<Tfm_Layout> layout = new Tfm_Layout(fixture.project);
        layout->show();
        Settle();
        // One row of three widths is typed and applied with edBtn0 before the cut list is opened
        // from the layout window.
        layout->findChild<QLineEdit*>("edValues")->setText("6, 4 1/2, 4");
        QTest::mouseClick(layout->findChild<QPushButton*>("edBtn0"), Qt::LeftButton);
        QString tally;
        WhileModal(
            [&] {
                QTest::mouseClick(layout->findChild<QPushButton*>("btnCutList"), Qt::LeftButton);
            },
            [&](QWidget* modal) {
                // The modal becomes the fixture's window so that Memo and Calculate look up their
                // controls in it.
                fixture.window = modal;
                QCOMPARE(modal->objectName(), QString("fm_CutList"));
                // It shows the rows once it is active, which may come after it shows.
                QVERIFY(QTest::qWaitForWindowActive(modal));
                Settle();
                tally = Memo("meWidth");
                Calculate();
                modal->close();
            });
        // The QPointer turns null once the window is deleted, which may happen after close
        // returns.
        QTRY_VERIFY(fixture.window.isNull());
        QCOMPARE(tally, QString("4 1/2\n4\n6"));
        QVERIFY(layout->isVisible());
        layout->close();
        QTRY_VERIFY(layout.isNull());
        // The file's record is copied into a RecordBytes array and decoded: row 0's second width
        // is 4.5, and the thickness keeps the blank record's 0.5 text, since no edit was typed.
        COM_BINREC saved = DecodeRecord([&] {
            RecordBytes bytes{};
            std::string file = FileRecord();
            std::copy(file.begin(), file.end(), bytes.begin());
            return bytes;
        }());
        QCOMPARE(saved.COM_BINVALS[0][1], 4.5f);
        QCOMPARE(saved.COM_BINTHK.text(), std::string("0.5"));
    }
};

TRAYLOFT_GUI_TEST_MAIN(CutListWindowTest)
#include "test_cutlist_window.moc"
