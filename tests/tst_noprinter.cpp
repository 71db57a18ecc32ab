// A system without printers: the print dialog says so, the start button tells why nothing prints, and the program goes on.
#include "print/printdialog.h"
#include "print/systemprinters.h"
#include "windowfixture.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// Runs the print command on a system with no installed printers, using the real SystemPrinters.
// The first run checks that the dialog offers no printers and that pressing start gives two
// messages: a critical one saying no printer is available and one under the print title explaining
// why nothing printed. The second run presses properties and then cancel, and checks that no
// message is added and that the window stays visible. Each button click is queued with a
// zero-delay timer so that it runs while command() is handling Print.
class TestNoPrinter : public QObject
{
    Q_OBJECT
private slots:
    void printWithoutPrinter()
    {
        TestFolders folders;
        ScriptedPrompter prompter;
        SystemPrinters printers;
        auto window = WindowFixture::makeWindow(folders, prompter, printers,
                                                QStringLiteral(SOMORA_PROGRAM_FOLDER));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Pending events are processed and the messages cleared so that only messages from
        // printing are counted.
        QCoreApplication::processEvents();
        prompter.messages.clear();
        QVERIFY(printers.installed().isEmpty());
        QCOMPARE(printers.current(), QString());

        int offered = -1;
        // A zero-delay timer runs only once events are processed, which must happen inside
        // command(), because offered is checked right after command() returns.
        QTimer::singleShot(0, window.get(), [&] {
            offered = window->printDialog()->printerList()->count();
            window->printDialog()->startButton()->click();
        });
        window->command(Command::Print);

        QCOMPARE(offered, 0);
        QCOMPARE(prompter.messages.size(), 2);
        QCOMPARE(prompter.messages[0].text,
                 QStringLiteral("プリンタが接続されていないか、プリンタドライバがインストールされていません"));
        QCOMPARE(prompter.messages[0].icon, Prompter::Icon::Critical);
        QVERIFY(prompter.messages[1].text.startsWith(QStringLiteral("プリンタが見つからないため")));
        QCOMPARE(prompter.messages[1].title, QStringLiteral("印刷"));

        // The properties button has no printer to show.
        QTimer::singleShot(0, window.get(), [&] {
            window->printDialog()->propertiesButton()->click();
            window->printDialog()->cancelButton()->click();
        });
        window->command(Command::Print);
        // Still two messages: properties with no printer and cancel add nothing.
        QCOMPARE(prompter.messages.size(), 2);
        QVERIFY(window->isVisible());
    }
};

QTEST_MAIN(TestNoPrinter)
#include "tst_noprinter.moc"
