// The print dialog: its controls, the printers it offers and remembers, the copies box, how it ends; the print that runs it and the job after it.
#include "core/uistyle.h"
#include "fakeprinters.h"
#include "expectedmessage.h"
#include "model/map/mapdocument.h"
#include "model/map/sizerule.h"
#include "ui/print/printdialog.h"
#include "model/print/printerfile.h"
#include "ui/print/printflow.h"
#include "scriptedprompter.h"
#include "printdialogcontrols.h"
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

const QString NoPrinter =
    QStringLiteral("プリンタが接続されていないか、プリンタドライバがインストールされていません");

// A dialog on a fake printer system and a printer file in a folder of its own.
struct Rig
{
    explicit Rig(QStringList printerNames = {"Alpha", "Bravo", "Charlie"},
                 QString current = "Bravo")
    {
        printers.printers = printerNames;
        printers.currentPrinter = current;
    }
    QTemporaryDir dir;
    FakePrinters printers;
    ScriptedPrompter prompter;
    PrinterFile file{PrinterFile::pathIn(dir.path(), "somora")};
    PrintDialog dialog{printers, prompter, file, QIcon()};

    // Runs `user` once the modal showing has begun; the dialog's answer.
    bool ask(std::function<void(PrintDialog &)> user)
    {
        QTimer::singleShot(0, &dialog, [this, user] {
            shownModal = dialog.isVisible() && dialog.isModal();
            user(dialog);
        });
        return dialog.ask();
    }
    bool shownModal = false;
};

// Printing a 12 x 10 map through the flow, its dialog over a window of the
// test's own, on a fake printer system.
struct FlowRig
{
    explicit FlowRig(QStringList printerNames = {"Alpha", "Bravo"}, QString current = "Bravo")
    {
        printers.printers = printerNames;
        printers.currentPrinter = current;
        EditUnit unit = document.beginEdit(EditAction::ResizeMap);
        unit.resize(QSize(12, 10));
    }
    QTemporaryDir dir;
    FakePrinters printers;
    ScriptedPrompter prompter;
    MapDocument document;
    PrintSettings offsets;
    QWidget owner;
    PrintFlow flow{printers, prompter, PrinterFile(PrinterFile::pathIn(dir.path(), "somora")),
                   QIcon(), &owner};

    // Made by the first print.
    PrintDialog *dialog() const { return owner.findChild<PrintDialog *>(); }

    // A print, with the user's part once the dialog is up.
    void print(std::function<void(PrintDialog &)> user)
    {
        userActed = false;
        QTimer::singleShot(0, &owner, [this, user] {
            PrintDialog *d = dialog();
            QVERIFY(d && d->isVisible());
            userActed = true;
            user(*d);
        });
        flow.print(document.image(), SizeRule::outerSize(document.cells()), offsets);
    }
    bool userActed = false;
};

