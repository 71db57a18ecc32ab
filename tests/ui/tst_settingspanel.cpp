// The settings panel alone on an editor: its controls, the size boxes driving the size rule, the font list and the print offsets.
#include "core/ids.h"
#include "darktheme.h"
#include "editorfixture.h"
#include "standinsheets.h"
#include "ui/settingspanel.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

struct Fixture
{
    StandInSheets sheets;
    EditorFixture f{sheets.folder()};
    MapDocument &document = f.document();
    const PrintSettings &offsets = f.editor.printSettings();
    SettingsPanel panel{f.editor};

    Fixture()
    {
        QStringList families = QFontDatabase::families();
        families << QStringLiteral("ＭＳ ゴシック") << QStringLiteral("ＭＳ Ｐゴシック")
                 << QStringLiteral("ＭＳ 明朝");
        panel.fillFontList(families);
        panel.show();
    }
    QSize canvas() const { return SizeRule::outerSize(document.cells()); }
    template<typename Control>
    Control *control(const char *name) const
    {
        return panel.findChild<Control *>(QLatin1String(name));
    }
};

bool hasDarkInk(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 96)
                return true;
    return false;
}

} // namespace

class TestSettingsPanel : public QObject
{
    Q_OBJECT
private slots:
    // The panel's surface is the program's light grey under any theme, so
    // its captions and the size label keep their dark text under a dark one.
    void captionsReadTheSameUnderADarkTheme()
    {
        const auto captions = [] {
            Fixture f;
            const QImage shot = f.panel.grab().toImage();
            QList<QImage> parts;
            for (const QRect &r : {QRect(33, 73, 60, 16), QRect(33, 129, 78, 16), QRect(153, 129, 46, 16),
                                   QRect(241, 129, 30, 16), QRect(113, 153, 150, 16),
                                   QRect(33, 217, 150, 16), QRect(97, 241, 86, 16),
                                   QRect(97, 273, 86, 16), QRect(114, 178, 121, 16)})
                parts.append(shot.copy(r));
            return parts;
        };
        const QList<QImage> light = captions();
        QList<QImage> dark;
        {
            DarkTheme theme;
            dark = captions();
        }
        for (qsizetype i = 0; i < light.size(); ++i) {
            QVERIFY2(hasDarkInk(light[i]), qPrintable(QString::number(i)));
            QVERIFY2(dark[i] == light[i], qPrintable(QString::number(i)));
        }
    }

    void settingsPanelControls()
    {
        Fixture f;
        SettingsPanel *settings = &f.panel;
        QCOMPARE(settings->size(), QSize(281, 353));
        // Panel positions count from inside its one-pixel frame.
        auto *fonts = f.control<QComboBox>("fontList");
        auto *columns = f.control<QLineEdit>("columnsBox");
        auto *rows = f.control<QLineEdit>("rowsBox");
        auto *vertical = f.control<QLineEdit>("verticalOffsetBox");
        auto *horizontal = f.control<QLineEdit>("horizontalOffsetBox");
        QCOMPARE(fonts->geometry(), QRect(97, 73, 153, 20));
        QVERIFY(!fonts->isEditable());
        QCOMPARE(columns->geometry(), QRect(113, 129, 33, 18));
        QCOMPARE(rows->geometry(), QRect(201, 129, 33, 18));
        QCOMPARE(f.control<QLabel>("sizeLabel")->geometry(), QRect(113, 177, 121, 16));
        QCOMPARE(vertical->geometry(), QRect(185, 241, 65, 18));
        QCOMPARE(horizontal->geometry(), QRect(185, 273, 65, 18));
        QCOMPARE(columns->maxLength(), 2);
        QCOMPARE(rows->maxLength(), 2);
        QCOMPARE(vertical->maxLength(), 5);
        QCOMPARE(vertical->text(), QStringLiteral("0"));
        QCOMPARE(horizontal->text(), QStringLiteral("0"));
        // Input methods type the half-width digits the number rules read.
        QCOMPARE(columns->inputMethodHints(), Qt::ImhDigitsOnly);
        QCOMPARE(rows->inputMethodHints(), Qt::ImhDigitsOnly);
        QCOMPARE(vertical->inputMethodHints(), Qt::ImhFormattedNumbersOnly);
        QCOMPARE(horizontal->inputMethodHints(), Qt::ImhFormattedNumbersOnly);
        QCOMPARE(settings->windowTitle(), QStringLiteral("　設定"));
    }

    void offsetBoxesAreWhatPrintingReads()
    {
        Fixture f;
        QCOMPARE(f.offsets.verticalOffsetText, QStringLiteral("0"));
        QCOMPARE(f.offsets.horizontalOffsetText, QStringLiteral("0"));
        auto *vertical = f.control<QLineEdit>("verticalOffsetBox");
        vertical->setFocus();
        vertical->selectAll();
        QTest::keyClicks(vertical, QStringLiteral("-2.5"));
        f.control<QLineEdit>("horizontalOffsetBox")->setText(QStringLiteral("7mm"));
        QCOMPARE(f.offsets.verticalOffsetText, QStringLiteral("-2.5"));
        QCOMPARE(f.offsets.horizontalOffsetText, QStringLiteral("7mm"));
    }

