// The window as a new user first sees it, the folders it settles on, and what closing it leaves behind.
#include "editor/mapeditor.h"
#include "ui/buttonstrip.h"
#include "ui/settingspanel.h"
#include "ui/sidepanel.h"
#include "app/programarguments.h"
#include "app/programfolder.h"
#include "app/startup.h"
#include "ui/versionbar.h"
#include "core/sheetfiles.h"
#include "core/uistyle.h"
#include "expectedmessage.h"
#include "ui/files/filepanel.h"
#include "ui/map/mapcanvas.h"
#include "model/map/mapdocument.h"
#include "model/map/tileselection.h"
#include "standinsheets.h"
#include "testimages.h"
#include "windowfixture.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void layoutAfterStartup()
    {
        WindowFixture f;
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        // Sheet problems would be told from the event loop.
        QCoreApplication::processEvents();

        QCOMPARE(f->windowTitle(), QStringLiteral("♪ソモラ[Tovaki♪ラピコ]"));
        QCOMPARE(f->size(), QSize(730, 516));
        QCOMPARE(VersionBar::text(MapEditor::MajorVersion, MapEditor::MinorVersion),
                 QStringLiteral("Ver. 22.00     "));
        const auto *toolbar = f->findChild<ButtonStrip *>(QStringLiteral("toolbar"));
        for (Command c : {Command::DecoratedTextCompanion, Command::IconCompanion,
                          Command::CompanionPrint, Command::PaintExport})
            QCOMPARE(toolbar->button(c)->rect.top(), 460);
        QCOMPARE(toolbar->button(Command::New)->rect, QRect(0, 16, 48, 48));
        QCOMPARE(toolbar->button(Command::Settings)->rect, QRect(680, 16, 48, 48));

        MapCanvas *canvas = f->findChild<MapCanvas *>(QStringLiteral("canvas"));
        QCOMPARE(canvas->size(), QSize(386, 322));
        QCOMPARE(canvas->pos(), QPoint(27, 23));
        QCOMPARE(f->findChild<QWidget *>(QStringLiteral("shadow"))->geometry(), QRect(31, 27, 386, 322));
        QVERIFY(!f->findChild<QScrollBar *>(QStringLiteral("verticalBar"))->isVisible());
        QVERIFY(!f->findChild<QScrollBar *>(QStringLiteral("horizontalBar"))->isVisible());
        QCOMPARE(f.editor().document().cells(), QSize(12, 10));
        QCOMPARE(f.editor().document().cursorPosition(), QPoint(0, 0));

        QVERIFY(!f.editor().callerBanner());
        QVERIFY(!f->findChild<SettingsPanel *>(QStringLiteral("settingsPanel"))->isVisible());
        QVERIFY(!f->findChild<SidePanel *>(QStringLiteral("filePanelFrame"))->isVisible());
        QCOMPARE(f->findChild<SettingsPanel *>(QStringLiteral("settingsPanel"))->geometry(), QRect(416, 64, 281, 353));
        f.editor().command(Command::Settings);
        const auto *settings = f->findChild<SettingsPanel *>(QStringLiteral("settingsPanel"));
        QCOMPARE(settings->findChild<QLabel *>(QStringLiteral("sizeLabel"))->text(), QStringLiteral(" ( 386 x 322 )"));
        QCOMPARE(settings->findChild<QLineEdit *>(QStringLiteral("columnsBox"))->text(), QStringLiteral("12"));
        QCOMPARE(settings->findChild<QLineEdit *>(QStringLiteral("rowsBox"))->text(), QStringLiteral("10"));
        f.editor().command(Command::CloseSettings);
        QCOMPARE(f->findChild<SidePanel *>(QStringLiteral("filePanelFrame"))->geometry(), QRect(0, 0, 305, 337));
        QCOMPARE(QApplication::focusWidget(), canvas);
        QVERIFY(f.prompter.messages.isEmpty());

        // The map itself is plain white: grid and cursor are overlays.
        const QImage image = f.editor().document().image();
        QCOMPARE(image.size(), QSize(384, 320));
        QVERIFY(TestImages::allPixels(image, image.rect(), qRgb(255, 255, 255)));
        // No snapshot yet: Undo after a size change keeps the new size.
        f.editor().resizeMap(QSize(5, 4));
        f.editor().command(Command::Undo);
        QCOMPARE(f.editor().document().image().size(), QSize(160, 128));
    }

    // The hidden panels' text boxes take longer to set up than everything the
    // window shows at start-up: they are built when first needed, and then
    // show the map as it is by that time.
    void hiddenPanelsBuiltWhenFirstNeeded()
    {
        WindowFixture f;
        QVERIFY(f.show());
        QVERIFY(f->findChild<SettingsPanel *>(QStringLiteral("settingsPanel"))->findChildren<QLineEdit *>().isEmpty());
        QVERIFY(f->findChild<SidePanel *>(QStringLiteral("filePanelFrame"))->findChildren<FilePanel *>().isEmpty());

        f.editor().resizeMap(QSize(5, 4));
        f.editor().command(Command::Settings);
        SettingsPanel *settings = f->findChild<SettingsPanel *>(QStringLiteral("settingsPanel"));
        QVERIFY(settings->isVisible());
        auto *columns = settings->findChild<QLineEdit *>(QStringLiteral("columnsBox"));
        auto *rows = settings->findChild<QLineEdit *>(QStringLiteral("rowsBox"));
        auto *vertical = settings->findChild<QLineEdit *>(QStringLiteral("verticalOffsetBox"));
        auto *fonts = settings->findChild<QComboBox *>(QStringLiteral("fontList"));
        for (QWidget *control : {static_cast<QWidget *>(columns), static_cast<QWidget *>(vertical),
                                 static_cast<QWidget *>(fonts)})
            QVERIFY(control->isVisible());
        QCOMPARE(columns->text(), QStringLiteral("5"));
        QCOMPARE(rows->text(), QStringLiteral("4"));
        QCOMPARE(settings->findChild<QLabel *>(QStringLiteral("sizeLabel"))->text(),
                 QStringLiteral(" ( 162 x 130 )"));
        QCOMPARE(fonts->currentText(), UiStyle::family(UiStyle::Gothic));
        QCOMPARE(vertical->text(), QStringLiteral("0"));

        // Typed into once built, the boxes size the map again.
        rows->setText(QStringLiteral("6"));
        QCOMPARE(f.editor().document().cells(), QSize(5, 6));

        f.editor().command(Command::CloseSettings);
        f.editor().command(Command::Open);
        QVERIFY(f->findChild<SidePanel *>(QStringLiteral("filePanelFrame"))->isVisible());
        const auto *files = f->findChild<FilePanel *>(QStringLiteral("filePanel"));
        QVERIFY(files->findChild<QLineEdit *>(QStringLiteral("nameBox"))->isVisible());
        QCOMPARE(files->findChild<QLabel *>(QStringLiteral("folderLabel"))->text(),
                 f.editor().folders().mapsFolder() + u'/');
    }

    void windowCentredWithItsFrame_data()
    {
        QTest::addColumn<bool>("shown");
        // Before it is shown no frame is known, and none is there without a
        // window manager: the client area is then the whole window.
        QTest::newRow("frame unknown") << false;
        // The offscreen platform gives shown windows a frame, as a window manager does.
        QTest::newRow("frame known") << true;
    }
    void windowCentredWithItsFrame()
    {
        QFETCH(bool, shown);
        WindowFixture f;
        if (shown)
            QVERIFY(f.show());
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        auto centred = [&] {
            const QRect frame = f->frameGeometry();
            return frame.topLeft() - available.topLeft()
                   == QPoint((available.width() - frame.width()) / 2,
                             (available.height() - frame.height()) / 2);
        };
        QTRY_VERIFY2(centred(), qPrintable(QStringLiteral("frame at %1,%2 size %3x%4")
                                               .arg(f->frameGeometry().x())
                                               .arg(f->frameGeometry().y())
                                               .arg(f->frameGeometry().width())
                                               .arg(f->frameGeometry().height())));
        QCOMPARE(f->frameGeometry().size() != f->size(), shown);
    }

    void missingOrBadPicturesToldInOneMessage_data()
    {
        QTest::addColumn<QStringList>("removed");
        QTest::addColumn<QStringList>("spoiled");
        QTest::addColumn<QString>("message");
        const QString toolbar = SheetFiles::toolbar();
        QTest::newRow("toolbar missing")
            << QStringList{toolbar} << QStringList{}
            << QStringLiteral("画像ファイルが見つかりません: toolbar.bmp");
        QTest::newRow("toolbar unreadable")
            << QStringList{} << QStringList{toolbar}
            << QStringLiteral("画像ファイルを読み込めません: toolbar.bmp");
        QTest::newRow("toolbar and a sheet missing")
            << QStringList{toolbar, SheetFiles::tilePage(1)} << QStringList{}
            << QStringLiteral("画像ファイルが見つかりません: amapiconA1.bmp, toolbar.bmp");
        QTest::newRow("sheet missing, toolbar unreadable")
            << QStringList{SheetFiles::toolSheet()} << QStringList{toolbar}
            << QStringLiteral("画像ファイルが見つかりません: amapiconB0.bmp\n"
                              "画像ファイルを読み込めません: toolbar.bmp");
    }
    void missingOrBadPicturesToldInOneMessage()
    {
        QFETCH(QStringList, removed);
        QFETCH(QStringList, spoiled);
        QFETCH(QString, message);
        StandInSheets sheets;
        for (const QString &file : removed)
            sheets.remove(file);
        for (const QString &file : spoiled)
            sheets.spoil(file);
        WindowFixture f(sheets.folder());
        ScriptedPrompter &prompter = f.prompter;
        QTRY_COMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.messages[0],
                 ExpectedMessage::told(message, QStringLiteral("画像ファイル"), Prompter::Icon::Warning));

        // Told once: going round the pages says nothing more.
        for (int press = 0; press < TileSelection::Pages; ++press)
            f->findChild<QPushButton *>(QStringLiteral("pageButton"))->click();
        QCoreApplication::processEvents();
        QCOMPARE(prompter.messages.size(), 1);
    }

    void standardDialogsSpeakJapanese()
    {
        {
            const Startup startup{QStringList()};
            const QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
            QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("キャンセル"));
            QCOMPARE(QInputDialog().cancelButtonText(), QStringLiteral("キャンセル"));
            QCOMPARE(QColorDialog().windowTitle(), QStringLiteral("色を選択"));
            QCOMPARE(QCoreApplication::translate("QFileDialog", "Open"), QStringLiteral("開く"));
            // Ended here, before its start-up message about the sheets missing
            // beside the test runs a real dialog.
        }
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Open"), QStringLiteral("Open"));
    }

    void startupResolvesAllFolders()
    {
        WindowFixture f;
        const Folders &folders = f.editor().folders();
        QCOMPARE(folders.programFolder(), QStringLiteral(SOMORA_PROGRAM_FOLDER));
        QCOMPARE(folders.desktopFolder(), f.folders.desktop);
        QCOMPARE(folders.mapsFolder(), f.folders.root + QStringLiteral("地図_Data"));
        QVERIFY(QFileInfo(folders.mapsFolder()).isDir());
        QCOMPARE(folders.sharedFolder(), f.folders.appData + u'/'
                                             + QFileInfo(QStringLiteral(SOMORA_PROGRAM_FOLDER)).fileName());
        QVERIFY(QFileInfo(folders.sharedFolder()).isDir());
    }

    // Beside the executable in the build tree and the Windows folder; under
    // share/ for one installed in bin/; else the executable's own folder,
    // where the start-up then says the sheets are missing.
    void programFolderFound_data()
    {
        QTest::addColumn<bool>("beside");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QString>("found");
        QTest::newRow("build tree") << true << false << "bin";
        QTest::newRow("both") << true << true << "bin";
        QTest::newRow("installed") << false << true << "share/somora";
        QTest::newRow("neither") << false << false << "bin";
    }
    void programFolderFound()
    {
        QFETCH(bool, beside);
        QFETCH(bool, installed);
        QFETCH(QString, found);
        QTemporaryDir root;
        const QString bin = root.filePath(QStringLiteral("bin"));
        const QString share =
            QDir::cleanPath(bin + u'/' + QLatin1String(ProgramFolder::InstalledFromExecutable));
        QCOMPARE(share, root.filePath(QStringLiteral("share/somora")));
        QVERIFY(QDir().mkpath(bin) && QDir().mkpath(share));
        if (beside)
            QVERIFY(TestImages::writeFile(bin + u'/' + SheetFiles::toolSheet(), "sheet"));
        if (installed)
            QVERIFY(TestImages::writeFile(share + u'/' + SheetFiles::toolSheet(), "sheet"));
        QCOMPARE(ProgramFolder::find(bin), root.filePath(found));
    }

    void bannerOnlyForTheImageCompanion_data()
    {
        QTest::addColumn<QString>("commandLine");
        QTest::addColumn<bool>("banner");
        QTest::newRow("keru") << "keru" << true;
        QTest::newRow("other") << "pitra" << false;
        QTest::newRow("empty") << "" << false;
    }
    void bannerOnlyForTheImageCompanion()
    {
        QFETCH(QString, commandLine);
        QFETCH(bool, banner);
        WindowFixture f(QStringLiteral(SOMORA_PROGRAM_FOLDER), commandLine);
        QCOMPARE(f.editor().callerBanner(), banner);
    }

    void onlyOpenWithOneFileOpensIt_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("file");
        QTest::newRow("from the file manager") << QStringList{"--open", "/home/a/駅前 案内.bmp"}
                                               << "/home/a/駅前 案内.bmp";
        QTest::newRow("a caller's word") << QStringList{"keru"} << QString();
        QTest::newRow("a bare file") << QStringList{"map.bmp"} << QString();
        QTest::newRow("open alone") << QStringList{"--open"} << QString();
        QTest::newRow("open with more") << QStringList{"--open", "a.bmp", "b.bmp"} << QString();
        QTest::newRow("open second") << QStringList{"keru", "--open"} << QString();
        QTest::newRow("nothing") << QStringList() << QString();
    }
    void onlyOpenWithOneFileOpensIt()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, file);
        const std::optional<QString> found = ProgramArguments::fileToOpen(arguments);
        QCOMPARE(found.value_or(QString()), file);
    }

    void openingFromTheCommandLineSaysWhatThePanelSays_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("no picture") << QByteArray("not a picture");
    }
    void openingFromTheCommandLineSaysWhatThePanelSays()
    {
        QFETCH(QByteArray, contents);
        WindowFixture f;
        QVERIFY(f.show());
        const QString name = QStringLiteral("駅前.bmp");
        const QString inMaps = f.editor().folders().mapsFolder() + u'/' + name;
        if (!contents.isEmpty())
            QVERIFY(TestImages::writeFile(inMaps, contents));
        const QImage before = f.editor().document().image();
        const MapFiles::Report panel = f.editor().openMap(name);
        const QList<Prompter::Message> panelSaid = f.prompter.messages;
        f.prompter.messages.clear();
        const MapFiles::Report line = f.editor().openMapFile(inMaps);
        QCOMPARE(int(line.outcome), int(panel.outcome));
        QCOMPARE(f.prompter.messages.size(), 1);
        QCOMPARE(f.prompter.messages.constFirst().text, panelSaid.constFirst().text);
        QCOMPARE(f.prompter.messages.constFirst().title, panelSaid.constFirst().title);
        QCOMPARE(f.editor().document().image(), before);
    }

    void openingFromTheCommandLineReadsAnyFolder()
    {
        WindowFixture f;
        QVERIFY(f.show());
        QTemporaryDir elsewhere;
        const QString path = elsewhere.filePath(QStringLiteral("案内.bmp"));
        const QImage map = TestImages::pattern(QSize(5 * 32, 4 * 32));
        QVERIFY(map.save(path, "BMP"));
        QCOMPARE(int(f.editor().openMapFile(path).outcome), int(MapFiles::Outcome::Done));
        QCOMPARE(f.editor().document().cells(), QSize(5, 4));
        QCOMPARE(f.editor().document().image().convertToFormat(QImage::Format_RGB32),
                 map.convertToFormat(QImage::Format_RGB32));
        QVERIFY(f.prompter.messages.isEmpty());
    }

    void versionText()
    {
        QCOMPARE(VersionBar::text(22, 0), QStringLiteral("Ver. 22.00     "));
        QCOMPARE(VersionBar::text(22, 5), QStringLiteral("Ver. 22.05     "));
    }

    void closingWithEmptyCommandLineWritesNothing()
    {
        WindowFixture f;
        QVERIFY(f.show());
        auto snapshot = [&] {
            QStringList files;
            QDirIterator it(f.folders.base(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                            QDirIterator::Subdirectories);
            while (it.hasNext())
                files << it.next();
            files.sort();
            return files;
        };
        const QStringList before = snapshot();
        QVERIFY(f->close());
        QCOMPARE(snapshot(), before);
        QVERIFY(f.prompter.messages.isEmpty());
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
