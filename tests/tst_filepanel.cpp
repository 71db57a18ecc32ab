// The file panel as the user drives it: modes, list, name box and buttons.
#include "app/mainwindow.h"
#include "files/filepanel.h"
#include "map/mapcanvas.h"
#include "scriptedprompter.h"
#include "testfolders.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

struct Fixture
{
    TestFolders folders;
    ScriptedPrompter prompter;
    std::unique_ptr<MainWindow> window;

    Fixture()
    {
        window = folders.makeWindow(prompter);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    FilePanel *panel() const { return window->filePanel(); }
    QString maps() const { return window->folders().mapsFolder(); }
    QStringList listed() const
    {
        QStringList names;
        for (int i = 0; i < panel()->fileList()->count(); ++i)
            names.append(panel()->fileList()->item(i)->text());
        return names;
    }
};

void touch(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

} // namespace

class TestFilePanel : public QObject
{
    Q_OBJECT
private slots:
    void controlsInPlace()
    {
        Fixture f;
        FilePanel *p = f.panel();
        // Positions count from the inner area, inside the one-pixel frame.
        QCOMPARE(p->fileList()->geometry(), QRect(25, 73, 193, 198));
        QCOMPARE(p->deleteButton()->geometry(), QRect(233, 73, 57, 33));
        QCOMPARE(p->deleteButton()->text(), QStringLiteral("削除"));
        QCOMPARE(p->nameBox()->geometry(), QRect(25, 297, 193, 18));
        QCOMPARE(p->openSaveButton()->geometry(), QRect(233, 289, 57, 33));
        QCOMPARE(p->folderLabel()->pos(), QPoint(25, 57));
        QCOMPARE(p->folderLabel()->text(), f.maps() + u'/');
        QVERIFY(f.maps().endsWith(QStringLiteral("/地図_Data")));
        QCOMPARE(p->buttons().button(20)->rect, QRect(256, 0, 48, 48));
        QCOMPARE(p->title(), QStringLiteral("　開く"));
        QCOMPARE(p->openSaveButton()->text(), QStringLiteral("開く"));
    }

    void modes_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("caption");
        QTest::newRow("save") << 9 << QStringLiteral("　保存") << QStringLiteral("保存");
        QTest::newRow("open") << 10 << QStringLiteral("　開く") << QStringLiteral("開く");
    }
    void modes()
    {
        QFETCH(int, button);
        QFETCH(QString, title);
        QFETCH(QString, caption);
        Fixture f;
        f.window->command(button == 9 ? 10 : 9);
        f.window->command(20);
        f.window->command(button);
        QVERIFY(f.panel()->isVisible());
        QCOMPARE(f.panel()->title(), title);
        QCOMPARE(title.at(0), QChar(0x3000));
        QCOMPARE(f.panel()->openSaveButton()->text(), caption);
        QCOMPARE(QApplication::focusWidget(), f.panel()->nameBox());
    }

    void listReadAfreshOnEachShowing()
    {
        Fixture f;
        touch(f.maps() + "/b map");
        touch(f.maps() + "/A.bmp");
        QVERIFY(QDir().mkpath(f.maps() + "/folder.files"));
        f.window->command(10);
        QCOMPARE(f.listed(), (QStringList{"A.bmp", "b map"}));
        f.window->command(20);
        QVERIFY(!f.panel()->isVisible());
        QCOMPARE(QApplication::focusWidget(), f.window->canvas());
        touch(f.maps() + "/c");
        f.window->command(9);
        QCOMPARE(f.listed(), (QStringList{"A.bmp", "b map", "c"}));
    }