    void sizeBoxesDriveTheSizeRule()
    {
        Fixture f;
        MapDocument *document = &f.document;
        auto *columns = f.control<QLineEdit>("columnsBox");
        auto *rows = f.control<QLineEdit>("rowsBox");
        auto *size = f.control<QLabel>("sizeLabel");
        auto retype = [](QLineEdit *box, const QString &keys) {
            box->setFocus();
            box->selectAll();
            QTest::keyClick(box, Qt::Key_Backspace);
            QTest::keyClicks(box, keys);
        };

        document->moveCursorToPoint(QPoint(32, 0));
        retype(columns, QStringLiteral("2"));
        QCOMPARE(f.canvas(), QSize(386, 322));
        QCOMPARE(document->cursorPosition(), QPoint(32, 0));
        QTest::keyClicks(columns, QStringLiteral("0"));
        QCOMPARE(columns->text(), QStringLiteral("20"));
        QCOMPARE(f.canvas(), QSize(642, 322));
        QCOMPARE(size->text(), QStringLiteral(" ( 642 x 322 )"));
        QCOMPARE(document->cursorPosition(), QPoint(0, 0));

        retype(columns, QStringLiteral("3"));
        QCOMPARE(f.canvas(), QSize(98, 322));
        document->moveCursorToPoint(QPoint(0, 64));
        QTest::keyClicks(columns, QStringLiteral("3"));
        QCOMPARE(columns->text(), QStringLiteral("33"));
        QCOMPARE(f.canvas(), QSize(98, 322));
        QCOMPARE(document->cursorPosition(), QPoint(0, 64));

        retype(rows, QString());
        QCOMPARE(rows->text(), QString());
        QCOMPARE(f.canvas(), QSize(98, 322));
        QCOMPARE(document->cursorPosition(), QPoint(0, 64));

        // The same size once more still brings the cursor home.
        retype(columns, QStringLiteral("12"));
        QCOMPARE(f.canvas(), QSize(98, 322)); // the rows box is still empty
        QTest::keyClicks(rows, QStringLiteral("10"));
        QCOMPARE(f.canvas(), QSize(386, 322));
        document->moveCursorToPoint(QPoint(0, 96));
        retype(rows, QStringLiteral("10"));
        QCOMPARE(document->cursorPosition(), QPoint(0, 0));
        QCOMPARE(size->text(), QStringLiteral(" ( 386 x 322 )"));
    }

    void fontListAndTheTextFont()
    {
        Fixture f;
        const QString startFamily = f.f.editor.textFont().family();
        auto *fonts = f.control<QComboBox>("fontList");
        QVERIFY(fonts->count() > 3);
        for (int i = 1; i < fonts->count(); ++i)
            QVERIFY(fonts->itemText(i - 1).compare(fonts->itemText(i), Qt::CaseInsensitive) <= 0);
        QCOMPARE(fonts->currentText(), QStringLiteral("ＭＳ ゴシック"));
        // The first selection is the list's own; the text font waits for the user.
        QCOMPARE(f.f.editor.textFont().family(), startFamily);
        fonts->setCurrentIndex(fonts->findText(QStringLiteral("ＭＳ Ｐゴシック")));
        QCOMPARE(f.f.editor.textFont().family(), startFamily);

        fonts->setFocus();
        QTest::keyClick(fonts, Qt::Key_Home);
        QCOMPARE(fonts->currentIndex(), 0);
        QVERIFY(fonts->itemText(0) != startFamily);
        QCOMPARE(f.f.editor.textFont().family(), fonts->itemText(0));
    }

    // The font system qualifies a family offered by several foundries with
    // " [foundry]"; the list names each family once, plainly.
    void fontListOffersEachFamilyOnce()
    {
        Fixture f;
        auto *fonts = f.control<QComboBox>("fontList");
        QStringList offered;
        for (int i = 0; i < fonts->count(); ++i)
            offered.append(fonts->itemText(i));
        for (const QString &family : offered)
            QVERIFY2(!(family.endsWith(u']') && family.contains(QStringLiteral(" ["))),
                     qPrintable(family));
        QStringList once = offered;
        QCOMPARE(once.removeDuplicates(), 0);
        for (const char *named : {"ＭＳ ゴシック", "ＭＳ Ｐゴシック", "ＭＳ 明朝"})
            QVERIFY(offered.contains(QString::fromUtf8(named)));

        f.panel.fillFontList(
            {QStringLiteral("Nimbus Sans [URW ]"), QStringLiteral("C059 [urw]"),
             QStringLiteral("ＭＳ ゴシック"), QStringLiteral("C059 [UKWN]"),
             QStringLiteral("Nimbus Sans [urw]"), QStringLiteral("ＭＳ 明朝")});
        offered.clear();
        for (int i = 0; i < fonts->count(); ++i)
            offered.append(fonts->itemText(i));
        QCOMPARE(offered, (QStringList{QStringLiteral("C059"), QStringLiteral("Nimbus Sans"),
                                       QStringLiteral("ＭＳ ゴシック"), QStringLiteral("ＭＳ 明朝")}));
        QCOMPARE(fonts->currentText(), QStringLiteral("ＭＳ ゴシック"));
    }
};

QTEST_MAIN(TestSettingsPanel)
#include "tst_settingspanel.moc"
