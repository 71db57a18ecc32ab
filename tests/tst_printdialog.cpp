// The print dialog: its controls, the printers it offers and remembers, the copies box, how it ends; the print that runs it and the job after it.
#include "app/mapeditor.h"
#include "app/settingspanel.h"
#include "core/commandtable.h"
#include "core/uistyle.h"
#include "map/mapdocument.h"
#include "map/sizerule.h"
#include "print/printdialog.h"
#include "print/printerfile.h"
#include "print/printflow.h"
#include "windowfixture.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// Text the dialog is expected to hand the prompter when no printer is installed; noPrinter and
// printWithoutPrinter compare message text against it character for character.
const QString NoPrinter =
    QStringLiteral("プリンタが接続されていないか、プリンタドライバがインストールされていません");

// A dialog on a fake printer system and a printer file in a folder of its own.
struct Rig
{
    // Every member, the dialog included, is built before this body runs, so the fake printer list
    // and current printer are filled in after the dialog exists. The dialog therefore reads them
    // no earlier than its first showing, which is also when the loading test's file, written later
    // still, gets read.
    explicit Rig(QStringList printerNames = {"Alpha", "Bravo", "Charlie"},
                 QString current = "Bravo")
    {
        printers.printers = printerNames;
        printers.currentPrinter = current;
    }
    // Declared before file so the folder exists when file's path is made from it; each Rig has its
    // own folder, so a remembered printer never carries over from one test to another.
    QTemporaryDir dir;
    FakePrinters printers;
    ScriptedPrompter prompter;
    PrinterFile file{PrinterFile::pathIn(dir.path(), "somora")};
    // Built from printers, prompter and file, which are declared above it and so are constructed
    // before it and destroyed after it.
    PrintDialog dialog{printers, prompter, file, QIcon()};

    // Runs `user` once the modal showing has begun; the dialog's answer.
    bool ask(std::function<void(PrintDialog &)> user)
    {
        // A zero-delay timer fires only once an event loop runs, here the loop dialog.ask()
        // starts, so user acts while the dialog is showing; with the dialog as context object the
        // call is dropped if the dialog is gone.
        QTimer::singleShot(0, &dialog, [this, user] {
            shownModal = dialog.isVisible() && dialog.isModal();
            user(dialog);
        });
        // Blocks until user ends the dialog; per ending, the answer is true for the start button
        // or Enter in the copies box, and false for cancel, Escape or the close box.
        return dialog.ask();
    }
    // Stays false if the timer never fired; loading checks it to prove ask showed the dialog
    // modally.
    bool shownModal = false;
};

// Printing a 12 x 10 map through the flow, its dialog over a window of the
// test's own, on a fake printer system.
struct FlowRig
{
    // 12 x 10 cells give the 384 x 320 picture the jobs are checked against. As in Rig, the
    // printer setup lands after flow is built; the flow makes no dialog before its first print.
    explicit FlowRig(QStringList printerNames = {"Alpha", "Bravo"}, QString current = "Bravo")
    {
        printers.printers = printerNames;
        printers.currentPrinter = current;
        document.resize(QSize(12, 10));
    }
    QTemporaryDir dir;
    FakePrinters printers;
    ScriptedPrompter prompter;
    MapDocument document;
    // Aggregate whose first text is the vertical offset and second the horizontal: {"10", "20"}
    // gives a job offset of QPointF(20, 10), and a text that is no number, such as "abc", gives 0.
    PrintSettings offsets;
    // Never shown; the flow's dialog becomes its child, which is how dialog() finds it and why
    // printing can check the parent.
    QWidget owner;
    // Declared after owner, so it is destroyed first, before owner deletes its child dialog.
    PrintFlow flow{printers, prompter, PrinterFile(PrinterFile::pathIn(dir.path(), "somora")),
                   QIcon(), &owner};

    // Made by the first print.
    PrintDialog *dialog() const { return owner.findChild<PrintDialog *>(); }

    // A print, with the user's part once the dialog is up.
    void print(std::function<void(PrintDialog &)> user)
    {
        // Reset on each call so a second print cannot pass on the first print's flag.
        userActed = false;
        // Fires inside the modal loop flow.print starts; a failing QVERIFY here leaves only the
        // lambda, so userActed stays false and the caller's check of it reports the failure.
        QTimer::singleShot(0, &owner, [this, user] {
            PrintDialog *d = dialog();
            QVERIFY(d && d->isVisible());
            userActed = true;
            user(*d);
        });
        // Returns once the dialog has ended and any job has gone to the fake printers.
        flow.print(document.image(), SizeRule::outerSize(document.cells()), offsets);
    }
    bool userActed = false;
};