    void clickFillsAndSelectsTheName()
    {
        Fixture f;
        touch(f.maps() + "/route one");
        f.window->command(10);
        f.panel()->nameBox()->setText("typed");
        f.panel()->fileList()->setFocus();
        QListWidget *list = f.panel()->fileList();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(0)).center());
        QCOMPARE(f.panel()->nameBox()->text(), QStringLiteral("route one"));
        QCOMPARE(QApplication::focusWidget(), f.panel()->nameBox());
        QCOMPARE(f.panel()->nameBox()->selectedText(), QStringLiteral("route one"));
    }

    void focusSelectsTheWholeName()
    {
        Fixture f;
        f.window->command(9);
        QLineEdit *box = f.panel()->nameBox();
        box->setText("my map");
        box->deselect();
        f.panel()->fileList()->setFocus();
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(3, 9));
        QTRY_COMPARE(box->selectedText(), QStringLiteral("my map"));
        f.panel()->fileList()->setFocus();
        box->setFocus(Qt::TabFocusReason);
        QCOMPARE(box->selectedText(), QStringLiteral("my map"));
    }

    void emptyNameDoesNothing()
    {
        Fixture f;
        f.window->command(10);
        QTest::keyClick(f.panel()->nameBox(), Qt::Key_Return);
        QTest::mouseClick(f.panel()->openSaveButton(), Qt::LeftButton);
        QVERIFY(f.panel()->isVisible());
        QVERIFY(f.prompter.messages.isEmpty());
    }

    void enterOpensAndHides()
    {
        Fixture f;
        f.window->command(10);
        QTest::keyClicks(f.panel()->nameBox(), "missing");
        QTest::keyClick(f.panel()->nameBox(), Qt::Key_Return);
        QCOMPARE(f.prompter.messages.size(), 1);
        QCOMPARE(f.prompter.messages.first().text, QStringLiteral("ファイルがありません"));
        QVERIFY(!f.panel()->isVisible());
        QCOMPARE(QApplication::focusWidget(), f.window->canvas());
    }

    void saveCleansTheNameAndShowsItNextTime()
    {
        Fixture f;
        f.window->command(9);
        f.panel()->nameBox()->setText("map:1");
        QTest::keyClick(f.panel()->nameBox(), Qt::Key_Enter);
        QVERIFY(!f.panel()->isVisible());
        QCOMPARE(f.panel()->nameBox()->text(), QStringLiteral("ｍａｐ：１"));
        QVERIFY(QFile::exists(f.maps() + QStringLiteral("/ｍａｐ：１")));
        QCOMPARE(f.listed(), QStringList{QStringLiteral("ｍａｐ：１")});

        // Opened and then saved again: the name is offered, selected.
        f.window->command(10);
        QTest::mouseClick(f.panel()->openSaveButton(), Qt::LeftButton);
        QVERIFY(f.prompter.messages.isEmpty());
        f.window->command(9);
        QCOMPARE(f.panel()->nameBox()->selectedText(), QStringLiteral("ｍａｐ：１"));
    }

    void declinedOverwriteStillHides()
    {
        Fixture f;
        touch(f.maps() + "/old");
        f.window->command(9);
        f.panel()->nameBox()->setText("old");
        f.prompter.answers = {Prompter::No};
        QTest::mouseClick(f.panel()->openSaveButton(), Qt::LeftButton);
        QCOMPARE(f.prompter.messages.size(), 1);
        QVERIFY(!f.panel()->isVisible());
        QCOMPARE(QFileInfo(f.maps() + "/old").size(), 0);
    }

    void deleteKeepsThePanelOpen()
    {
        Fixture f;
        touch(f.maps() + "/gone");
        touch(f.maps() + "/stays");
        f.window->command(10);
        f.panel()->nameBox()->setText("gone");
        f.prompter.answers = {Prompter::Yes};
        QTest::mouseClick(f.panel()->deleteButton(), Qt::LeftButton);
        QVERIFY(f.panel()->isVisible());
        QCOMPARE(f.panel()->nameBox()->text(), QStringLiteral("gone"));
        QCOMPARE(f.listed(), QStringList{"stays"});
    }
};

QTEST_MAIN(TestFilePanel)
#include "tst_filepanel.moc"
