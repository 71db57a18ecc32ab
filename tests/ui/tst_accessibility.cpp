// What a screen reader finds in the main window: a named frame, every painted button by its tooltip with a press that runs it, the canvas's cell, the palette's tile and the boxes by their captions.
#include "core/commandtable.h"
#include "core/sheetfiles.h"
#include "editor/mapeditor.h"
#include "model/map/mapdocument.h"
#include "ui/files/filepanel.h"
#include "ui/map/filltiledialog.h"
#include "ui/map/mapcanvas.h"
#include "ui/map/tilenames.h"
#include "ui/map/tilepalette.h"
#include "ui/stripbutton.h"
#include "windowfixture.h"

#include <QAccessible>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

QAccessibleInterface *accessible(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// Every interface below one, depth first.
void collect(QAccessibleInterface *parent, QList<QAccessibleInterface *> &out)
{
    for (int i = 0; i < parent->childCount(); ++i) {
        if (QAccessibleInterface *child = parent->child(i)) {
            out.append(child);
            collect(child, out);
        }
    }
}

// The painted buttons' stand-ins: the file panel's own push buttons may share a name.
QList<QAccessibleInterface *> buttonsNamed(QWidget *window, const QString &name)
{
    QList<QAccessibleInterface *> all;
    collect(accessible(window), all);
    QList<QAccessibleInterface *> found;
    for (QAccessibleInterface *i : all) {
        if (i->role() == QAccessible::PushButton && i->text(QAccessible::Name) == name
            && qobject_cast<StripButton *>(i->object()))
            found.append(i);
    }
    return found;
}

QString indexName(const QString &cell)
{
    QFile manual(QStringLiteral(SOMORA_PROGRAM_FOLDER) + u'/' + SheetFiles::manual());
    if (!manual.open(QIODevice::ReadOnly))
        return QString();
    return TileNames::read(manual.readAll()).value(cell);
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT
private slots:
    void mainWindowIsTheProgramsFrame()
    {
        WindowFixture f;
        QVERIFY(f.show());
        QAccessibleInterface *window = accessible(f.window.get());
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), QStringLiteral("♪ソモラ"));
    }

    void everyButtonIsNamedByItsTooltip()
    {
        WindowFixture f;
        QVERIFY(f.show());
        f.editor().command(Command::Open);
        f.editor().command(Command::Settings);
        int toolbar = 0;
        for (const CommandTable::Row &row : CommandTable::rows()) {
            const QString tooltip = row.tooltip.toString();
            const QList<QAccessibleInterface *> named = buttonsNamed(f.window.get(), tooltip);
            // The two panels' close buttons share their tooltip.
            QCOMPARE(named.size(), tooltip == QStringLiteral("閉じる") ? 2 : 1);
            QVERIFY(named.constFirst()->actionInterface());
            QVERIFY(named.constFirst()->actionInterface()->actionNames().contains(
                QAccessibleActionInterface::pressAction()));
            if (row.holder == HighlightHolder::Toolbar) {
                ++toolbar;
                QCOMPARE(named.constFirst()->parent()->object(), f.window.get());
            }
        }
        QCOMPARE(toolbar, 14);
    }

    void aPressRunsTheCommand_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("panel");
        QTest::newRow("settings") << QStringLiteral("設定") << int(Command::Settings);
        QTest::newRow("open") << QStringLiteral("開く") << int(Command::Open);
        QTest::newRow("save") << QStringLiteral("保存") << int(Command::Save);
    }
    void aPressRunsTheCommand()
    {
        QFETCH(QString, name);
        QFETCH(int, panel);
        WindowFixture f;
        QVERIFY(f.show());
        const QList<QAccessibleInterface *> named = buttonsNamed(f.window.get(), name);
        QCOMPARE(named.size(), 1);
        named.constFirst()->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(f.editor().sidePanelShown());
        QCOMPARE(f.editor().settingsShown(), panel == int(Command::Settings));
        if (panel != int(Command::Settings))
            QCOMPARE(f.editor().filePanelMode(), std::optional<Command>(Command(panel)));
    }

    void noPressWhileADialogHoldsTheWindow()
    {
        WindowFixture f;
        QVERIFY(f.show());
        QAccessibleInterface *settings = buttonsNamed(f.window.get(), QStringLiteral("設定")).constFirst();
        QDialog dialog(f.window.get());
        dialog.open();
        settings->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTest::qWait(300);
        QVERIFY(!f.editor().settingsShown());
        dialog.close();
        settings->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(f.editor().settingsShown());
    }

    void thePressOfNewAsksAsTheButtonDoes()
    {
        WindowFixture f;
        QVERIFY(f.show());
        const QList<QAccessibleInterface *> named = buttonsNamed(f.window.get(), QStringLiteral("新規"));
        QCOMPARE(named.size(), 1);
        QCOMPARE(named.constFirst()->text(QAccessible::Description),
                 QKeySequence(QKeySequence::New).toString(QKeySequence::NativeText));
        named.constFirst()->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(f.prompter.messages.size(), 1);
        QCOMPARE(f.prompter.messages.constFirst().text, QStringLiteral("現在の編集を破棄しますか？"));
    }

    void theCanvasSaysTheCursorCell()
    {
        WindowFixture f;
        QVERIFY(f.show());
        QAccessibleInterface *canvas = accessible(f.window->findChild<MapCanvas *>(QStringLiteral("canvas")));
        QCOMPARE(canvas->role(), QAccessible::Graphic);
        QCOMPARE(canvas->text(QAccessible::Name), QStringLiteral("地図"));
        QCOMPARE(canvas->text(QAccessible::Value), QStringLiteral("1 列 1 行"));
        f.editor().keyDown(39, 0);
        f.editor().keyDown(39, 0);
        f.editor().keyDown(40, 0);
        QCOMPARE(canvas->text(QAccessible::Value), QStringLiteral("3 列 2 行"));
        // Read as a text where values are only numbers.
        QVERIFY(canvas->textInterface());
        QCOMPARE(canvas->textInterface()->text(0, -1), QStringLiteral("3 列 2 行"));
        QCOMPARE(canvas->textInterface()->characterCount(), 7);
        f.editor().moveCursorToPoint(QPoint(5 * 32, 0));
        QCOMPARE(canvas->text(QAccessible::Value), QStringLiteral("6 列 1 行"));
    }

    void thePaletteNamesTheMarkedTile()
    {
        WindowFixture f;
        QVERIFY(f.show());
        QAccessibleInterface *palette = accessible(f.window->findChild<TilePalette *>(QStringLiteral("palette")));
        QCOMPARE(palette->role(), QAccessible::Graphic);
        QCOMPARE(palette->text(QAccessible::Name), QStringLiteral("タイル"));
        const QString first = indexName(QStringLiteral("0,0,0"));
        QVERIFY(!first.isEmpty());
        QCOMPARE(palette->text(QAccessible::Value), first);
        f.editor().keyDown(34, 0);
        const QString second = indexName(QStringLiteral("0,1,0"));
        QCOMPARE(palette->text(QAccessible::Value),
                 second.isEmpty() ? QStringLiteral("1 ページ目 2 列 1 段") : second);
    }

    void tileNamesComeFromTheIndex()
    {
        const QByteArray manual =
            "<tr><td data-cell=\"1,2,3\"><i class=\"p1\" style=\"x\"></i>駅 &amp; バス</td>"
            "<td data-cell=\"1,3,3\"><i class=\"p1\"></i></td></tr>";
        const QHash<QString, QString> names = TileNames::read(manual);
        QCOMPARE(names.value(QStringLiteral("1,2,3")), QStringLiteral("駅 & バス"));
        QVERIFY(!names.contains(QStringLiteral("1,3,3")));
        // Without the manual, the page and cell as the index counts them.
        const TileNames none(QStringLiteral("/nonexistent/map.htm"));
        QCOMPARE(none.name(1, QPoint(2, 3)), QStringLiteral("2 ページ目 3 列 4 段"));
    }

    void boxesAreNamedByTheirCaptions_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("name");
        QTest::newRow("columns") << "columnsBox" << "地図サイズ";
        QTest::newRow("rows") << "rowsBox" << "地図サイズ";
        QTest::newRow("vertical offset") << "verticalOffsetBox" << "上へ(-)下へ(+)";
        QTest::newRow("horizontal offset") << "horizontalOffsetBox" << "左へ(-)右へ(+)";
        QTest::newRow("file name") << "nameBox" << "ファイル名";
    }
    void boxesAreNamedByTheirCaptions()
    {
        QFETCH(QString, object);
        QFETCH(QString, name);
        WindowFixture f;
        QVERIFY(f.show());
        f.editor().command(Command::Settings);
        f.editor().command(Command::Save);
        auto *box = f.window->findChild<QLineEdit *>(object);
        QVERIFY(box);
        QCOMPARE(accessible(box)->role(), QAccessible::EditableText);
        QCOMPARE(accessible(box)->text(QAccessible::Name), name);
    }

    void theFrameSidesSayWhichSide()
    {
        ScriptedPrompter prompter;
        FillTileDialog dialog(prompter, QIcon());
        QCOMPARE(accessible(&dialog)->text(QAccessible::Name), QStringLiteral("塗り潰し"));
        QStringList sides;
        for (const char *name : {"topSide", "rightSide", "bottomSide", "leftSide"}) {
            auto *side = dialog.findChild<QPushButton *>(QString::fromLatin1(name));
            QVERIFY2(side, name);
            QCOMPARE(accessible(side)->text(QAccessible::Name), QStringLiteral("囲い線"));
            sides << accessible(side)->text(QAccessible::Description);
        }
        QCOMPARE(sides, (QStringList{"上の辺", "右の辺", "下の辺", "左の辺"}));
    }

    void listsAreTiedToTheirCaptions()
    {
        WindowFixture f;
        QVERIFY(f.show());
        f.editor().command(Command::Settings);
        f.editor().command(Command::Open);
        // A drop-down list is labelled by its caption.
        auto *fonts = f.window->findChild<QComboBox *>(QStringLiteral("fontList"));
        QVERIFY(fonts);
        QStringList labels;
        for (const auto &relation : accessible(fonts)->relations(QAccessible::Label))
            labels << relation.first->text(QAccessible::Name);
        QCOMPARE(labels, QStringList{QStringLiteral("フォント")});
        auto *files = f.window->findChild<QListWidget *>(QStringLiteral("fileList"));
        QVERIFY(files);
        QCOMPARE(accessible(files)->text(QAccessible::Name), f.editor().folders().mapsFolder() + u'/');
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
