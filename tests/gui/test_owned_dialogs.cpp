// The boxes and dialogs that a window owns, when the window closes or is destroyed while one
// of them is open: from code, or as an accessibility action does it while the user reads
// the box. The real boxes are shown here, offscreen, in place of the test's answers.

#include "gui_test_support.h"
#include "tal_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QPrinter>
#include <QScopeGuard>
#include <QTest>

#include <functional>

namespace {

// The rows of the Cut List window's test project, with a refused bin material.
BinRows SomeBins() {
    BinRows rows{};
    rows[0] = {12, 12};
    return rows;
}

// What a box gave back, as text, so that every kind of box compares alike.
using OpenBox = std::function<QString(QWidget* window)>;

struct BoxCase {
    OpenBox open;
    QString dismissed; // the answer of a box whose window went away
};

} // namespace

Q_DECLARE_METATYPE(BoxCase)

class OwnedDialogsTest : public QObject {
    Q_OBJECT

    CutListFixture fixture;

    // The window's menu item.
    QAction* Item(const QString& name) { return FindControl<QAction>(fixture.window, name); }

    // Shows the real boxes while the returned guard lives.
    [[nodiscard]] static auto RealBoxes() {
        tal_dialogs::SetSeam(nullptr);
        return qScopeGuard([] { tal_dialogs::SetSeam(&Dialogs()); });
    }

private slots:
    void init() { Dialogs().clear(); }

    void cleanup() { fixture.Cleanup(); }

    void aWindowGoingAwayTakesItsOpenBoxAlong_data() {
        QTest::addColumn<bool>("destroyed");
        QTest::addColumn<BoxCase>("box");
        const std::pair<const char*, BoxCase> boxes[] = {
            {"message",
             {[](QWidget*) {
                  tal_dialogs::Message(tal_dialogs::Kind::Error, "Trayloft", "Read me");
                  return QString("shown");
              },
              "shown"}},
            {"question",
             {[](QWidget*) {
                  return QString::number(
                      tal_dialogs::Question("Trayloft", "Which?", {"One", "Two"}, 1));
              },
              "-1"}},
            {"confirmation",
             {[](QWidget*) { return QString(tal_dialogs::Confirm("Really?") ? "yes" : "no"); },
              "no"}},
            {"folder",
             {[](QWidget* window) { return tal_dialogs::SelectFolder(window, QDir::tempPath()); },
              ""}},
            {"file to write",
             {[](QWidget* window) {
                  return tal_dialogs::SaveFile(window, "Export", QDir::tempPath() + "/a.pdf",
                                               "PDF files (*.pdf)");
              },
              ""}},
            {"print preview",
             {[](QWidget* window) {
                  QPrinter printer;
                  tal_dialogs::PrintPreview(window, printer, [](QPrinter&) {});
                  return QString("shown");
              },
              "shown"}},
        };
        for (const auto& [name, box] : boxes) {
            QTest::addRow("%s, window closed", name) << false << box;
            QTest::addRow("%s, window destroyed", name) << true << box;
        }
    }

    // Closed, the window waits until the box has returned into the code that opened it;
    // destroyed, it takes the box with it. Neither deletes the box twice.
    void aWindowGoingAwayTakesItsOpenBoxAlong() {
        QFETCH(bool, destroyed);
        QFETCH(BoxCase, box);
        fixture.Open("Owned", SomeBins());
        auto real = RealBoxes();
        QPointer<QWidget> shown;
        QString answer;
        bool windowOnReturn = false;
        WhileModal(
            [&] {
                answer = box.open(fixture.window);
                windowOnReturn = !fixture.window.isNull();
            },
            [&](QWidget* modal) {
                shown = modal;
                if (destroyed)
                    delete fixture.window.data();
                else
                    Item("miExit")->trigger();
            });
        QVERIFY(shown.isNull());
        QCOMPARE(answer, box.dismissed);
        QCOMPARE(windowOnReturn, !destroyed);
        QTRY_VERIFY(fixture.window.isNull());
    }

    // The window's own box, its File > Exit chosen while the box is open: the code after the
    // box goes on in a window that is still there, and then the window goes.
    void exitWhileTheWindowsOwnBoxIsOpen() {
        fixture.Open("Owned", SomeBins(), [](COM_BINREC& record) {
            record.COM_BINHIGH.assign("7");
            record.COM_BINDEEP.assign("10");
            record.COM_BINMAT.assign("0");
        });
        auto real = RealBoxes();
        QString text;
        WhileModal([&] { Item("miExportPdf")->trigger(); },
                   [&](QWidget* modal) {
                       text = modal->findChild<QLabel*>("qt_msgbox_label")->text();
                       Item("miExit")->trigger();
                   });
        QCOMPARE(text, QString("Required field"));
        QTRY_VERIFY(fixture.window.isNull());
    }
};

TRAYLOFT_GUI_TEST_MAIN(OwnedDialogsTest)

#include "test_owned_dialogs.moc"
