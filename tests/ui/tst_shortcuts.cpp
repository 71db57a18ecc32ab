// The desktop's standard keys run their buttons' commands where the key table would act, and never in a text box or from a command text.
#include "core/sheetfiles.h"
#include "editor/mapeditor.h"
#include "model/map/mapdocument.h"
#include "ui/files/filepanel.h"
#include "ui/mainwindow.h"
#include "ui/shortcutkeys.h"
#include "windowfixture.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QWindow>

namespace {

struct Fixture : WindowFixture
{
    Fixture()
    {
        QVERIFY(show());
        QApplication::setActiveWindow(window.get());
    }

    MapDocument &document() const { return editor().document(); }

    // The key as the system delivers it: to the window, which passes it on
    // to the control with the focus.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QTest::keyClick(window->windowHandle(), key, modifiers);
    }

    // A stamp after another: the last edit, which Undo takes back.
    QImage stampTwice() const
    {
        editor().pickTile(QPoint(2, 1));
        document().moveCursor(CursorStep::Right);
        const QImage beforeLastStamp = document().image();
        editor().pickTile(QPoint(3, 2));
        return beforeLastStamp;
    }

    QLineEdit *nameBox() const
    {
        auto *panel = window->findChild<FilePanel *>(QStringLiteral("filePanel"));
        return panel ? panel->findChild<QLineEdit *>(QStringLiteral("nameBox")) : nullptr;
    }
};

} // namespace

class TestShortcuts : public QObject
{
    Q_OBJECT
private slots:
    void standardKeysNameTheirCommands_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("command");
        const int ctrl = Qt::ControlModifier;
        QTest::newRow("Ctrl+N") << int(Qt::Key_N) << ctrl << int(Command::New);
        QTest::newRow("Ctrl+O") << int(Qt::Key_O) << ctrl << int(Command::Open);
        QTest::newRow("Ctrl+S") << int(Qt::Key_S) << ctrl << int(Command::Save);
        QTest::newRow("Ctrl+C") << int(Qt::Key_C) << ctrl << int(Command::Copy);
        QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << ctrl << int(Command::Undo);
        QTest::newRow("Ctrl+P") << int(Qt::Key_P) << ctrl << int(Command::Print);
        QTest::newRow("F1") << int(Qt::Key_F1) << 0 << int(Command::Manual);
        QTest::newRow("Z alone") << int(Qt::Key_Z) << 0 << -1;
        QTest::newRow("Ctrl+F12") << int(Qt::Key_F12) << ctrl << -1;
    }
    void standardKeysNameTheirCommands()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, command);
        const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
        const std::optional<Command> found = ShortcutKeys::command(event);
        QCOMPARE(found ? int(*found) : -1, command);
        if (found)
            QVERIFY(!ShortcutKeys::text(*found).isEmpty());
    }

    void ctrlZUndoesTheLastStamp()
    {
        Fixture f;
        const QImage beforeLastStamp = f.stampTwice();
        QVERIFY(f.document().image() != beforeLastStamp);
        f.press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.document().image(), beforeLastStamp);
    }

    void keysRunTheButtonsCommands()
    {
        Fixture f;
        f.press(Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(f.prompter.messages.size(), 1);
        QCOMPARE(f.prompter.messages.constFirst().title, QStringLiteral("新規作成"));

        f.press(Qt::Key_F1);
        QCOMPARE(f.folders.launcher.opened,
                 QStringList{QStringLiteral(SOMORA_PROGRAM_FOLDER) + u'/' + SheetFiles::manual()});

        f.editor().pickTile(QPoint(2, 1));
        QApplication::clipboard()->clear();
        f.press(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
                 f.document().image().convertToFormat(QImage::Format_RGB32));

        f.press(Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(f.editor().filePanelMode(), std::optional<Command>(Command::Open));
    }

    void offWhileASidePanelShows()
    {
        Fixture f;
        const QImage beforeLastStamp = f.stampTwice();
        const QImage now = f.document().image();
        f.editor().command(Command::Settings);
        f.press(Qt::Key_Z, Qt::ControlModifier);
        f.press(Qt::Key_F1);
        QCOMPARE(f.document().image(), now);
        QVERIFY(f.folders.launcher.opened.isEmpty());
        f.editor().command(Command::CloseSettings);
        f.press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.document().image(), beforeLastStamp);
    }

    void ctrlCInTheNameBoxCopiesOnlyText()
    {
        Fixture f;
        f.editor().pickTile(QPoint(2, 1));
        f.editor().command(Command::Save);
        QLineEdit *box = f.nameBox();
        QVERIFY(box);
        box->setFocus();
        box->setText(QStringLiteral("駅前.bmp"));
        box->selectAll();
        QApplication::clipboard()->clear();
        // As a user types it: to the window, which hands it to the box.
        QTest::keyClick(f.window->windowHandle(), Qt::Key_C, Qt::ControlModifier);
        const QMimeData *copied = QApplication::clipboard()->mimeData();
        QVERIFY(copied);
        QCOMPARE(copied->text(), QStringLiteral("駅前.bmp"));
        QVERIFY(!copied->hasImage());
    }

    void textBoxesKeepTheirKeys()
    {
        QLineEdit line;
        QComboBox list;
        QVERIFY(ShortcutKeys::typingInto(&line));
        QVERIFY(!ShortcutKeys::typingInto(&list));
        list.setEditable(true);
        QVERIFY(ShortcutKeys::typingInto(&list));
        QVERIFY(!ShortcutKeys::typingInto(nullptr));
    }

    void commandTextsRunNoShortcut()
    {
        Fixture f;
        const QImage beforeLastStamp = f.stampTwice();
        const QImage now = f.document().image();
        // What a companion would send for Ctrl+Z and F1: key codes 90 and 112.
        f.editor().keyDown(90, 2);
        f.editor().keyDown(112, 0);
        QCOMPARE(f.document().image(), now);
        QVERIFY(f.folders.launcher.opened.isEmpty());
        QVERIFY(f.document().image() != beforeLastStamp);
    }

    void buttonsListTheirKeys()
    {
        Fixture f;
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(f.window.get());
        QVERIFY(window);
        QString undo;
        for (int i = 0; i < window->childCount(); ++i) {
            QAccessibleInterface *child = window->child(i);
            if (child->text(QAccessible::Name) == QStringLiteral("元に戻す"))
                undo = child->text(QAccessible::Description);
        }
        QCOMPARE(undo, QKeySequence(QKeySequence::Undo).toString(QKeySequence::NativeText));
    }
};

QTEST_MAIN(TestShortcuts)
#include "tst_shortcuts.moc"
