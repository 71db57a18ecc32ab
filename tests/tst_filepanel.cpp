// The file panel as the user drives it: modes, list, name box and buttons.
#include "app/mainwindow.h"
#include "app/settingspanel.h"
#include "app/sidepanel.h"
#include "files/filepanel.h"
#include "map/mapcanvas.h"
#include "map/mapdocument.h"
#include "testimages.h"
#include "windowfixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// Each test builds its own Fixture, which shows the main window. If show() fails, QVERIFY records
// the failure and only returns from the constructor, so the test body still runs.
struct Fixture : WindowFixture
{
    Fixture() { QVERIFY(show()); }
    FilePanel *panel() const { return window->filePanel(); }
    SidePanel *frame() const { return window->filePanelFrame(); }
    QString maps() const { return window->folders().mapsFolder(); }
    // Item texts are read in list order, so comparing against a QStringList checks both which
    // names appear and their order, e.g. "A.bmp" before "b map".
    QStringList listed() const
    {
        QStringList names;
        for (int i = 0; i < panel()->fileList()->count(); ++i)
            names.append(panel()->fileList()->item(i)->text());
        return names;
    }
    // Where a control lies on the panel as it is seen, frame included.
    QRect onFrame(const QWidget *control) const
    {
        // mapTo gives the control's top-left corner in frame coordinates, and the size is
        // unchanged. For a control at (24, 72) inside a panel inset by one pixel, this yields (25,
        // 73).
        return QRect(control->mapTo(frame(), QPoint(0, 0)), control->size());
    }
};

