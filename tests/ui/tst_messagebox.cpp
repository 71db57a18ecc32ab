// The message boxes as shown: long paths wrapped inside a box of a usual width, sentences broken where a reader expects.
#include "core/uistyle.h"
#include "ui/dialogprompter.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QStyleFactory>
#include <QTest>
#include <QTextLayout>
#include <QTimer>

namespace {

// The lines the label shows, as the label lays its text out.
QStringList shownLines(const QLabel *label)
{
    QStringList lines;
    const QString text = label->text();
    // Paragraphs are laid out one at a time, so a line never runs across a newline in the label's
    // text.
    for (const QString &paragraph : text.split(u'\n')) {
        // Without word wrap a paragraph stays one line however wide, and a long path then fails
        // the width checks in shown().
        if (!label->wordWrap()) {
            lines << paragraph;
            continue;
        }
        QTextLayout layout(paragraph, label->font());
        QTextOption option;
        // Breaks at word boundaries where it can and anywhere otherwise, so a run with no break
        // point, such as the 300 letters of the long name, still splits inside the width.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // Each line gets the label's contents width, the same width shown() checks each line's
            // advance against.
            line.setLineWidth(label->contentsRect().width());
            // Start and length index into the paragraph, so the lines joined give the paragraph
            // back with nothing lost or doubled.
            lines << paragraph.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
    }
    return lines;
}

} // namespace

class TestMessageBox : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // As the program starts: its style and its interface font.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        // The boxes below break their lines by this font's widths, so the font must be in place
        // before any box is shown.
        UiStyle::installFontSubstitutions();
        QApplication::setFont(UiStyle::font(UiStyle::Gothic, 9));
    }

    void shown_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Prompter::Icon>("icon");
        // Each must stand on one line, unbroken.
        QTest::addColumn<QStringList>("whole");

        // Three hundred letters with no space or slash: no word boundary fits, so only breaking
        // anywhere keeps the path inside the label.
        const QString longName(300, u'n');
        QTest::newRow("a refused long name")
            << QStringLiteral("保存できませんでした。\n/home/user/地図_Data/") + longName
                   + QStringLiteral("\nファイル名が長すぎます")
            << Prompter::Icon::Warning
            << QStringList{QStringLiteral("保存できませんでした。"), QStringLiteral("ファイル名が長すぎます")};
        QTest::newRow("no printer")
            << QStringLiteral("プリンタが接続されていないか、プリンタドライバがインストールされていません")
            << Prompter::Icon::Critical
            << QStringList{QStringLiteral("プリンタが接続されていないか、"),
                           QStringLiteral("プリンタドライバがインストールされていません")};
        QTest::newRow("a short question") << QStringLiteral("よろしいですか？") << Prompter::Icon::None
                                          << QStringList{QStringLiteral("よろしいですか？")};
    }
    void shown()
    {
        QFETCH(QString, text);
        QFETCH(Prompter::Icon, icon);
        QFETCH(QStringList, whole);
        DialogPrompter prompter;
        QStringList lines;
        QSize size;
        int labelWidth = 0;
        QFont font;
        // message() does not return until its box closes, so the box is read from a zero-delay
        // timer that fires inside the box's event loop; done(0) then closes it.
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // With no modal message box nothing is recorded, and the size left invalid fails the
            // first check.
            if (!box)
                return;
            // The text label is found by the object name QMessageBox gives it.
            const auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
            size = box->size();
            lines = shownLines(label);
            labelWidth = label->contentsRect().width();
            font = label->font();
            box->done(0);
        });
        prompter.message({text, QStringLiteral("保存"), Prompter::Buttons::Ok, icon, 0});

        QVERIFY(size.isValid());
        // A box wider than 600 pixels fails, with its width printed: a long path must wrap rather
        // than stretch the box.
        QVERIFY2(size.width() <= 600, qPrintable(QString::number(size.width())));
        // Every character is shown, each line within the label.
        QCOMPARE(lines.join(QString()), text.split(u'\n').join(QString()));
        const QFontMetrics metrics(font);
        // Each line's advance in the label's own font must fit within the label's contents width.
        for (const QString &line : lines)
            QVERIFY2(metrics.horizontalAdvance(line) <= labelWidth, qPrintable(line));
        // Each listed phrase must sit inside a single shown line; if it were split across two
        // lines, no line would contain it.
        for (const QString &part : whole) {
            bool found = false;
            for (const QString &line : lines)
                found = found || line.contains(part);
            QVERIFY2(found, qPrintable(part + u'\n' + lines.join(u'\n')));
        }
    }
};

QTEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