// Writes the bytes exactly as given, line endings included; a failing QVERIFY returns only from
// this helper, though the test is still marked failed.
void writeRaw(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A missing or unreadable file reads as an empty array, which is what loading expects when no file
// was written.
QByteArray readRaw(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestPrintDialog : public QObject
{
    Q_OBJECT
private slots:
    // Rectangles are checked to the pixel; equal minimum and maximum sizes mean the dialog cannot
    // be resized.
    void layout()
    {
        Rig rig;
        PrintDialog &d = rig.dialog;
        QCOMPARE(d.windowTitle(), QStringLiteral("印刷"));
        QCOMPARE(d.size(), QSize(361, 214));
        QCOMPARE(d.minimumSize(), d.maximumSize());
        QVERIFY(!(d.windowFlags() & Qt::WindowMinMaxButtonsHint));

        QCOMPARE(d.printerList()->geometry(), QRect(24, 48, 313, 27));
        QVERIFY(!d.printerList()->isEditable());
        QCOMPARE(d.note()->geometry(), QRect(24, 80, 230, 28));
        QCOMPARE(d.note()->palette().color(QPalette::WindowText), QColor(0xFF, 0, 0));
        QCOMPARE(d.propertiesButton()->geometry(), QRect(256, 80, 81, 25));
        QCOMPARE(d.propertiesButton()->text(), QStringLiteral("プロパティ"));
        QCOMPARE(d.copiesBox()->geometry(), QRect(120, 128, 41, 28));
        QCOMPARE(d.copiesBox()->inputMethodHints(), Qt::ImhDigitsOnly);
        QCOMPARE(d.copiesText(), QStringLiteral("1"));
        QCOMPARE(d.upButton()->geometry(), QRect(160, 128, 33, 14));
        QCOMPARE(d.downButton()->geometry(), QRect(160, 142, 33, 14));
        QCOMPARE(d.upButton()->text(), QStringLiteral("▲"));
        QCOMPARE(d.downButton()->text(), QStringLiteral("▼"));
        QCOMPARE(d.startButton()->geometry(), QRect(176, 168, 81, 33));
        QCOMPARE(d.startButton()->text(), QStringLiteral("印刷開始"));
        // Being the default button is what lets Enter in the copies box end the dialog as a start
        // (see ending).
        QVERIFY(d.startButton()->isDefault());
        QCOMPARE(d.cancelButton()->geometry(), QRect(264, 168, 81, 33));
        QCOMPARE(d.cancelButton()->text(), QStringLiteral("キャンセル"));

        // Point sizes go through UiStyle::pixelSize, so the check holds whatever that conversion
        // gives.
        QCOMPARE(d.printerList()->font().pixelSize(), UiStyle::pixelSize(14.25));
        QCOMPARE(d.copiesBox()->font().pixelSize(), UiStyle::pixelSize(14.25));
        QCOMPARE(d.upButton()->font().pixelSize(), UiStyle::pixelSize(6));

        // The captions are looked for among every QLabel child, the note included, so their order
        // and place don't matter.
        QStringList captions;
        for (QLabel *label : d.findChildren<QLabel *>())
            captions << label->text();
        QVERIFY(captions.contains(QStringLiteral("プリンタ名")));
        QVERIFY(captions.contains(QStringLiteral("印刷部数")));

        // The whole note shows: it wraps into the lines its box holds.
        const QLabel *note = d.note();
        const QFontMetrics metrics(note->font());
        // Lays the note's text out wrapped at the note's width in a box tall enough not to clip
        // it; on failure the height needed is printed.
        const QRect needed = metrics.boundingRect(QRect(0, 0, note->width(), 1000), Qt::TextWordWrap,
                                                  note->text());
        QVERIFY2(needed.height() <= note->height(), qPrintable(QString::number(needed.height())));
    }

    // A null QByteArray means no printer file is written; any other value is written raw before
    // the dialog shows. The remembered name is the first line, here followed by CRLF and four
    // empty lines.
    void loading_data()
    {
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("selected");

        const QStringList abc{"Alpha", "Bravo", "Charlie"};
        QTest::newRow("the current printer") << abc << "Bravo" << QByteArray() << "Bravo";
        QTest::newRow("the remembered printer") << abc << "Bravo" << QByteArray("Charlie\r\n\r\n\r\n\r\n\r\n")
                                                << "Charlie";
        // A remembered printer that is not installed, or one that matches only if case is ignored,
        // falls back to the system's current printer.
        QTest::newRow("a remembered printer no longer there")
            << abc << "Bravo" << QByteArray("Delta\r\n\r\n\r\n\r\n\r\n") << "Bravo";
        QTest::newRow("the name's case counts")
            << abc << "Alpha" << QByteArray("charlie\r\n\r\n\r\n\r\n\r\n") << "Alpha";
        // The line reads as "somora", which matches neither installed printer, so the current one
        // is chosen even though "somora,pdf" is installed.
        QTest::newRow("a name with a comma is read up to it")
            << QStringList{"somora,pdf", "somora-pdf"} << "somora-pdf"
            << QByteArray("somora,pdf\r\n\r\n\r\n\r\n\r\n") << "somora-pdf";
        // The quotes are dropped and the comma after them ends the name, giving "Charlie".
        QTest::newRow("a quoted field") << abc << "Alpha" << QByteArray("\"Charlie\",x\r\n") << "Charlie";
        QTest::newRow("an empty file") << abc << "Charlie" << QByteArray("") << "Charlie";
    }
    void loading()
    {
        QFETCH(QStringList, installed);
        QFETCH(QString, current);
        QFETCH(QByteArray, file);
        QFETCH(QString, selected);
        Rig rig(installed, current);
        // Written after the dialog is built but before it is shown, which works only because
        // loading happens at the first showing.
        if (!file.isNull())
            writeRaw(rig.file.path(), file);

        QStringList shown;
        QString selection;
        // Cancelled, so ask answers false; the lambda copies what the list holds while the dialog
        // is up.
        QVERIFY(!rig.ask([&](PrintDialog &d) {
            for (int i = 0; i < d.printerList()->count(); ++i)
                shown << d.printerList()->itemText(i);
            selection = d.printerList()->currentText();
            d.cancelButton()->click();
        }));
        QVERIFY(rig.shownModal);
        // Same names in the same order as the printer system lists them.
        QCOMPARE(shown, installed);
        QCOMPARE(selection, selected);
        QVERIFY(rig.prompter.messages.isEmpty());
        // Loading chooses nothing: the file stays as it was.
        QCOMPARE(readRaw(rig.file.path()), file.isNull() ? QByteArray() : file);
    }

    // With no printer the list is empty, yet pressing start still ends the dialog with true;
    // exactly one critical message, the no-printer text under the dialog's title, and no printer
    // is made current.
    void noPrinter()
    {
        Rig rig({}, QString());
        QStringList shown;
        QVERIFY(rig.ask([&](PrintDialog &d) {
            shown << QString::number(d.printerList()->count());
            d.startButton()->click();
        }));
        QCOMPARE(shown, QStringList{"0"});
        QCOMPARE(rig.prompter.messages.size(), 1);
        QCOMPARE(rig.prompter.messages[0].text, NoPrinter);
        QCOMPARE(rig.prompter.messages[0].title, QStringLiteral("印刷"));
        QCOMPARE(rig.prompter.messages[0].icon, Prompter::Icon::Critical);
        QVERIFY(rig.printers.madeCurrent.isEmpty());
    }

    // A choice from the list is remembered at once and made current when the
    // dialog ends, even by cancelling.
    void choosingAPrinter()
    {
        Rig rig;
        QVERIFY(!rig.ask([&](PrintDialog &d) {
            d.printerList()->setFocus();
            // One step down from Bravo is Charlie; the file is rewritten before the dialog ends,
            // as the name, CRLF and four empty lines.
            QTest::keyClick(d.printerList(), Qt::Key_Down);
            QCOMPARE(d.printerList()->currentText(), QStringLiteral("Charlie"));
            QCOMPARE(readRaw(rig.file.path()), QByteArray("Charlie\r\n\r\n\r\n\r\n\r\n"));
            d.cancelButton()->click();
        }));
        QCOMPARE(rig.printers.current(), QStringLiteral("Charlie"));
        // Made current exactly once, when the dialog ends, even though it was cancelled.
        QCOMPARE(rig.printers.madeCurrent, QStringList{"Charlie"});

        // Remembered for the next run of the program.
        Rig next;
        // next has a folder of its own, so the bytes are copied into its printer file before it is
        // shown.
        writeRaw(next.file.path(), readRaw(rig.file.path()));
        QString selection;
        next.ask([&](PrintDialog &d) {
            selection = d.printerList()->currentText();
            d.cancelButton()->click();
        });
        QCOMPARE(selection, QStringLiteral("Charlie"));
    }

    // Properties acts on the printer selected at that moment, Alpha after setCurrentIndex(0), and
    // asks the printer system once.
    void properties()
    {
        Rig rig;
        rig.ask([&](PrintDialog &d) {
            d.printerList()->setCurrentIndex(0);
            d.propertiesButton()->click();
            d.cancelButton()->click();
        });
        QCOMPARE(rig.printers.propertiesShown, QStringList{"Alpha"});
    }

    // Two ways end with start and answer true; the other three answer false.
    void ending_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("started");

        QTest::newRow("start button") << "start" << true;
        QTest::newRow("Enter in the copies box") << "enter" << true;
        QTest::newRow("cancel button") << "cancel" << false;
        QTest::newRow("Escape") << "escape" << false;
        QTest::newRow("close box") << "close" << false;
    }
    void ending()
    {
        QFETCH(QString, how);
        QFETCH(bool, started);
        Rig rig;
        const bool answer = rig.ask([&](PrintDialog &d) {
            // Focus on the copies box so the key clicks reach it: Return there triggers the
            // default start button, Escape cancels.
            d.copiesBox()->setFocus();
            if (how == "start")
                d.startButton()->click();
            else if (how == "enter")
                QTest::keyClick(d.copiesBox(), Qt::Key_Return);
            else if (how == "cancel")
                d.cancelButton()->click();
            else if (how == "escape")
                QTest::keyClick(d.copiesBox(), Qt::Key_Escape);
            else
                d.close();
        });
        QCOMPARE(answer, started);
        // Whatever the way, the dialog is hidden once ask returns.
        QVERIFY(!rig.dialog.isVisible());
    }

    void copiesBox()
    {
        Rig rig;
        rig.ask([&](PrintDialog &d) {
            // From "1": up, up, down gives 2; after the arrow buttons are clicked, focus is on the
            // copies box.
            d.upButton()->click();
            d.upButton()->click();
            d.downButton()->click();
            QCOMPARE(d.copiesText(), QStringLiteral("2"));
            QCOMPARE(d.focusWidget(), d.copiesBox());

            // The Down key steps like the down button: from 2 the first press gives 1 and the
            // second leaves 1, so 1 is the lowest count.
            QTest::keyClick(d.copiesBox(), Qt::Key_Down);
            QTest::keyClick(d.copiesBox(), Qt::Key_Down);
            QCOMPARE(d.copiesText(), QStringLiteral("1"));

            // Typing stops at three characters; the arrows go beyond.
            d.copiesBox()->clear();
            QTest::keyClicks(d.copiesBox(), "9999");
            QCOMPARE(d.copiesText(), QStringLiteral("999"));
            // From "999" Up gives "1000", four characters, so the three-character limit holds for
            // typing only.
            QTest::keyClick(d.copiesBox(), Qt::Key_Up);
            QCOMPARE(d.copiesText(), QStringLiteral("1000"));

            // A key first tidies the number, then acts.
            d.setCopiesText("2.5");
            // "2.5" is tidied to "2" by the key before End moves the cursor.
            QTest::keyClick(d.copiesBox(), Qt::Key_End);
            QCOMPARE(d.copiesText(), QStringLiteral("2"));

            // Digits an input method typed full-width count as well.
            d.setCopiesText(QStringLiteral("３"));
            // Full-width 3 is read as 3, so Up leaves a plain "4".
            QTest::keyClick(d.copiesBox(), Qt::Key_Up);
            QCOMPARE(d.copiesText(), QStringLiteral("4"));

            d.setCopiesText(QStringLiteral("２"));
            // Starting tidies too: the full-width 2 reads as "2" after the dialog has ended.
            d.startButton()->click();
        });
        QCOMPARE(rig.dialog.copiesText(), QStringLiteral("2"));
    }

    // Loaded once: the list, the selection and the copies stay for the next
    // showing, and a printer installed meanwhile is not offered.
    void loadedOnce()
    {
        // Charlie at index 2 and 3 copies are started with; Delta is then added to the printer
        // system, yet the second showing still lists three.
        Rig rig;
        rig.ask([&](PrintDialog &d) {
            d.printerList()->setCurrentIndex(2);
            d.setCopiesText("3");
            d.startButton()->click();
        });
        rig.printers.printers << "Delta";
        int count = 0;
        QString selection, copies;
        rig.ask([&](PrintDialog &d) {
            count = d.printerList()->count();
            selection = d.printerList()->currentText();
            copies = d.copiesText();
            d.cancelButton()->click();
        });
        QCOMPARE(count, 3);
        QCOMPARE(selection, QStringLiteral("Charlie"));
        QCOMPARE(copies, QStringLiteral("3"));
    }

    // A print: the dialog, made by the first print only, then the job with
    // the dialog's copies and the given offsets; the map is left as it was.
    void printing_data()
    {
        // failure is the text the fake printer system reports for a job, empty when the job goes
        // through; jobs counts the jobs it records.
        QTest::addColumn<bool>("start");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<int>("jobs");

        QTest::newRow("started") << true << QString() << 1;
        QTest::newRow("cancelled") << false << QString() << 0;
        // A refused job still counts as one recorded job; its failure text comes back as one
        // critical message under the dialog's title.
        QTest::newRow("refused") << true << QStringLiteral("プリンタ「Bravo」は停止しています。") << 1;
    }
    void printing()
    {
        QFETCH(bool, start);
        QFETCH(QString, failure);
        QFETCH(int, jobs);
        FlowRig rig;
        rig.printers.failure = failure;
        // Vertical "10", horizontal "20": the job's offset is QPointF(20, 10), horizontal first.
        rig.offsets = {QStringLiteral("10"), QStringLiteral("20")};
        const QImage before = rig.document.image();
        // Shows the dialog is made by the print, not by the flow's constructor.
        QVERIFY(!rig.dialog());

        bool overOwner = false;
        rig.print([&](PrintDialog &d) {
            overOwner = d.parentWidget() == &rig.owner && d.isModal();
            // From the starting 1 copy to 2, checked as job.copies.
            d.upButton()->click();
            (start ? d.startButton() : d.cancelButton())->click();
        });

        QVERIFY(rig.userActed);
        QVERIFY(overOwner);
        QCOMPARE(rig.printers.jobs.size(), jobs);
        if (jobs) {
            const FakePrinters::Job &job = rig.printers.jobs[0];
            QCOMPARE(job.printer, QStringLiteral("Bravo"));
            QCOMPARE(job.copies, 2);
            QCOMPARE(job.offsetMm, QPointF(20, 10));
            // 384 x 320 is the 12 x 10 map at 32 pixels a cell, wider than tall, and the job goes
            // landscape.
            QCOMPARE(job.picture, QSize(384, 320));
            QCOMPARE(job.orientation, QPageLayout::Landscape);
        }
        // Whether started, cancelled or refused, the map is unchanged, no undo snapshot is taken
        // and no override cursor is left set.
        QCOMPARE(rig.document.image(), before);
        QVERIFY(!rig.document.undoSnapshot());
        QVERIFY(!QApplication::overrideCursor());
        if (failure.isEmpty()) {
            QVERIFY(rig.prompter.messages.isEmpty());
        } else {
            QCOMPARE(rig.prompter.messages.size(), 1);
            QCOMPARE(rig.prompter.messages[0].text, failure);
            QCOMPARE(rig.prompter.messages[0].title, QStringLiteral("印刷"));
            QCOMPARE(rig.prompter.messages[0].icon, Prompter::Icon::Critical);
        }
    }

    // One dialog for the run: the second print shows the same one, with the
    // copies and the printer the first left, and reads the offsets afresh.
    void secondPrintKeepsTheDialog()
    {
        FlowRig rig;
        PrintDialog *first = nullptr;
        rig.print([&](PrintDialog &d) {
            first = &d;
            d.printerList()->setCurrentIndex(0);
            d.setCopiesText("3");
            d.startButton()->click();
        });
        // Only the offsets change between prints: vertical "-4.5" is read as -4.5 and horizontal
        // "abc" as 0, giving QPointF(0, -4.5).
        rig.offsets.verticalOffsetText = QStringLiteral("-4.5");
        rig.offsets.horizontalOffsetText = QStringLiteral("abc");
        PrintDialog *second = nullptr;
        QString copies;
        rig.print([&](PrintDialog &d) {
            second = &d;
            copies = d.copiesText();
            d.startButton()->click();
        });
        QCOMPARE(second, first);
        QCOMPARE(copies, QStringLiteral("3"));
        // Still one PrintDialog child of owner after two prints.
        QCOMPARE(rig.owner.findChildren<PrintDialog *>().size(), 1);
        QCOMPARE(rig.printers.jobs.size(), 2);
        // Alpha, chosen in the first showing, and its 3 copies carry over to the second job.
        QCOMPARE(rig.printers.jobs[1].printer, QStringLiteral("Alpha"));
        QCOMPARE(rig.printers.jobs[1].copies, 3);
        QCOMPARE(rig.printers.jobs[1].offsetMm, QPointF(0, -4.5));
    }

    void printWithoutPrinter()
    {
        FlowRig rig({}, QString());
        rig.print([](PrintDialog &d) { d.startButton()->click(); });
        // Two critical messages: the dialog's no-printer text, then the flow's own, whose text
        // contains the checked phrase; no job is sent.
        QCOMPARE(rig.prompter.messages.size(), 2);
        QCOMPARE(rig.prompter.messages[0].text, NoPrinter);
        QVERIFY(rig.prompter.messages[1].text.contains(QStringLiteral("印刷できません")));
        QCOMPARE(rig.prompter.messages[1].title, QStringLiteral("印刷"));
        QCOMPARE(rig.prompter.messages[1].icon, Prompter::Icon::Critical);
        QVERIFY(rig.printers.jobs.isEmpty());
    }

    // The window's wiring: the toolbar's print button leads to the dialog
    // over the window, the job takes the map and the settings panel's
    // offsets, and the printer chosen is remembered in the shared folder
    // under the executable's name.
    void printButtonOfTheWindow()
    {
        WindowFixture w;
        // The fixture's fake printers are set before the window is shown.
        w.printers.printers = {"Alpha", "Bravo"};
        w.printers.currentPrinter = "Bravo";
        QVERIFY(w.show());
        SettingsPanel *settings = w->findChild<SettingsPanel *>();
        QVERIFY(settings);
        // The offsets go in through the settings panel's boxes and come out in the job as
        // QPointF(20, 10).
        settings->verticalOffsetBox()->setText("10");
        settings->horizontalOffsetBox()->setText("20");
        QVERIFY(!w->findChild<PrintDialog *>());

        bool shown = false;
        // Fires inside the dialog's modal loop, which the click below starts.
        QTimer::singleShot(0, w.window.get(), [&] {
            PrintDialog *d = w->findChild<PrintDialog *>();
            QVERIFY(d);
            shown = d->isVisible() && d->isModal() && d->parentWidget() == w.window.get();
            d->printerList()->setCurrentIndex(0);
            // setCurrentIndex does not emit activated, so it is emitted by hand; the dialog then
            // treats Alpha as chosen, which writes the printer file checked below.
            emit d->printerList()->activated(0);
            d->startButton()->click();
        });
        // The print button is 48 x 48 at the place the command table gives; the click lands on its
        // centre.
        const QRect button(CommandTable::row(Command::Print)->at, QSize(48, 48));
        QTest::mouseClick(w.window.get(), Qt::LeftButton, {}, button.center());

        QVERIFY(shown);
        QCOMPARE(w.printers.jobs.size(), 1);
        const FakePrinters::Job &job = w.printers.jobs[0];
        QCOMPARE(job.printer, QStringLiteral("Alpha"));
        QCOMPARE(job.offsetMm, QPointF(20, 10));
        QCOMPARE(job.picture, QSize(384, 320));
        QCOMPARE(job.orientation, QPageLayout::Landscape);
        QVERIFY(w.prompter.messages.isEmpty());
        // The printer file is looked for in the shared folder under the executable's base name.
        const QString printerFile = PrinterFile::pathIn(
            w->editor().folders().sharedFolder(),
            QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
        QCOMPARE(readRaw(printerFile), QByteArray("Alpha\r\n\r\n\r\n\r\n\r\n"));
    }
};

QTEST_MAIN(TestPrintDialog)
#include "tst_printdialog.moc"
