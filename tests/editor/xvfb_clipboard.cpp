// The copied map as another program sees it on a real X display.
#include "editor/mapeditor.h"
#include "model/map/mapdocument.h"
#include "testimages.h"
#include "editorfixture.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>

class TestClipboard : public QObject
{
    Q_OBJECT
private slots:
    void anotherProgramPastesTheMap()
    {
        if (QStandardPaths::findExecutable("xclip").isEmpty())
            QSKIP("xclip is not installed");
        EditorFixture f;
        MapDocument &document = f.document();
        document.moveCursorToPoint({100, 40});
        {
            EditUnit unit = document.beginEdit(EditAction::StampTile);
            unit.stamp(TestImages::filled(QSize(32, 32), Colour::toBgr(qRgb(220, 20, 60))));
        }
        const QImage map = document.image();

        f.editor.command(Command::Copy);

        // The clipboard is served by this process's event loop, so the
        // reader must run while that loop keeps turning.
        QProcess xclip;
        xclip.start("xclip", {"-selection", "clipboard", "-t", "image/png", "-o"});
        QVERIFY(xclip.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(xclip.state() == QProcess::NotRunning, 15000);
        QCOMPARE(xclip.exitCode(), 0);
        const QImage pasted = QImage::fromData(xclip.readAllStandardOutput(), "PNG");
        QCOMPARE(pasted.size(), QSize(384, 320));
        // No grid, no cursor: exactly the map, the tile in the cell under (100, 40).
        QCOMPARE(pasted.convertToFormat(QImage::Format_RGB32), map);
        QVERIFY(TestImages::allPixels(pasted, QRect(96, 32, 32, 32), qRgb(220, 20, 60)));
        QCOMPARE(pasted.pixel(95, 40), qRgb(255, 255, 255));
    }
};

QTEST_MAIN(TestClipboard)
#include "xvfb_clipboard.moc"
