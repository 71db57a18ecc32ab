// Every window the program shows, named on a real display exactly as the program titles it.
#include "editor/mapeditor.h"
#include "ui/dialogprompter.h"
#include "app/startup.h"
#include "model/files/mapfiles.h"
#include "ui/map/filltiledialog.h"
#include "link/commandreceiver.h"
#include "model/map/picturefile.h"
#include "model/map/toolactions.h"
#include "fakeprinters.h"
#include "ui/print/previewwindow.h"
#include "testfolders.h"
#include "tooloutput.h"
#include "windowfixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QWindow>
#include <functional>

namespace {

// _NET_WM_NAME, what window managers and task bars show.
QString windowName(WId id)
{
    return xdotool({QStringLiteral("getwindowname"), QString::number(id)});
}

// Every window, mapped or not, whose name holds the pattern anywhere, so a
// title with something added still counts.
QSet<WId> windowsNaming(const QString &pattern)
{
    QSet<WId> ids;
    const QString found = xdotool({QStringLiteral("search"), QStringLiteral("--name"), pattern});
    for (const QString &line : found.split(u'\n', Qt::SkipEmptyParts))
        ids.insert(line.toULongLong());
    return ids;
}

QString captionPattern()
{
    return QString(MapEditor::caption())
        .replace(u'[', QStringLiteral("\\["))
        .replace(u']', QStringLiteral("\\]"));
}

using Answer = std::function<void(QWidget *)>;

// The way a user ends each kind of dialog.
void reject(QWidget *dialog) { static_cast<QDialog *>(dialog)->reject(); }
void lastButton(QWidget *dialog)
{
    // The program's boxes list OK, No or Cancel last.
    static_cast<QMessageBox *>(dialog)->buttons().constLast()->click();
}
Answer typed(const QString &text)
{
    return [text](QWidget *dialog) {
        auto *input = static_cast<QInputDialog *>(dialog);
        input->setTextValue(text);
        input->accept();
    };
}
Answer chosenFile(const QString &path)
{
    // Typed into the name box and entered, as a user who knows the path does.
    return [path](QWidget *dialog) {
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QTest::keyClicks(name, path);
        QTest::keyClick(name, Qt::Key_Return);
    };
}
void colourButton(QWidget *dialog)
{
    dialog->findChild<QPushButton *>(QStringLiteral("backgroundColourButton"))->click();
}

struct Step
{
    QString title;
    Answer answer;
};

// What the display said while a dialog was open.
struct Seen
{
    WId id = 0;
    QString name;
    QSet<WId> captioned;
    QSet<WId> suffixed;
};

} // namespace

class TestTitles : public QObject
{
    Q_OBJECT

    TestFolders folders;
    DialogPrompter prompter;
    FakePrinters printers;
    QTranslator toolkitTexts;
    std::unique_ptr<MapEditor> editor;
    std::unique_ptr<MainWindow> window;
    QTimer watch;
    QList<Step> steps;
    QList<Seen> seen;
    QPointer<QWidget> lastAnswered;

    // The window's own handle knows the native window it has now; the
    // widget's may name one the toolkit has since made anew.
    WId mainId() const { return window->windowHandle()->winId(); }

    // Reads each modal dialog once it is on screen, then answers it as the
    // script says; a dialog the script did not expect is cancelled.
    void lookAtDialog()
    {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog || dialog == lastAnswered || !dialog->isVisible() || !dialog->windowHandle()
            || !dialog->windowHandle()->isExposed())
            return;
        lastAnswered = dialog;
        Seen now;
        now.id = dialog->windowHandle()->winId();
        now.name = windowName(now.id);
        now.captioned = windowsNaming(captionPattern());
        now.suffixed = windowsNaming(QStringLiteral("—"));
        const Answer answer = seen.size() < steps.size() ? steps[seen.size()].answer : Answer(reject);
        seen.append(now);
        // Answered from the event loop: an answer may open the next dialog,
        // whose own loop must find this watch free to run.
        QTimer::singleShot(0, dialog, [dialog, answer] { answer(dialog); });
    }

    void expectDialogs(const std::function<void()> &open, const QList<Step> &script)
    {
        steps = script;
        seen.clear();
        lastAnswered = nullptr;
        open();
        QCOMPARE(seen.size(), steps.size());
        for (int i = 0; i < steps.size(); ++i) {
            const QString &title = steps[i].title;
            QCOMPARE(seen[i].name, title);
            QSet<WId> captioned{mainId()};
            // Only the road number box and the program's own notices are
            // titled with the caption on purpose.
            if (title == MapEditor::caption())
                captioned.insert(seen[i].id);
            QCOMPARE(seen[i].captioned, captioned);
            QVERIFY(seen[i].suffixed.isEmpty());
        }
    }

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("xdotool is needed to read the window names");
        QVERIFY(Startup::installToolkitTexts(toolkitTexts));
        PictureFile::setDecoderLimit();
        connect(&watch, &QTimer::timeout, this, &TestTitles::lookAtDialog);
        watch.start(20);
        WindowFixture::Parts parts = WindowFixture::build(folders, prompter, printers,
                                                          QStringLiteral(SOMORA_PROGRAM_FOLDER));
        editor = std::move(parts.editor);
        window = std::move(parts.window);
        prompter.setParentWidget(window.get());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // The real sheets lie in the build folder: the start-up has nothing to tell.
        QTest::qWait(100);
        QVERIFY(seen.isEmpty());
    }

    void cleanupTestCase()
    {
        watch.stop();
        window.reset();
        editor.reset();
    }

    void mainWindowAloneCarriesTheCaption()
    {
        QCOMPARE(windowName(mainId()), MapEditor::caption());
        // Helper windows the toolkit keeps unmapped included.
        QCOMPARE(windowsNaming(captionPattern()), QSet<WId>{mainId()});
        QVERIFY(windowsNaming(QStringLiteral("—")).isEmpty());
    }

    void tooltipIsNotNamedAfterTheProgram()
    {
        auto tip = [] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (w->inherits("QTipLabel") && w->isVisible() && w->windowHandle()
                    && w->windowHandle()->isExposed())
                    return w;
            }
            return static_cast<QWidget *>(nullptr);
        };
        // The real pointer over the New button, so the toolkit shows its tooltip as for a user.
        const QString id = QString::number(mainId());
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), id, QStringLiteral("20"),
                 QStringLiteral("36")});
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), id, QStringLiteral("24"),
                 QStringLiteral("40")});
        QTRY_VERIFY_WITH_TIMEOUT(tip(), 5000);
        const QString name = windowName(tip()->windowHandle()->winId());
        QVERIFY2(!name.contains(MapEditor::caption()), qPrintable(name));
        QCOMPARE(windowsNaming(captionPattern()), QSet<WId>{mainId()});
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), id, QStringLiteral("400"),
                 QStringLiteral("300")});
    }

    void dialogsCarryTheirOwnTitles_data()
    {
        QTest::addColumn<int>("scenario");
        for (int i = 0; i < scenarios().size(); ++i)
            QTest::newRow(scenarios()[i].name) << i;
    }
    void dialogsCarryTheirOwnTitles()
    {
        QFETCH(int, scenario);
        const Scenario &s = scenarios()[scenario];
#ifdef Q_OS_WIN
        if (s.systemDialog)
            QSKIP("the system's own open-file and colour dialogs lie outside the toolkit "
                  "and its windows, so this test cannot answer them");
#endif
        expectDialogs([this, &s] { s.open(*this); }, s.steps);
    }

