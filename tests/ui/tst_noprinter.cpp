// A system without printers: the print dialog says so, the start button tells why nothing prints, and the program goes on.
#include "expectedmessage.h"
#include "model/map/mapdocument.h"
#include "model/map/sizerule.h"
#include "model/print/printerfile.h"
#include "printdialogcontrols.h"
#include "scriptedprompter.h"
#include "testfolders.h"
#include "ui/print/printdialog.h"
#include "ui/print/printflow.h"
#include "ui/print/systemprinters.h"

#include <QTest>
#include <QTimer>

class TestNoPrinter : public QObject
{
    Q_OBJECT
private slots:
    void printWithoutPrinter()
    {
        TestFolders folders;
        ScriptedPrompter prompter;
        SystemPrinters printers;
        MapDocument document;
        {
            // The braces end the edit unit before the flow reads the document's image and cells.
            EditUnit unit = document.beginEdit(EditAction::ResizeMap);
            unit.resize(QSize(12, 10));
        }
        // The dialog is looked up among owner's children, so owner is shown and exposed before the
        // flow runs.
        QWidget owner;
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        PrintFlow flow(printers, prompter, PrinterFile(PrinterFile::pathIn(folders.base(), "somora")),
                       QIcon(), &owner);
        // The test only means something on a system where no printer is installed and none is
        // current.
        QVERIFY(printers.installed().isEmpty());
        QCOMPARE(printers.current(), QString());
        // Both prints send the same image, the outer size for the document's cells and default
        // settings.
        const auto print = [&] {
            flow.print(document.image(), SizeRule::outerSize(document.cells()), PrintSettings());
        };

        int offered = -1;
        // print() does not return while the dialog is open, so the dialog is driven from a
        // zero-delay timer that runs inside its event loop.
        QTimer::singleShot(0, &owner, [&] {
            PrintDialog *dialog = owner.findChild<PrintDialog *>();
            QVERIFY(dialog);
            const PrintDialogControls controls(*dialog);
            offered = controls.printerList->count();
            controls.startButton->click();
        });
        print();

        QCOMPARE(offered, 0);
        // Starting with no printer gives exactly two messages, both under the print caption; only
        // the beginning of the second text is fixed.
        QCOMPARE(prompter.messages.size(), 2);
        QCOMPARE(prompter.messages[0],
                 ExpectedMessage::told(
                     QStringLiteral("プリンタが接続されていないか、プリンタドライバがインストールされていません"),
                     QStringLiteral("印刷"), Prompter::Icon::Critical));
        QVERIFY(prompter.messages[1].text.startsWith(QStringLiteral("プリンタが見つからないため")));
        QCOMPARE(prompter.messages[1].title, QStringLiteral("印刷"));

        // The properties button has no printer to show.
        bool shownAgain = false;
        // A second print shows the dialog again; properties and then cancel must close it without
        // adding a message.
        QTimer::singleShot(0, &owner, [&] {
            PrintDialog *dialog = owner.findChild<PrintDialog *>();
            QVERIFY(dialog && dialog->isVisible());
            shownAgain = true;
            const PrintDialogControls controls(*dialog);
            controls.propertiesButton->click();
            controls.cancelButton->click();
        });
        print();
        QVERIFY(shownAgain);
        QCOMPARE(prompter.messages.size(), 2);
        // Owner is still on screen after both prints: the program goes on.
        QVERIFY(owner.isVisible());
    }
};

QTEST_MAIN(TestNoPrinter)
#include "tst_noprinter.moc"
