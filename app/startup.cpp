// Everything between the application object and the shown main window.
#include "app/startup.h"

#include "app/programarguments.h"
#include "app/programfolder.h"
#include "core/uistyle.h"
#include "model/map/picturefile.h"

#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QStyleFactory>
#include <QTimer>

Startup::Startup(const QStringList &arguments)
{
    // One style everywhere, so the pixel layout looks the same on every desktop.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    UiStyle::installFontSubstitutions();
    QApplication::setFont(UiStyle::font(UiStyle::Gothic, 9));
    PictureFile::setDecoderLimit();
    installToolkitTexts(m_toolkitTexts);

    const std::optional<QString> file = ProgramArguments::fileToOpen(arguments);
    const QString programFolder =
        ProgramFolder::find(QFileInfo(QCoreApplication::applicationFilePath()).canonicalPath());

    m_launcher = Launcher::create();
    m_systemFolders = SystemFolders::create();
    // The editor is built with the window's dialogs, then handed to the window.
    m_window = std::make_unique<MainWindow>(
        MainWindow::Services{m_prompter, m_printers, WindowHook::create()}, programFolder);
    m_editor = std::make_unique<MapEditor>(
        MapEditor::Services{m_prompter, *m_launcher, *m_systemFolders, m_window->fillTiles(),
                            m_window->printRequests()},
        programFolder, file ? QString() : arguments.join(u' '));
    m_window->attach(*m_editor);
    m_prompter.setParentWidget(m_window.get());
    // Once the window is up, as an open from the file panel would come.
    if (file)
        QTimer::singleShot(0, m_editor.get(),
                           [editor = m_editor.get(), path = *file] { editor->openMapFile(path); });
}

bool Startup::installToolkitTexts(QTranslator &translator)
{
    // Japanese whatever the system's language: every other text of the
    // program is Japanese too.
    return translator.load(QStringLiteral("qtbase_ja"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath))
           && QCoreApplication::installTranslator(&translator);
}