private:
    struct Scenario
    {
        const char *name;
        std::function<void(TestTitles &)> open;
        QList<Step> steps;
        // Shows one of the system's own common dialogs where it has them.
        bool systemDialog = false;
    };

    void applyTool(ToolCell tool)
    {
        QImage cell(32, 32, QImage::Format_RGB32);
        cell.fill(Qt::white);
        editor->pickTool(QPoint(int(tool) % 6, int(tool) / 6));
    }

    static const QList<Scenario> &scenarios()
    {
        const QString caption = MapEditor::caption();
        static const QList<Scenario> table = {
            {"new map", [](TestTitles &t) { t.editor->command(Command::New); },
             {{QStringLiteral("新規作成"), lastButton}}},
            // No printer: the dialog says so before it opens.
            {"print", [](TestTitles &t) { t.editor->command(Command::Print); },
             {{QStringLiteral("印刷"), lastButton}, {QStringLiteral("印刷"), reject}}},
            {"preview", [](TestTitles &t) { t.editor->command(Command::Preview); },
             {{PreviewWindow::caption(), reject}}},
            {"decorated text", [](TestTitles &t) { t.applyTool(ToolCell::DecoratedText); },
             {{QStringLiteral("文字"), reject}}},
            {"road number", [](TestTitles &t) { t.applyTool(ToolCell::RoadNumber); },
             {{caption, reject}}},
            {"paint export", [](TestTitles &t) { t.editor->command(Command::PaintExport); },
             {{QStringLiteral("MSペイント起動"), typed(QStringLiteral("地図"))},
              {caption, lastButton}}},
            // The program leaves the file dialog's title to the toolkit, whose
            // Japanese texts say 開く. The toolbar strip is larger than a cell,
            // so the program then asks how to fit it.
            {"picture import", [](TestTitles &t) { t.applyTool(ToolCell::PictureFile); },
             {{QStringLiteral("開く"), chosenFile(QStringLiteral(SOMORA_PROGRAM_FOLDER "/toolbar.bmp"))},
              {QStringLiteral("画像読込"), lastButton}},
             true},
            {"fill tile", [](TestTitles &t) { t.applyTool(ToolCell::FillTile); },
             {{QStringLiteral("塗り潰し"), colourButton},
              {QStringLiteral("色を選択"), reject},
              {QStringLiteral("塗り潰し"), reject}},
             true},
            {"map files",
             [](TestTitles &t) {
                 QFile existing(t.editor->folders().mapsFolder() + QStringLiteral("/既存"));
                 QVERIFY(existing.open(QIODevice::WriteOnly));
                 existing.close();
                 t.editor->openMap(QStringLiteral("無い地図"));
                 t.editor->saveMap(QStringLiteral("既存"));
                 t.editor->deleteMap(QStringLiteral("既存"));
             },
             {{QStringLiteral("開く"), lastButton},
              {QStringLiteral("保存"), lastButton},
              {QStringLiteral("削除"), lastButton}}},
            {"manual not opened",
             [](TestTitles &t) {
                 t.folders.launcher.openFailure = QStringLiteral("開くプログラムがありません");
                 t.editor->command(Command::Manual);
                 t.folders.launcher.openFailure.clear();
             },
             {{QStringLiteral("説明書"), lastButton}}},
        };
        return table;
    }
};

QTEST_MAIN(TestTitles)
#include "xvfb_titles.moc"