void writeRaw(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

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
    void layout()
    {
        Rig rig;
        PrintDialog &d = rig.dialog;
        const PrintDialogControls c(d);
        QCOMPARE(d.windowTitle(), QStringLiteral("印刷"));
        QCOMPARE(d.size(), QSize(361, 214));
        QCOMPARE(d.minimumSize(), d.maximumSize());
        QVERIFY(!(d.windowFlags() & Qt::WindowMinMaxButtonsHint));

        QCOMPARE(c.printerList->geometry(), QRect(24, 48, 313, 27));
        QVERIFY(!c.printerList->isEditable());
        QCOMPARE(c.note->geometry(), QRect(24, 80, 230, 28));
        QCOMPARE(c.note->palette().color(QPalette::WindowText), QColor(0xFF, 0, 0));
        QCOMPARE(c.propertiesButton->geometry(), QRect(256, 80, 81, 25));
        QCOMPARE(c.propertiesButton->text(), QStringLiteral("プロパティ"));
        QCOMPARE(c.copiesBox->geometry(), QRect(120, 128, 41, 28));
        QCOMPARE(c.copiesBox->inputMethodHints(), Qt::ImhDigitsOnly);
        QCOMPARE(d.copiesText(), QStringLiteral("1"));
        QCOMPARE(c.upButton->geometry(), QRect(160, 128, 33, 14));
        QCOMPARE(c.downButton->geometry(), QRect(160, 142, 33, 14));
        QCOMPARE(c.upButton->text(), QStringLiteral("▲"));
        QCOMPARE(c.downButton->text(), QStringLiteral("▼"));
        QCOMPARE(c.startButton->geometry(), QRect(176, 168, 81, 33));
        QCOMPARE(c.startButton->text(), QStringLiteral("印刷開始"));
        QVERIFY(c.startButton->isDefault());
        QCOMPARE(c.cancelButton->geometry(), QRect(264, 168, 81, 33));
        QCOMPARE(c.cancelButton->text(), QStringLiteral("キャンセル"));

        QCOMPARE(c.printerList->font().pixelSize(), UiStyle::pixelSize(14.25));
        QCOMPARE(c.copiesBox->font().pixelSize(), UiStyle::pixelSize(14.25));
        QCOMPARE(c.upButton->font().pixelSize(), UiStyle::pixelSize(6));

        QStringList captions;
        for (QLabel *label : d.findChildren<QLabel *>())
            captions << label->text();
        QVERIFY(captions.contains(QStringLiteral("プリンタ名")));
        QVERIFY(captions.contains(QStringLiteral("印刷部数")));

        // The whole note shows: it wraps into the lines its box holds.
        const QLabel *note = c.note;
        const QFontMetrics metrics(note->font());
        const QRect needed = metrics.boundingRect(QRect(0, 0, note->width(), 1000), Qt::TextWordWrap,
                                                  note->text());
        QVERIFY2(needed.height() <= note->height(), qPrintable(QString::number(needed.height())));
    }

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
        QTest::newRow("a remembered printer no longer there")
            << abc << "Bravo" << QByteArray("Delta\r\n\r\n\r\n\r\n\r\n") << "Bravo";
        QTest::newRow("the name's case counts")
            << abc << "Alpha" << QByteArray("charlie\r\n\r\n\r\n\r\n\r\n") << "Alpha";
        QTest::newRow("a name with a comma is read up to it")
            << QStringList{"somora,pdf", "somora-pdf"} << "somora-pdf"
            << QByteArray("somora,pdf\r\n\r\n\r\n\r\n\r\n") << "somora-pdf";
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
        if (!file.isNull())
            writeRaw(rig.file.path(), file);

        QStringList shown;
        QString selection;
        QVERIFY(!rig.ask([&](PrintDialog &d) {
            const PrintDialogControls c(d);
            for (int i = 0; i < c.printerList->count(); ++i)
                shown << c.printerList->itemText(i);
            selection = c.printerList->currentText();
            c.cancelButton->click();
        }));
        QVERIFY(rig.shownModal);
        QCOMPARE(shown, installed);
        QCOMPARE(selection, selected);
        QVERIFY(rig.prompter.messages.isEmpty());
        // Loading chooses nothing: the file stays as it was.
        QCOMPARE(readRaw(rig.file.path()), file.isNull() ? QByteArray() : file);
    }

    void noPrinter()
    {
        Rig rig({}, QString());
        QStringList shown;
        QVERIFY(rig.ask([&](PrintDialog &d) {
            const PrintDialogControls c(d);
            shown << QString::number(c.printerList->count());
            c.startButton->click();
        }));
        QCOMPARE(shown, QStringList{"0"});
        QCOMPARE(rig.prompter.messages.size(), 1);
        QCOMPARE(rig.prompter.messages[0],
                 ExpectedMessage::told(NoPrinter, QStringLiteral("印刷"), Prompter::Icon::Critical));
        QVERIFY(rig.printers.madeCurrent.isEmpty());
    }

    // A choice from the list is remembered at once and made current when the
    // dialog ends, even by cancelling.
    void choosingAPrinter()
    {
        Rig rig;
        QVERIFY(!rig.ask([&](PrintDialog &d) {
            const PrintDialogControls c(d);
            c.printerList->setFocus();
            QTest::keyClick(c.printerList, Qt::Key_Down);
            QCOMPARE(c.printerList->currentText(), QStringLiteral("Charlie"));
            QCOMPARE(readRaw(rig.file.path()), QByteArray("Charlie\r\n\r\n\r\n\r\n\r\n"));
            c.cancelButton->click();
        }));
        QCOMPARE(rig.printers.current(), QStringLiteral("Charlie"));
        QCOMPARE(rig.printers.madeCurrent, QStringList{"Charlie"});

        // Remembered for the next run of the program.
        Rig next;
        writeRaw(next.file.path(), readRaw(rig.file.path()));
        QString selection;
        next.ask([&](PrintDialog &d) {
            const PrintDialogControls c(d);
            selection = c.printerList->currentText();
            c.cancelButton->click();
        });
        QCOMPARE(selection, QStringLiteral("Charlie"));
    }

    void properties()
    {
        Rig rig;
        rig.ask([&](PrintDialog &d) {
            const PrintDialogControls c(d);
            c.printerList->setCurrentIndex(0);
            c.propertiesButton->click();
            c.cancelButton->click();
        });
        QCOMPARE(rig.printers.propertiesShown, QStringList{"Alpha"});
    }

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
            const PrintDialogControls c(d);
            c.copiesBox->setFocus();
            if (how == "start")
                c.startButton->click();
            else if (how == "enter")
                QTest::keyClick(c.copiesBox, Qt::Key_Return);
            else if (how == "cancel")
                c.cancelButton->click();
            else if (how == "escape")
                QTest::keyClick(c.copiesBox, Qt::Key_Escape);
            else
                d.close();
        });
        QCOMPARE(answer, started);
        QVERIFY(!rig.dialog.isVisible());
    }

    void copiesBox()
    {
        Rig rig;
        rig.ask([&](PrintDialog &d) {
            const PrintDialogControls c(d);
            c.upButton->click();
            c.upButton->click();
            c.downButton->click();
            QCOMPARE(d.copiesText(), QStringLiteral("2"));
            QCOMPARE(d.focusWidget(), c.copiesBox);

            QTest::keyClick(c.copiesBox, Qt::Key_Down);
            QTest::keyClick(c.copiesBox, Qt::Key_Down);
            QCOMPARE(d.copiesText(), QStringLiteral("1"));

            // Typing stops at three characters; the arrows go beyond.
            c.copiesBox->clear();
            QTest::keyClicks(c.copiesBox, "9999");
            QCOMPARE(d.copiesText(), QStringLiteral("999"));
            QTest::keyClick(c.copiesBox, Qt::Key_Up);
            QCOMPARE(d.copiesText(), QStringLiteral("1000"));

            // A key first tidies the number, then acts.
            c.copiesBox->setText("2.5");
            QTest::keyClick(c.copiesBox, Qt::Key_End);
            QCOMPARE(d.copiesText(), QStringLiteral("2"));

            // Digits an input method typed full-width count as well.
            c.copiesBox->setText(QStringLiteral("３"));
            QTest::keyClick(c.copiesBox, Qt::Key_Up);
            QCOMPARE(d.copiesText(), QStringLiteral("4"));

            c.copiesBox->setText(QStringLiteral("２"));
            c.startButton->click();
        });
        QCOMPARE(rig.dialog.copiesText(), QStringLiteral("2"));
    }

    // The whole number shows, four digits included: with the box scrolled to
    // its start or to its end the same text is in sight. A number that fits
    // keeps the box's large font.
    void copiesBoxShowsEveryDigit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("largeFont");
        QTest::newRow("1") << "1" << true;
        QTest::newRow("888") << "888" << false;
        QTest::newRow("1000") << "1000" << false;
        QTest::newRow("8888") << "8888" << false;
    }
    void copiesBoxShowsEveryDigit()
    {
        QFETCH(QString, text);
        QFETCH(bool, largeFont);
        Rig rig;
        bool fits = false, large = false;
        rig.ask([&](PrintDialog &d) {
            const PrintDialogControls c(d);
            c.startButton->setFocus();
            c.copiesBox->setText(text);
            c.copiesBox->setCursorPosition(int(text.size()));
            const QImage end = c.copiesBox->grab().toImage();
            c.copiesBox->setCursorPosition(0);
            const QImage start = c.copiesBox->grab().toImage();
            fits = start == end;
            large = c.copiesBox->font().pixelSize() == UiStyle::pixelSize(14.25);
            c.cancelButton->click();
        });
        QVERIFY(fits);
        if (largeFont)
            QVERIFY(large);
    }

    // Loaded once: the list, the selection and the copies stay for the next
    // showing, and a printer installed meanwhile is not offered.
    void loadedOnce()
    {
        Rig rig;
        rig.ask([&](PrintDialog &d) {
            const PrintDialogControls c(d);
            c.printerList->setCurrentIndex(2);
            c.copiesBox->setText("3");
            c.startButton->click();
        });
        rig.printers.printers << "Delta";
        int count = 0;
        QString selection, copies;
        rig.ask([&](PrintDialog &d) {
            const PrintDialogControls c(d);
            count = c.printerList->count();
            selection = c.printerList->currentText();
            copies = d.copiesText();
            c.cancelButton->click();
        });
        QCOMPARE(count, 3);
        QCOMPARE(selection, QStringLiteral("Charlie"));
        QCOMPARE(copies, QStringLiteral("3"));
    }

    // A print: the dialog, made by the first print only, then the job with
    // the dialog's copies and the given offsets; the map is left as it was.
    void printing_data()
    {
        QTest::addColumn<bool>("start");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<int>("jobs");

        QTest::newRow("started") << true << QString() << 1;
        QTest::newRow("cancelled") << false << QString() << 0;
        QTest::newRow("refused") << true << QStringLiteral("プリンタ「Bravo」は停止しています。") << 1;
    }
    void printing()
    {
        QFETCH(bool, start);
        QFETCH(QString, failure);
        QFETCH(int, jobs);
        FlowRig rig;
        rig.printers.failure = failure;
        rig.offsets = {QStringLiteral("10"), QStringLiteral("20")};
        const QImage before = rig.document.image();
        QVERIFY(!rig.dialog());

        bool overOwner = false;
        rig.print([&](PrintDialog &d) {
            const PrintDialogControls c(d);
            overOwner = d.parentWidget() == &rig.owner && d.isModal();
            c.upButton->click();
            (start ? c.startButton : c.cancelButton)->click();
        });

        QVERIFY(rig.userActed);
        QVERIFY(overOwner);
        QCOMPARE(rig.printers.jobs.size(), jobs);
        if (jobs) {
            const FakePrinters::Job &job = rig.printers.jobs[0];
            QCOMPARE(job.printer, QStringLiteral("Bravo"));
            QCOMPARE(job.copies, 2);
            QCOMPARE(job.offsetMm, QPointF(20, 10));
            QCOMPARE(job.picture, QSize(384, 320));
            QCOMPARE(job.orientation, QPageLayout::Landscape);
        }
        QCOMPARE(rig.document.image(), before);
        QVERIFY(!QApplication::overrideCursor());
        // Printing took no snapshot: Undo after a size change keeps the new size.
        {
            EditUnit unit = rig.document.beginEdit(EditAction::ResizeMap);
            unit.resize(QSize(5, 4));
        }
        {
            EditUnit unit = rig.document.beginEdit(EditAction::Undo);
            unit.undo();
        }
        QCOMPARE(rig.document.image().size(), QSize(160, 128));
        if (failure.isEmpty()) {
            QVERIFY(rig.prompter.messages.isEmpty());
        } else {
            QCOMPARE(rig.prompter.messages.size(), 1);
            QCOMPARE(rig.prompter.messages[0],
                     ExpectedMessage::told(failure, QStringLiteral("印刷"), Prompter::Icon::Critical));
        }
    }

    // One dialog for the run: the second print shows the same one, with the
    // copies and the printer the first left, and reads the offsets afresh.
    void secondPrintKeepsTheDialog()
    {
        FlowRig rig;
        PrintDialog *first = nullptr;
        rig.print([&](PrintDialog &d) {
            const PrintDialogControls c(d);
            first = &d;
            c.printerList->setCurrentIndex(0);
            c.copiesBox->setText("3");
            c.startButton->click();
        });
        rig.offsets.verticalOffsetText = QStringLiteral("-4.5");
        rig.offsets.horizontalOffsetText = QStringLiteral("abc");
        PrintDialog *second = nullptr;
        QString copies;
        rig.print([&](PrintDialog &d) {
            const PrintDialogControls c(d);
            second = &d;
            copies = d.copiesText();
            c.startButton->click();
        });
        QCOMPARE(second, first);
        QCOMPARE(copies, QStringLiteral("3"));
        QCOMPARE(rig.owner.findChildren<PrintDialog *>().size(), 1);
        QCOMPARE(rig.printers.jobs.size(), 2);
        QCOMPARE(rig.printers.jobs[1].printer, QStringLiteral("Alpha"));
        QCOMPARE(rig.printers.jobs[1].copies, 3);
        QCOMPARE(rig.printers.jobs[1].offsetMm, QPointF(0, -4.5));
    }

    void printWithoutPrinter()
    {
        FlowRig rig({}, QString());
        rig.print([](PrintDialog &d) { PrintDialogControls(d).startButton->click(); });
        QCOMPARE(rig.prompter.messages.size(), 2);
        QCOMPARE(rig.prompter.messages[0],
                 ExpectedMessage::told(NoPrinter, QStringLiteral("印刷"), Prompter::Icon::Critical));
        QVERIFY(rig.prompter.messages[1].text.contains(QStringLiteral("印刷できません")));
        QCOMPARE(rig.prompter.messages[1].title, QStringLiteral("印刷"));
        QCOMPARE(rig.prompter.messages[1].icon, Prompter::Icon::Critical);
        QVERIFY(rig.printers.jobs.isEmpty());
    }
};

QTEST_MAIN(TestPrintDialog)
#include "tst_printdialog.moc"