// Opening with WriteOnly creates the file, or empties an existing one, so every touched file has
// size 0. declinedOverwriteStillHides depends on that to tell an overwrite apart.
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
    // The expected rectangles are in frame coordinates, taken through onFrame, so they include the
    // one-pixel frame border that the panel sits inside.
    void controlsInPlace()
    {
        Fixture f;
        FilePanel *p = f.panel();
        // The controls fill the inner area, inside the one-pixel frame.
        QCOMPARE(p->parentWidget(), f.frame());
        // The panel is the frame's rect shrunk by one pixel on every side.
        QCOMPARE(p->geometry(), f.frame()->rect().adjusted(1, 1, -1, -1));
        QCOMPARE(f.onFrame(p->fileList()), QRect(25, 73, 193, 198));
        QCOMPARE(f.onFrame(p->deleteButton()), QRect(233, 73, 57, 33));
        QCOMPARE(p->deleteButton()->text(), QStringLiteral("削除"));
        QCOMPARE(f.onFrame(p->nameBox()), QRect(25, 297, 193, 18));
        QCOMPARE(f.onFrame(p->openSaveButton()), QRect(233, 289, 57, 33));
        QCOMPARE(p->folderLabel()->mapTo(f.frame(), QPoint(0, 0)), QPoint(25, 57));
        // The label shows the maps folder with a trailing slash.
        QCOMPARE(p->folderLabel()->text(), f.maps() + u'/');
        QVERIFY(f.maps().endsWith(QStringLiteral("/地図_Data")));
        // The close command's button sits at the frame's top-right, 48 by 48.
        QCOMPARE(f.frame()->buttons().button(Command::CloseFilePanel)->rect, QRect(256, 0, 48, 48));
        // Right after the window is shown, the panel is in Open mode.
        QCOMPARE(p->mode(), Command::Open);
        QCOMPARE(p->title(), QStringLiteral("　開く"));
        QCOMPARE(f.frame()->title(), p->title());
        QCOMPARE(p->openSaveButton()->text(), QStringLiteral("開く"));
    }

    void modes_data()
    {
        QTest::addColumn<Command>("button");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("caption");
        QTest::newRow("save") << Command::Save << QStringLiteral("　保存") << QStringLiteral("保存");
        QTest::newRow("open") << Command::Open << QStringLiteral("　開く") << QStringLiteral("開く");
    }
    void modes()
    {
        QFETCH(Command, button);
        QFETCH(QString, title);
        QFETCH(QString, caption);
        Fixture f;
        // The panel is first shown in the other mode and then closed, so the mode checked below
        // has really changed. For "open" the sequence is Save, close, Open.
        f->command(button == Command::Save ? Command::Open : Command::Save);
        f->command(Command::CloseFilePanel);
        f->command(button);
        QVERIFY(f.frame()->isVisible());
        QCOMPARE(f.panel()->mode(), button);
        QCOMPARE(f.panel()->title(), title);
        QCOMPARE(f.frame()->title(), title);
        // The title starts with U+3000, the ideographic space, before the caption word.
        QCOMPARE(title.at(0), QChar(0x3000));
        QCOMPARE(f.panel()->openSaveButton()->text(), caption);
        // Showing the panel in either mode puts focus in the name box.
        QCOMPARE(QApplication::focusWidget(), f.panel()->nameBox());
    }

    void listReadAfreshOnEachShowing()
    {
        Fixture f;
        // Only files are listed; the "folder.files" directory is left out.
        touch(f.maps() + "/b map");
        touch(f.maps() + "/A.bmp");
        QVERIFY(QDir().mkpath(f.maps() + "/folder.files"));
        f->command(Command::Open);
        QCOMPARE(f.listed(), (QStringList{"A.bmp", "b map"}));
        f->command(Command::CloseFilePanel);
        QVERIFY(!f.frame()->isVisible());
        // Closing the panel hands focus back to the canvas.
        QCOMPARE(QApplication::focusWidget(), f->canvas());
        // This file is added while the panel is hidden. It must appear at the next showing, even
        // though that showing is in Save mode.
        touch(f.maps() + "/c");
        f->command(Command::Save);
        QCOMPARE(f.listed(), (QStringList{"A.bmp", "b map", "c"}));
    }

    void clickFillsAndSelectsTheName()
    {
        Fixture f;
        touch(f.maps() + "/route one");
        f->command(Command::Open);
        f.panel()->nameBox()->setText("typed");
        // Focus is put on the list first, so that moving focus to the name box can only come from
        // the click.
        f.panel()->fileList()->setFocus();
        QListWidget *list = f.panel()->fileList();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(0)).center());
        QCOMPARE(f.panel()->nameBox()->text(), QStringLiteral("route one"));
        QCOMPARE(QApplication::focusWidget(), f.panel()->nameBox());
        // The click replaces the typed text with the item's name, moves focus to the name box and
        // selects the whole name.
        QCOMPARE(f.panel()->nameBox()->selectedText(), QStringLiteral("route one"));
    }

    void focusSelectsTheWholeName()
    {
        Fixture f;
        f->command(Command::Save);
        QLineEdit *box = f.panel()->nameBox();
        box->setText("my map");
        // Clearing the selection and moving focus away means that any selection seen later comes
        // from the box gaining focus.
        box->deselect();
        f.panel()->fileList()->setFocus();
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(3, 9));
        // QTRY_COMPARE polls, because the selection after a mouse click may be applied only once
        // later events are processed.
        QTRY_COMPARE(box->selectedText(), QStringLiteral("my map"));
        f.panel()->fileList()->setFocus();
        // Focus gained by Tab selects the whole name as well.
        box->setFocus(Qt::TabFocusReason);
        QCOMPARE(box->selectedText(), QStringLiteral("my map"));
    }

    void emptyNameDoesNothing()
    {
        Fixture f;
        f->command(Command::Open);
        // With an empty name, neither Return nor the button does anything: the panel stays up and
        // no message is shown.
        QTest::keyClick(f.panel()->nameBox(), Qt::Key_Return);
        QTest::mouseClick(f.panel()->openSaveButton(), Qt::LeftButton);
        QVERIFY(f.frame()->isVisible());
        QVERIFY(f.prompter.messages.isEmpty());
    }

    void enterOpensAndHides()
    {
        Fixture f;
        f->command(Command::Open);
        QTest::keyClicks(f.panel()->nameBox(), "missing");
        QTest::keyClick(f.panel()->nameBox(), Qt::Key_Return);
        // Opening a name that does not exist gives exactly one message, and the panel still hides
        // and returns focus to the canvas.
        QCOMPARE(f.prompter.messages.size(), 1);
        QCOMPARE(f.prompter.messages.first().text, QStringLiteral("ファイルがありません"));
        QVERIFY(!f.frame()->isVisible());
        QCOMPARE(QApplication::focusWidget(), f->canvas());
    }

    // The opened map reaches the document, the canvas and the size boxes.
    void openedMapShows()
    {
        Fixture f;
        // The 100 by 100 picture is saved as BMP under a name with no extension. Opening it gives
        // 100 / 32 = 3 whole cells each way, so the image is cut to 96 by 96. The canvas comes out
        // 98 by 98, two pixels larger than the image.
        QVERIFY(TestImages::pattern({100, 100}).save(f.maps() + "/small", "BMP"));
        f->command(Command::Open);
        f.panel()->nameBox()->setText("small");
        QTest::mouseClick(f.panel()->openSaveButton(), Qt::LeftButton);
        QVERIFY(f.prompter.messages.isEmpty());
        QVERIFY(!f.frame()->isVisible());
        QCOMPARE(f->document().cells(), QSize(3, 3));
        QCOMPARE(f->document().image(), TestImages::pattern({96, 96}));
        QCOMPARE(f->canvas()->size(), QSize(98, 98));
        QCOMPARE(f->settingsPanel()->columnsBox()->text(), QStringLiteral("3"));
        QCOMPARE(f->settingsPanel()->rowsBox()->text(), QStringLiteral("3"));
    }

    void saveCleansTheNameAndShowsItNextTime()
    {
        Fixture f;
        f->command(Command::Save);
        f.panel()->nameBox()->setText("map:1");
        // Key_Enter, the keypad key, works like Return.
        QTest::keyClick(f.panel()->nameBox(), Qt::Key_Enter);
        QVERIFY(!f.frame()->isVisible());
        QCOMPARE(QApplication::focusWidget(), f->canvas());
        // Saving turns "map:1" into its full-width form, puts that form back in the name box, and
        // uses it as the file name on disk.
        QCOMPARE(f.panel()->nameBox()->text(), QStringLiteral("ｍａｐ：１"));
        QVERIFY(QFile::exists(f.maps() + QStringLiteral("/ｍａｐ：１")));
        QCOMPARE(f.listed(), QStringList{QStringLiteral("ｍａｐ：１")});

        // Opened and then saved again: the name is offered, selected.
        f->command(Command::Open);
        // No name is typed here: the box still holds the name just saved, so Open loads that file
        // without any message.
        QTest::mouseClick(f.panel()->openSaveButton(), Qt::LeftButton);
        QVERIFY(f.prompter.messages.isEmpty());
        QVERIFY(!f.frame()->isVisible());
        QCOMPARE(QApplication::focusWidget(), f->canvas());
        f->command(Command::Save);
        // Showing Save again offers the opened name, already selected.
        QCOMPARE(f.panel()->nameBox()->selectedText(), QStringLiteral("ｍａｐ：１"));
    }

    void declinedOverwriteStillHides()
    {
        Fixture f;
        touch(f.maps() + "/old");
        f->command(Command::Save);
        f.panel()->nameBox()->setText("old");
        // ScriptedPrompter answers questions from this list. The single No declines the overwrite
        // question.
        f.prompter.answers = {Prompter::No};
        QTest::mouseClick(f.panel()->openSaveButton(), Qt::LeftButton);
        QCOMPARE(f.prompter.messages.size(), 1);
        QVERIFY(!f.frame()->isVisible());
        QCOMPARE(QApplication::focusWidget(), f->canvas());
        // The size is still 0, so the declined save wrote nothing, yet the panel hid as it does
        // after a save.
        QCOMPARE(QFileInfo(f.maps() + "/old").size(), 0);
    }

    void deleteKeepsThePanelOpen()
    {
        Fixture f;
        touch(f.maps() + "/gone");
        touch(f.maps() + "/stays");
        f->command(Command::Open);
        f.panel()->nameBox()->setText("gone");
        f.prompter.answers = {Prompter::Yes};
        // Deleting with a Yes answer removes the file from the list. The panel stays open and
        // keeps the name in the box.
        QTest::mouseClick(f.panel()->deleteButton(), Qt::LeftButton);
        QVERIFY(f.frame()->isVisible());
        QCOMPARE(f.panel()->nameBox()->text(), QStringLiteral("gone"));
        QCOMPARE(f.listed(), QStringList{"stays"});
    }
};

// QTEST_MAIN creates the QApplication and runs each private slot as a test. The moc include is
// needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestFilePanel)
#include "tst_filepanel.moc"
