// The key table: what each key code with its shift state does, and the codes that do nothing.
#include "core/keytable.h"

#include <QTest>

using Action = KeyTable::Action;

class TestKeyTable : public QObject
{
    Q_OBJECT
private slots:
    void action_data()
    {
        QTest::addColumn<int>("keyCode");
        QTest::addColumn<int>("shiftState");
        QTest::addColumn<Action>("action");

        QTest::newRow("Enter") << 13 << 0 << Action::RepickTile;
        QTest::newRow("Ctrl+Enter") << 13 << 2 << Action::RepickTile;
        QTest::newRow("Space") << 32 << 0 << Action::NextTile;
        // Any modifier at all turns Space round.
        for (int shift = 1; shift <= 7; ++shift)
            QTest::addRow("Space, shift state %d", shift) << 32 << shift << Action::PreviousTile;
        QTest::newRow("Page Up") << 33 << 0 << Action::PreviousTile;
        QTest::newRow("Shift+Page Up") << 33 << 1 << Action::PreviousTile;
        QTest::newRow("Page Down") << 34 << 0 << Action::NextTile;
        QTest::newRow("Shift+Page Down") << 34 << 1 << Action::NextTile;
        QTest::newRow("Left") << 37 << 0 << Action::CursorLeft;
        QTest::newRow("Ctrl+Left") << 37 << 2 << Action::CursorLeft;
        QTest::newRow("Up") << 38 << 0 << Action::CursorUp;
        QTest::newRow("Right") << 39 << 0 << Action::CursorRight;
        QTest::newRow("Down") << 40 << 0 << Action::CursorDown;
        QTest::newRow("Shift+Down") << 40 << 1 << Action::CursorDown;
        QTest::newRow("Delete") << 46 << 0 << Action::ClearCell;
        QTest::newRow("Alt+Delete") << 46 << 4 << Action::ClearCell;
        QTest::newRow("Shift+F12") << 123 << 1 << Action::PasteFromCompanion;
        // Shift alone: every other shift state leaves F12 alone.
        for (int shift : {2, 3, 4, 5, 6, 7, -1, 257})
            QTest::addRow("F12, shift state %d", shift) << 123 << shift << Action::None;

        QTest::newRow("no key") << 0 << 0 << Action::None;
        QTest::newRow("A") << 65 << 0 << Action::None;
        QTest::newRow("Shift+A") << 65 << 1 << Action::None;
        QTest::newRow("F11") << 122 << 0 << Action::None;
        // What the program sends its image companion at close means nothing here.
        QTest::newRow("Shift+F11") << 122 << 1 << Action::None;
        QTest::newRow("F12") << 123 << 0 << Action::None;
        QTest::newRow("negative") << -1 << 0 << Action::None;
        QTest::newRow("beyond every key") << 999 << 0 << Action::None;
        QTest::newRow("one before Page Up") << 31 << 0 << Action::None;
        QTest::newRow("one after Down") << 41 << 0 << Action::None;
    }
    void action()
    {
        QFETCH(int, keyCode);
        QFETCH(int, shiftState);
        QFETCH(Action, action);
        QCOMPARE(KeyTable::action(keyCode, shiftState), action);
    }
};

QTEST_MAIN(TestKeyTable)
#include "tst_keytable.moc"
